// Random looks for people, vehicles and animals, and the small scene animations.
#include <set>
#include <string>

#include "engine/Animation.h"
#include "engine/Render.h"
#include "game/world/WorldFixture.h"
#include "gameplay/world/RandomLooks.h"

namespace ws {
namespace {

// Each open() builds a fresh runtime from its seed, so a test steps a frame or more before it
// reads material names, animator states or rotations. Pointers from object() belong to the current
// scene and must be fetched again after every open().
class LooksAndMotion : public test::WorldScene {
protected:
    // Gives an empty string when the renderer has no material. The renderer itself isn't checked,
    // so the id must name an object that has one.
    std::string look(const std::string& id) const {
        auto* r = object(id)->getComponent<Renderer>();
        return r->sharedMaterial() ? r->sharedMaterial()->name() : "";
    }
};

TEST_F(LooksAndMotion, EveryPartOfOneBodyTakesTheSameRandomMaterial) {
    const std::vector<std::string> skins = {"Skin Red", "Skin Green", "Skin Blue"};
    struct Case {
        const char* owner;
        std::vector<const char*> recoloured;
        std::vector<const char*> untouched;
    } cases[] = {
        {"person", {"head", "body", "legs"}, {}},
        {"car", {"shell", "doors"}, {"driver"}},  // a vehicle recolours its body, not its driver
        {"barecar", {"bare"}, {}},                // a vehicle without a body listed falls back to its parts
        {"unskinned", {}, {"plainpart"}},         // no materials: nothing changes
    };
    std::set<std::string> drawn;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        open("Looks", seed);
        frames(1);
        for (const Case& c : cases) {
            // The component's own drawn index tells which skin to expect: x = 1 means every
            // recoloured part must read "Skin Green". The order of skins therefore has to match
            // the scene's material list.
            int x = object(c.owner)->getComponent<RandomNPCApperance>()->x;
            for (const char* part : c.recoloured) {
                // Stops before the cast below, where a negative x would become a huge index.
                ASSERT_TRUE(x >= 0 && x < 3) << c.owner;
                EXPECT_EQ(look(part), skins[static_cast<size_t>(x)])
                    << c.owner << "/" << part << " seed " << seed;
                // Pools the draws of all owners, so the final count does not show that each owner
                // alone gets all three.
                drawn.insert(look(part));
            }
            for (const char* part : c.untouched)
                EXPECT_EQ(look(part), "Plain") << c.owner << "/" << part;
        }
    }
    EXPECT_EQ(drawn.size(), 3u) << "every material comes up over a dozen draws";
}

TEST_F(LooksAndMotion, AnAnimalWithoutListedRenderersSkinsAllOfItsOwn) {
    std::set<std::string> drawn;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        open("Looks", seed);
        frames(1);
        EXPECT_EQ(object("boar")->getComponent<MaterialChanger>()->Rend.size(), 2u);
        EXPECT_NE(look("hide"), "Plain");
        EXPECT_EQ(look("tusks"), look("hide")) << "a hidden part matches when it shows";
        drawn.insert(look("hide"));
    }
    EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(LooksAndMotion, TheDinosaurStaysInItsStand) {
    open("Motion");
    frames(1);
    auto* anim = object("rex")->getComponent<Animator>();
    EXPECT_EQ(anim->currentState(), "Rex|Stand1B1");
    anim->setTrigger("Roar");
    frames(2);
    EXPECT_EQ(anim->currentState(), "Rex|Stand1B1");
    seconds(3);
    EXPECT_EQ(anim->currentState(), "Rex|Stand1B1");
    // A stand restarted on each frame would still be near time zero after these three seconds.
    EXPECT_GT(anim->stateTime(), 0.5f) << "asking every frame does not restart the stand";
}

TEST_F(LooksAndMotion, SpinnersTurnInTheirOwnAxesWithGameTime) {
    struct Case {
        const char* id;
        float timeScale;
        glm::vec3 euler;  // after one second of real time
    } cases[] = {
        {"fan", 1.0f, {0, 0, 350}},  // 10 degrees a second towards negative z
        {"sign", 1.0f, {0, 5, 0}},   // the default turn
        {"wheel", 1.0f, {30, 0, 0}}, {"fan", 0.0f, {0, 0, 0}}, {"wheel", 0.5f, {15, 0, 0}},
    };
    for (const Case& c : cases) {
        open("Motion");
        rt->time().setTimeScale(c.timeScale);
        frames(1);  // the first frame starts them
        // Taken after the starting frame, so exactly 60 steps of 1/60 second are measured; the
        // wheel at half speed turns 30 * 0.5 = 15 degrees.
        const glm::quat before = object(c.id)->transform().localRotation();
        frames(60);
        // With the inverse on the left, the turn is expressed in the object's own axes.
        const glm::quat turned = glm::inverse(before) * object(c.id)->transform().localRotation();
        const glm::quat expected = eulerToQuat(c.euler);
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // product is the cosine of half the angle between them, so 1e-5 allows about half a
        // degree.
        EXPECT_NEAR(std::abs(glm::dot(turned, expected)), 1.0f, 1e-5f) << c.id << " scale " << c.timeScale;
    }
}

}  // namespace
}  // namespace ws
