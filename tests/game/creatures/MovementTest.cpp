// Creatures once in play: the wanderer's stand-turn-walk rhythm and its bumps, the amphibian's water
// volumes, and the health bars' easing and facing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Render.h"
#include "engine/Ui.h"
#include "game/creatures/CreatureSceneSupport.h"
#include "gameplay/creatures/CanSwimOrWalk.h"
#include "gameplay/creatures/HealthBar1.h"
#include "gameplay/creatures/MyPatrollingAIScript.h"
#include "kit/CreatureAI.h"
#include "kit/CreatureDamage.h"
#include "kit/PlayerController.h"

namespace ws {
namespace {

using test::CreatureScene;

class Wander : public CreatureScene {};

TEST_F(Wander, StandsTurnsAndWalksTwelveUnitsAtATime) {
    for (std::uint32_t seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        reset(seed);
        open("Wander");
        SceneObject& hare = object("hare");
        auto& animator = *hare.transform().find("Model")->object().getComponent<Animator>();
        auto& walker = *hare.getComponent<MyPatrollingAIScript>();

        struct Walk {
            double start = 0, end = 0;
            glm::vec3 from{0}, to{0};
            float heading = 0;
        };
        std::vector<Walk> walks;
        int last = 0;
        glm::vec3 before = hare.transform().position();
        while (now() < 20.0) {
            frames(1);
            const glm::vec3 here = hare.transform().position();
            if (walker.state != last) {
                if (walker.state == 1)
                    walks.push_back({now(), 0, before, {}, hare.transform().eulerAngles().y});
                else
                    walks.back().end = now(), walks.back().to = here;
                last = walker.state;
            }
            EXPECT_EQ(animator.getInteger("AnimState"), walker.state) << "at " << now();
            before = here;
        }
        ASSERT_GE(walks.size(), 3u);
        EXPECT_NEAR(walks[0].start, 2.0, 0.05);  // stands its first 2 s
        for (size_t k = 0; k + 1 < walks.size(); ++k) {
            const Walk& w = walks[k];
            EXPECT_NEAR(w.end - w.start, 3.0, 0.05);
            EXPECT_NEAR(walks[k + 1].start - w.end, 2.0, 0.05);
            const glm::vec3 moved = w.to - w.from;
            EXPECT_NEAR(glm::length(moved), 12.0f, 0.1f);
            // Every heading is a whole number of degrees from 45 to 134, and the walk goes that way.
            EXPECT_GE(w.heading, 45.0f - 1e-3f);
            EXPECT_LE(w.heading, 134.0f + 1e-3f);
            EXPECT_NEAR(w.heading, std::round(w.heading), 1e-3);
            const float along = glm::degrees(std::atan2(moved.x, moved.z));
            EXPECT_NEAR(along, w.heading, 0.1f);
            EXPECT_NEAR(moved.y, 0.0f, 1e-3f);
        }
    }
}

TEST_F(Wander, AFrozenCreatureNeverMoves) {
    open("Wander");
    SceneObject& frozen = object("frozen");
    auto& animator = *frozen.transform().find("Model")->object().getComponent<Animator>();
    auto& walker = *frozen.getComponent<MyPatrollingAIScript>();
    const glm::vec3 start = frozen.transform().position();
    for (int k = 0; k < 600; ++k) {
        frames(1);
        ASSERT_EQ(animator.getInteger("AnimState"), 0);
        ASSERT_EQ(walker.wait, 0.0f);
    }
    EXPECT_EQ(frozen.transform().position(), start);

    // Freezing a walking creature stops it on the spot.
    auto& hare = component<MyPatrollingAIScript>("hare");
    ASSERT_EQ(hare.state, 1);  // 10 s in: its second walk
    hare.freeze = true;
    frames(1);
    const glm::vec3 stopped = object("hare").transform().position();
    seconds(5);
    EXPECT_EQ(object("hare").transform().position(), stopped);
    EXPECT_EQ(hare.state, 0);
}

TEST_F(Wander, BumpingTurnsItUnlessItIsTheTerrain) {
    open("Bump");
    seconds(1.5);  // each animal has dropped onto its ground
    struct Case {
        const char* id;
        const char* ground;
        bool turns;
    } cases[] = {
        {"animal0", "Terrain on layer 0", false},
        {"animal1", "Terrain on layer 5", true},
        {"animal2", "Rock on layer 0", true},
        {"animal3", "Big Terrain Hill on layer 0", false},
    };
    for (const Case& c : cases) {
        auto& walker = component<MyPatrollingAIScript>(c.id);
        EXPECT_EQ(walker.state, c.turns ? 1 : 0) << c.ground;
        if (c.turns) {
            const float heading = object(c.id).transform().eulerAngles().y;
            EXPECT_GE(heading, 45.0f - 1e-3f) << c.ground;
            EXPECT_LE(heading, 134.0f + 1e-3f) << c.ground;
        }
    }
}

class Swim : public CreatureScene {
protected:
    CanSwimOrWalk& swimmer(const std::string& id) { return component<CanSwimOrWalk>(id + "Body"); }
    float bodyHeight(const std::string& id) { return object(id + "Body").transform().position().y; }
    std::string controllerOf(const std::string& id) {
        auto& a = *object(id + "Body").getComponent<Animator>();
        return a.controller() ? a.controller()->name() : "";
    }
    void moveTo(const std::string& id, float x) {
        object(id).transform().setPosition({x, 0.0f, 0.0f});
        frames(2);  // a physics step has seen it there
    }
};

TEST_F(Swim, TheStartDecidesByTheVolumeItStandsIn) {
    open("Swim");
    frames(2);  // the first physics step
    EXPECT_TRUE(swimmer("swimmer").isSwimming);
    frames(2);  // the first reports of staying inside
    struct Case {
        const char* id;
        bool swimming;
        bool checkLeft;  // still waiting for its first trigger report
    } cases[] = {
        {"swimmer", true, false},
        {"hider", false, false},  // a trigger that is no water makes it walk
        {"walker", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(swimmer(c.id).isSwimming, c.swimming);
        EXPECT_EQ(swimmer(c.id).checkOnStart, c.checkLeft);
        EXPECT_EQ(controllerOf(c.id), c.swimming ? "Swim" : "Ground");
        // Placed for the ground offset of 1; in water it rides at the swimming offset of 0.
        EXPECT_NEAR(bodyHeight(c.id), c.swimming ? 0.0f : 1.0f, 1e-4f);
        EXPECT_EQ(swimmer(c.id).agent.get(), object(c.id).getComponent<CreatureAI>());
    }
}

TEST_F(Swim, EnteringAndLeavingWater) {
    open("Swim");
    frames(2);
    CanSwimOrWalk& walker = swimmer("walker");
    ASSERT_FALSE(walker.isSwimming);

    moveTo("walker", -2.0f);  // into the lake
    EXPECT_TRUE(walker.isSwimming);
    EXPECT_EQ(controllerOf("walker"), "Swim");
    EXPECT_NEAR(bodyHeight("walker"), 0.0f, 1e-4f);

    moveTo("walker", 4.0f);  // into the pond as well: already swimming, nothing changes
    EXPECT_TRUE(walker.isSwimming);
    EXPECT_NEAR(bodyHeight("walker"), 0.0f, 1e-4f);

    moveTo("walker", -30.0f);  // out of both onto dry land
    EXPECT_FALSE(walker.isSwimming);
    EXPECT_EQ(controllerOf("walker"), "Ground");
    EXPECT_NEAR(bodyHeight("walker"), 1.0f, 1e-4f);
}

TEST_F(Swim, LeavingOneWaterSwitchesToWalkingInsideAnother) {
    open("Swim");
    frames(2);
    CanSwimOrWalk& walker = swimmer("walker");
    moveTo("walker", 4.0f);  // lake and pond at once
    ASSERT_TRUE(walker.isSwimming);
    object("walker").transform().setPosition({10.0f, 0.0f, 0.0f});  // out of the lake, still in the pond
    // Leaving the lake makes it walk at once; its capsule then comes back into the world inside the
    // pond, and entering the pond makes it swim again.
    std::string modes = "s";
    for (int k = 0; k < 10; ++k) {
        frames(1);
        const char mode = walker.isSwimming ? 's' : 'w';
        if (modes.empty() || modes.back() != mode) modes += mode;
    }
    EXPECT_EQ(modes, "sws");
    EXPECT_NEAR(bodyHeight("walker"), 0.0f, 1e-4f);
}

class Health : public CreatureScene {};

TEST_F(Health, TheCreatureBarEasesAfterAHitAndFacesTheCamera) {
    open("Health");
    frames(30);
    auto& bar = component<HealthBar1>("deer");
    auto& fill = component<Image>("fill");
    EXPECT_TRUE(object("bar").activeSelf());  // shown when the bar starts
    EXPECT_EQ(bar._maxHealth, 100.0f);
    EXPECT_EQ(fill.fillAmount(), 1.0f);  // untouched until the first damage
    EXPECT_EQ(bar._currentHealth, 0);

    component<CreatureDamage>("deer").takeDamage(40.5f);
    frames(1);
    EXPECT_EQ(bar._currentHealth, 59);  // rounded down
    EXPECT_NEAR(fill.fillAmount(), 1.0f + (0.59f - 1.0f) * 0.05f, 1e-5f);
    frames(1);
    EXPECT_GT(fill.fillAmount(), 0.59f);
    seconds(5);
    EXPECT_NEAR(fill.fillAmount(), 0.59f, 1e-3f);
    // The bar in the world is a quad as wide as the fill, its left end where a full bar's was.
    const Transform& quad = object("fill").transform();
    EXPECT_NEAR(quad.localScale().x, 2.0f * fill.fillAmount(), 1e-5f);
    EXPECT_NEAR(quad.localPosition().x - quad.localScale().x * 0.5f, -0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(quad.localScale().y, 0.2f);

    Camera* camera = Camera::main(rt->scene());
    ASSERT_NE(camera, nullptr);
    const Transform& shown = object("bar").transform();
    EXPECT_NEAR(glm::dot(shown.forward(), camera->transform().forward()), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(shown.up(), camera->transform().up()), 1.0f, 1e-4f);
}

TEST_F(Health, ThePlayerBarFollowsThePlayersHitPoints) {
    open("Health");
    frames(5);
    auto& fill = component<Image>("playerFill");
    auto& bar = component<HealthBar1>("player");
    EXPECT_EQ(bar._maxHealth, 200.0f);
    EXPECT_EQ(fill.fillAmount(), 1.0f);

    component<PlayerController>("player").takeDamage(50.0f);
    frames(1);
    EXPECT_EQ(bar._currentHealth, 150);
    EXPECT_NEAR(fill.fillAmount(), 1.0f + (0.75f - 1.0f) * 0.05f, 1e-5f);
    seconds(5);
    EXPECT_NEAR(fill.fillAmount(), 0.75f, 1e-3f);
}

TEST_F(Health, AHiddenBarIsLeftAlone) {
    open("Health");
    frames(2);
    object("bar").setActive(false);  // the body's bar was put away
    component<CreatureDamage>("deer").takeDamage(50.0f);
    seconds(1);
    EXPECT_EQ(component<Image>("fill").fillAmount(), 1.0f);
}

}  // namespace
}  // namespace ws
