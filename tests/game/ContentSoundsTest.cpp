// The shipped game is heard: every gun has its own shot and a reload, every creature a call and a
// death cry, and every screen with buttons clicks, all with samples read from content/sounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "game/GameTestSupport.h"
#include "kit/CreatureDamage.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"

namespace ws {
namespace {

// Loads each scene of the list from the shipped content, once per test, and inspects the sounds
// attached to its buttons, guns and creatures without playing any. Everything rests on audible(),
// which accepts a clip only if it exists, holds samples and has a length above zero, so a missing
// clip counts as silent and is never read through a null pointer. Scenes without the objects in
// question pass.
bool audible(const std::shared_ptr<AudioClip>& clip) {
    return clip && !clip->sound.samples.empty() && clip->length > 0.0f;
}

class ShippedSounds : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        rt = std::make_unique<Runtime>(
            RuntimeOptions{std::filesystem::path(WILDSHOT_SOURCE_DIR) / "content", {}, 1, makeGameTypes()});
        installGame(*rt);
        ASSERT_TRUE(rt->loadSceneNow(GetParam()));
    }
    std::unique_ptr<Runtime> rt;
};

TEST_P(ShippedSounds, ButtonsClick) {
    if (rt->scene().findObjectsOfType<Button>(true).empty()) return;
    auto* click = rt->scene().findObjectOfType<ClickSound>(true);
    ASSERT_TRUE(click) << "a screen with buttons and no click";
    auto* source = click->getComponent<AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_TRUE(audible(source->clip));
    EXPECT_FALSE(source->spatial);
}

TEST_P(ShippedSounds, GunsAndCreaturesAreHeard) {
    // The set holds clip addresses, so two guns sharing one clip object leave a single entry and
    // the count below falls short of the number of guns. It compares clip objects, not their
    // samples.
    std::set<const AudioClip*> shots;
    for (Weapon* gun : rt->scene().findObjectsOfType<Weapon>(true)) {
        auto* source = gun->getComponent<AudioSource>();
        ASSERT_TRUE(source) << gun->gameObject().name();
        EXPECT_TRUE(audible(source->clip)) << gun->gameObject().name();
        EXPECT_FALSE(source->spatial) << gun->gameObject().name() << ": the player's own gun";
        EXPECT_TRUE(audible(gun->reloadSound)) << gun->gameObject().name();
        shots.insert(source->clip.get());
    }
    EXPECT_EQ(shots.size(), rt->scene().findObjectsOfType<Weapon>(true).size()) << "each gun its own shot";
    // The fixed count applies only to scenes with a player; in a menu the comparison above may
    // hold with any number of guns, even none.
    if (rt->scene().findObjectOfType<PlayerController>(true)) {
        EXPECT_EQ(shots.size(), 4u) << "the hunter's guns";
    }
    for (CreatureDamage* body : rt->scene().findObjectsOfType<CreatureDamage>(true)) {
        auto* call = body->getComponent<AudioSource>();
        ASSERT_TRUE(call) << body->gameObject().name();
        // Skipping comes after the check for an audio source, so a vehicle still needs one, but
        // neither its clip nor a death sound is asked for.
        if (call->loop) continue;  // a vehicle's engine: it has no voice
        EXPECT_TRUE(audible(call->clip)) << body->gameObject().name();
        EXPECT_TRUE(audible(body->deathSound)) << body->gameObject().name();
    }
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedSounds,
                         ::testing::Values("Start", "MainMenu", "LevelSelection", "Loading", "GamePlay",
                                           "StuntsSelection", "JungleLevelSelection", "CityLevelSelection",
                                           "Jungle", "Arctic"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
}  // namespace ws
