// Creatures brought into play: the timed activator on its level (list order, switches, random mode)
// and the spawner that drops five copies around the player.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Content.h"
#include "game/creatures/CreatureSceneSupport.h"
#include "gameplay/creatures/ActiveEnemyAfterTime.h"
#include "gameplay/creatures/EnemySpawnerScript.h"
#include "kit/CreatureAI.h"
#include "platform/MinimapMarker.h"

namespace ws {
namespace {

using test::CreatureScene;

class Activation : public CreatureScene {
protected:
    void openLevel() {
        open("Activation");
        activator = &component<ActiveEnemyAfterTime>("level");
    }
    // Steps until the time given and notes when each creature first stood awake.
    std::map<std::string, double> wakeTimes(double until) {
        std::map<std::string, double> woke;
        while (now() < until) {
            frames(1);
            for (const char* id : {"doe", "stag", "boar"})
                if (object(id).activeSelf() && !woke.contains(id)) woke[id] = now();
        }
        return woke;
    }
    ActiveEnemyAfterTime* activator = nullptr;
};

TEST_F(Activation, WakesInListOrderOnlyWhilePlaying) {
    openLevel();
    seconds(5);  // the instructions are up: the activator is disabled and its clock stands
    EXPECT_EQ(activator->c_time, 0.0f);
    EXPECT_FALSE(object("doe").activeSelf());

    activator->setEnabled(true);  // the mission starts
    const double start = now();
    auto woke = wakeTimes(start + 12.5);
    ASSERT_EQ(woke.size(), 3u);
    EXPECT_NEAR(woke["doe"] - start, 3.0, 0.1);
    EXPECT_NEAR(woke["stag"] - start, 6.0, 0.1);
    EXPECT_NEAR(woke["boar"] - start, 9.0, 0.1);
    for (const char* id : {"doe", "stag", "boar"})
        EXPECT_TRUE(component<MinimapMarker>(id).isActive) << id;
    EXPECT_EQ(activator->i, 3);
    EXPECT_TRUE(activator->activating);  // the list is used up: finished for good
}

TEST_F(Activation, AnEntryAlreadyAwakeOrMissingStopsTheActivator) {
    for (bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "missing" : "already awake");
        reset();
        openLevel();
        if (missing)
            activator->Enemy[1].reset();
        else
            object("stag").setActive(true);
        activator->setEnabled(true);
        auto woke = wakeTimes(now() + 30);
        EXPECT_TRUE(woke.contains("doe"));
        EXPECT_FALSE(object("boar").activeSelf());  // nothing after the stopping entry wakes
        EXPECT_TRUE(activator->activating);
        EXPECT_EQ(activator->i, 2);
    }
}

TEST_F(Activation, SwitchesOfTheWokenCreature) {
    struct Want {
        bool hunt, patrol, watch;
    };
    struct Case {
        bool stayStill, walkOnWP, huntPlayer, showOnMap;
        Want plain;  // the doe, without waypoints
        Want route;  // the stag, with a waypoint group
    } cases[] = {
        {false, false, true, true, {true, false, true}, {true, true, false}},
        {false, false, false, false, {false, false, true}, {false, true, false}},
        {true, false, true, true, {false, false, true}, {false, false, true}},
        {false, true, true, false, {false, false, true}, {false, true, false}},
        {true, true, true, true, {false, false, true}, {false, false, true}},  // standing watch wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "StayStill " << c.stayStill << " WalkOnWP " << c.walkOnWP
                                        << " HuntPlayer " << c.huntPlayer);
        reset();
        openLevel();
        activator->Activetime = 0.1f;
        activator->StayStill = c.stayStill;
        activator->WalkOnWP = c.walkOnWP;
        activator->HuntPlayer = c.huntPlayer;
        activator->ShowOnMap = c.showOnMap;
        // Every switch starts the other way round, so that each one is seen to be set.
        for (const char* id : {"doe", "stag"}) {
            auto& ai = component<CreatureAI>(id);
            ai.huntPlayer = !c.huntPlayer;
            ai.walkOnPatrol = true;
            ai.standWatch = false;
            component<MinimapMarker>(id).isActive = !c.showOnMap;
        }
        activator->setEnabled(true);
        seconds(1);
        for (auto [id, want] : {std::pair{"doe", c.plain}, std::pair{"stag", c.route}}) {
            auto& ai = component<CreatureAI>(id);
            ASSERT_TRUE(object(id).activeSelf()) << id;
            EXPECT_EQ(ai.huntPlayer, want.hunt) << id;
            EXPECT_EQ(ai.walkOnPatrol, want.patrol) << id;
            EXPECT_EQ(ai.standWatch, want.watch) << id;
            EXPECT_EQ(component<MinimapMarker>(id).isActive, c.showOnMap) << id;
        }
    }
}

TEST_F(Activation, RandomModePicksAnyEntryAndLeavesTheCreatureAsItIs) {
    std::set<std::string> firstPicks;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        reset(seed);
        openLevel();
        activator->RandomEnemy = true;
        activator->HuntPlayer = true;
        for (const char* id : {"doe", "stag", "boar"})
            component<MinimapMarker>(id).isActive = true;
        activator->setEnabled(true);
        auto woke = wakeTimes(now() + 3.1);
        ASSERT_EQ(woke.size(), 1u) << "seed " << seed;
        const std::string id = woke.begin()->first;
        firstPicks.insert(id);
        auto& ai = component<CreatureAI>(id);
        EXPECT_FALSE(ai.huntPlayer) << id;  // random mode sets no switches...
        EXPECT_TRUE(ai.standWatch) << id;
        EXPECT_TRUE(component<MinimapMarker>(id).isActive) << id;  // ...and leaves the marker alone
    }
    EXPECT_GT(firstPicks.size(), 1u);
}

TEST_F(Activation, RandomModeStopsOnAWokenCreatureOrAtItsLimit) {
    // The doe twice: whatever the draws, the second one lands on a creature already awake.
    openLevel();
    activator->RandomEnemy = true;
    activator->Enemy = {&object("doe"), &object("doe")};
    activator->setEnabled(true);
    seconds(30);
    EXPECT_TRUE(object("doe").activeSelf());
    EXPECT_EQ(activator->i, 1);  // below the limit of two, and stopped for good
    EXPECT_EQ(activator->E_Max, 2);
    EXPECT_TRUE(activator->activating);

    reset();
    openLevel();
    activator->RandomEnemy = true;
    activator->LimitEnemies = true;
    activator->maxEnemy = 1;
    activator->setEnabled(true);
    auto woke = wakeTimes(now() + 30);
    EXPECT_EQ(woke.size(), 1u);
    EXPECT_EQ(activator->i, 1);
    EXPECT_EQ(activator->E_Max, 1);
}

class Spawner : public CreatureScene {
protected:
    void openWith(std::vector<std::string> templates) {
        open("Spawner");
        spawner = &component<EnemySpawnerScript>("spawner");
        spawner->enemyToSpawn[0].Enemies.clear();
        for (const std::string& name : templates)
            spawner->enemyToSpawn[0].Enemies.push_back(rt->content().findTemplate(name));
    }
    std::vector<SceneObject*> spawned() {
        std::vector<SceneObject*> out;
        for (SceneObject* root : rt->scene().roots())
            if (root->name() == "A" || root->name() == "B" || root->name() == "C") out.push_back(root);
        return out;
    }
    EnemySpawnerScript* spawner = nullptr;
};

TEST_F(Spawner, FiveCopiesOnTheGroundOnThePlayersPositiveSide) {
    struct Case {
        std::vector<std::string> templates;
        std::set<std::string> allowed;
    } cases[] = {
        {{"A"}, {"A"}},
        {{"A", "B"}, {"A"}},  // the last of two or more is never picked
        {{"A", "B", "C"}, {"A", "B"}},
    };
    for (const Case& c : cases) {
        std::set<std::string> made;
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(testing::Message() << c.templates.size() << " templates, seed " << seed);
            reset(seed);
            openWith(c.templates);
            seconds(0.9);
            EXPECT_TRUE(spawned().empty());  // each copy waits its delay first
            seconds(0.2);
            EXPECT_EQ(spawned().size(), 1u);
            seconds(4.4);
            ASSERT_EQ(spawned().size(), 5u);
            seconds(5);
            EXPECT_EQ(spawned().size(), 5u);  // five rounds, then idle
            for (SceneObject* o : spawned()) {
                const glm::vec3 p = o->transform().position();
                EXPECT_GE(p.x - 10.0f, 50.0f);
                EXPECT_LE(p.x - 10.0f, 80.0f);
                EXPECT_GE(p.z + 5.0f, 50.0f);
                EXPECT_LE(p.z + 5.0f, 80.0f);
                EXPECT_NEAR(p.y, 0.0f, 0.01);                              // dropped onto the ground's top
                EXPECT_NEAR(o->transform().eulerAngles().y, 30.0f, 1e-3);  // the template's own turn
                EXPECT_TRUE(c.allowed.contains(o->name())) << o->name();
                made.insert(o->name());
            }
        }
        EXPECT_EQ(made, c.allowed);
    }
}

TEST_F(Spawner, ThePointIsChosenBeforeTheWaitFromWhereThePlayerStood) {
    openWith({"A"});
    seconds(0.5);
    object("player").transform().setPosition({500.0f, 0.0f, 500.0f});
    seconds(1.6);  // the first copy comes at 1 s, where the player stood at 0; the second at 2 s
    ASSERT_EQ(spawned().size(), 2u);
    const glm::vec3 first = spawned()[0]->transform().position();
    const glm::vec3 second = spawned()[1]->transform().position();
    EXPECT_LT(first.x, 100.0f);
    EXPECT_GE(second.x, 550.0f);
    EXPECT_GE(second.z, 550.0f);
}

TEST_F(Spawner, GroundBelowOrNone) {
    openWith({"A"});
    frames(1);
    const glm::vec3 ground = spawner->DetectGround({3.0f, 20.0f, 4.0f});
    EXPECT_EQ(ground.x, 3.0f);
    EXPECT_NEAR(ground.y, 0.0f, 0.01);
    EXPECT_EQ(ground.z, 4.0f);
    // Beyond the ground's edge the raised point stays as it was: the copy appears in the air.
    EXPECT_EQ(spawner->DetectGround({5000.0f, 20.0f, 4.0f}), glm::vec3(5000.0f, 20.0f, 4.0f));
}

TEST_F(Spawner, NoTemplatesCreatesNothing) {
    openWith({});
    seconds(12);
    EXPECT_TRUE(spawned().empty());
}

}  // namespace
}  // namespace ws
