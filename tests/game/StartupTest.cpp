// The start-up and loading screens: the bar's one load of the next scene, the once-per-run reset of
// the hand-over keys, the loading router's timing and table, the consent panel and the hit sounds.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "GameTestSupport.h"
#include "engine/Audio.h"
#include "engine/Content.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Render.h"
#include "engine/Ui.h"
#include "menus/startup/BulletsHUD.h"
#include "menus/startup/GameLaunchChecker.h"
#include "menus/startup/SoundManager.h"
#include "menus/startup/loadingStart.h"
#include "menus/startup/privacy.h"
#include "support/RowName.h"
#include "support/TempDir.h"

namespace ws {
namespace {

// Runs each screen in frames of 1/60 s and checks what it leaves behind: the running scene, the
// preferences, the log and the recorded audio. Preferences are inputs too: the router tests write
// LevelType and CurrentLevel, then load "Loading" and see which scene follows. Game time moves
// with the steps, so delays are counted in frames, while the start bar's background load also
// needs real time to finish. The log outlives a runtime, so the fixture clears it before each
// test.
constexpr double kFrame = 1.0 / 60;

// The order here is the order of the values handOverKeys returns. The tests compare against
// vectors of five, so a key added here changes those counts as well.
const std::vector<std::string> kHandOverKeys{"S_Name", "G_Type", "G_Lvl", "GameType", "FromGame"};

void setHandOverKeys(PrefStore& prefs, int value) {
    for (const std::string& key : kHandOverKeys)
        prefs.setInt(key, value);
}

std::vector<int> handOverKeys(PrefStore& prefs) {
    std::vector<int> values;
    // The default of -1 sets a key that was never saved apart from one that was reset to 0.
    for (const std::string& key : kHandOverKeys)
        values.push_back(prefs.getInt(key, -1));
    return values;
}

// Steps frames until the running scene is no longer `from`. A background load finishes on its own
// thread, so this waits for that thread in real time, a few seconds at most.
bool stepUntilSceneLeaves(Runtime& rt, const std::string& from) {
    // The limit of 5000 frames, each with a sleep of 1 ms, ends the wait if the load never
    // arrives; the return value then tells the caller that the scene did not change.
    for (int i = 0; i < 5000 && rt.scene().name() == from; ++i) {
        rt.step(kFrame);
        if (rt.scene().name() == from) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return rt.scene().name() != from;
}

class Startup : public ::testing::Test {
protected:
    void SetUp() override { log::clear(); }
};

TEST_F(Startup, BarOvershootingInOneFrameIsHeldAtOneAndLoadsTheNextScene) {
    auto rt = test::makeGameRuntime();
    // Muted before the scene loads, so the volume of 1 checked below must come from the start-up
    // scene.
    audioOutput(*rt).setVolume(0.0f);  // the last run's mute
    ASSERT_TRUE(rt->loadSceneNow("Start"));
    auto* bar = rt->scene().find("StartUp")->getComponent<loadingStart>();
    bar->fillSpeed = 90.0f;  // 1.5 in the first frame
    rt->step(kFrame);

    // 90 per second over 1/60 s gives 1.5, and the clamp stores exactly 1, so a plain equality
    // check holds.
    EXPECT_EQ(bar->fillBar->fillAmount(), 1.0f);
    EXPECT_FALSE(bar->isComplete);
    EXPECT_TRUE(rt->scene().find("Canvas/LoadingBar")->activeSelf());
    EXPECT_EQ(audioOutput(*rt).volume(), 1.0f);
    ASSERT_TRUE(stepUntilSceneLeaves(*rt, "Start"));
    EXPECT_EQ(rt->scene().name(), "MainMenu");
}

// With the start-up scene last in build order the one request fails once, not once a frame.
TEST_F(Startup, FullBarAsksForTheNextSceneOnce) {
    test::TempDir dir;
    // A build list of one scene puts "Only" at index 0, so the next index, 1, does not exist and
    // the request must fail.
    dir.write("build.json", R"({ "scenes": ["Only"] })");
    dir.write("assets.json", "{}");
    dir.write("scenes/Only.json", R"({ "objects": [
        { "name": "Fill", "id": "fill", "components": [ { "type": "Image", "fillAmount": 0.5 } ] },
        { "name": "StartUp", "components": [
            { "type": "loadingStart", "fillBar": "#fill", "fillSpeed": 6 } ] } ] })");
    Runtime rt(RuntimeOptions{dir.path(), {}, 1, makeGameTypes()});
    ASSERT_TRUE(rt.loadSceneNow("Only"));
    // At 6 per second the bar gains 0.1 a frame and is full after about ten frames even from
    // empty. The remaining frames would show any repeated request.
    rt.runFrames(30, kFrame);

    int requests = 0;
    for (const std::string& line : log::lines())
        if (line.find("No scene at build index 1") != std::string::npos) ++requests;
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(rt.scene().find("Fill")->getComponent<Image>()->fillAmount(), 1.0f);
}

TEST_F(Startup, HandOverKeysAreResetOncePerApplicationRun) {
    // Declared outside the block so the saved preferences outlive the first runtime and can be
    // read by the second.
    test::TempDir data;
    {
        // The block ends this runtime before the next one opens the same data folder, which stands
        // for the player closing the game.
        auto rt =
            std::make_unique<Runtime>(RuntimeOptions{test::gameFixtures(), data.path(), 1, makeGameTypes()});
        setHandOverKeys(rt->prefs(), 1);
        rt->prefs().setInt("LevelType", 3);
        ASSERT_TRUE(rt->loadSceneNow("Start"));
        EXPECT_EQ(handOverKeys(rt->prefs()), std::vector<int>(5, 0));
        EXPECT_EQ(rt->prefs().getInt("LevelType"), 3);  // not a key of a return route
        EXPECT_TRUE(log::contains("Resetting Values"));

        // A second wake in the same run, as when the start-up scene shows again, resets nothing.
        setHandOverKeys(rt->prefs(), 1);
        ASSERT_TRUE(rt->loadSceneNow("Start"));
        EXPECT_EQ(handOverKeys(rt->prefs()), std::vector<int>(5, 1));
    }
    // The application starts again: the keys saved by the last run are reset.
    auto rt =
        std::make_unique<Runtime>(RuntimeOptions{test::gameFixtures(), data.path(), 1, makeGameTypes()});
    // Still 1 before any scene loads: the values were saved by the last run, and it is the
    // start-up scene that resets them, not the making of a runtime.
    EXPECT_EQ(handOverKeys(rt->prefs()), std::vector<int>(5, 1));
    ASSERT_TRUE(rt->loadSceneNow("Start"));
    EXPECT_EQ(handOverKeys(rt->prefs()), std::vector<int>(5, 0));
}

// `mode` and `level` go into the LevelType and CurrentLevel preferences; `scene` is the one that
// must be running afterwards.
struct Route {
    int mode;
    int level;
    const char* scene;
};

class Router : public Startup, public ::testing::WithParamInterface<Route> {};

TEST_P(Router, LoadsTheSceneForModeAndLevel) {
    const Route route = GetParam();
    auto rt = test::makeGameRuntime();
    rt->prefs().setInt("LevelType", route.mode);
    rt->prefs().setInt("CurrentLevel", route.level);
    ASSERT_TRUE(rt->loadSceneNow("Loading"));
    // The router loads after about 1.15 s, so 72 frames pass that point with some three frames to
    // spare.
    rt->runFrames(72, kFrame);  // 1.2 s
    EXPECT_EQ(rt->scene().name(), route.scene) << "mode " << route.mode << ", level " << route.level;
}

// Modes 0 and 1 keep to one world whatever the level, while modes 2 and 3 choose by level: in mode
// 2, level 3 goes to Arctic and level 4 to Jungle. A level of -1 in mode 3 gives Jungle, and modes
// outside 0 to 3 return to the main menu.
INSTANTIATE_TEST_SUITE_P(
    Table, Router,
    ::testing::Values(Route{0, 0, "Jungle"}, Route{0, 5, "Jungle"}, Route{1, 0, "Arctic"},
                      Route{1, 4, "Arctic"}, Route{2, 0, "Jungle"}, Route{2, 3, "Arctic"},
                      Route{2, 4, "Jungle"}, Route{3, 0, "Jungle"}, Route{3, 1, "Arctic"},
                      Route{3, 2, "Arctic"}, Route{3, 3, "Jungle"}, Route{3, 4, "Arctic"},
                      Route{3, 5, "Jungle"}, Route{3, -1, "Jungle"}, Route{4, 0, "MainMenu"},
                      Route{-1, 0, "MainMenu"}, Route{9, 1, "MainMenu"}),
    [](const auto& p) {
        // Test names must be unique within a suite; mode and level together tell every row apart.
        return test::rowName({"mode", std::to_string(p.param.mode), "level", std::to_string(p.param.level)});
    });

TEST_F(Startup, RouterOutsideTheModesSaysSoInOneLine) {
    auto rt = test::makeGameRuntime();
    rt->prefs().setInt("LevelType", 4);
    ASSERT_TRUE(rt->loadSceneNow("Loading"));
    // Runs past the moment of routing, so a message repeated on each frame would be counted more
    // than once.
    rt->runFrames(72, kFrame);
    int lines = 0;
    for (const std::string& line : log::lines())
        if (line.find("no gameplay scene") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST_F(Startup, RouterFillsNineteenBulletsAndLoadsAfterOnePointOneFiveSeconds) {
    auto rt = test::makeGameRuntime();
    // A scale of 0 left by a paused screen would hold back the router's timing; the first frame
    // below has to bring it back to 1.
    rt->time().setTimeScale(0.0f);  // a paused menu before
    ASSERT_TRUE(rt->loadSceneNow("Loading"));
    auto* router = rt->scene().find("Router")->getComponent<BulletsHUD>();
    ASSERT_EQ(router->magSize, 20);

    rt->step(kFrame);
    EXPECT_EQ(rt->time().timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(router->fg->sizeDelta.x, 2 * BulletsHUD::bulletWidth);  // two bullets at once

    const double start = rt->time().time();
    // The limit of 3 s ends the loop if the router never loads, and the scene check then fails
    // instead of the test hanging.
    while (rt->scene().name() == "Loading" && rt->time().time() < 3.0)
        rt->step(kFrame);
    EXPECT_EQ(rt->scene().name(), "Jungle");
    // Of the 1.15 s, the last 0.25 s is the wait after the final bullet, which leaves about 0.9 s
    // for the filling. A scene change shows only between frames, hence the tolerance of two
    // frames.
    EXPECT_NEAR(rt->time().time() - start, 1.15, 2 * kFrame);

    // The catalogue's material outlives the scene: one bullet per tile, 19 tiles.
    auto material = rt->content().assets().find<Material>("Loading Bullets");
    EXPECT_EQ(material->mainTextureScale(), glm::vec2(19.0f, 1.0f));
}

TEST_F(Startup, RouterBarWidthFollowsTheMagazine) {
    auto rt = test::makeGameRuntime();
    ASSERT_TRUE(rt->loadSceneNow("Loading"));
    auto* router = rt->scene().find("Router")->getComponent<BulletsHUD>();
    // Changed after the load but before the first frame, so the whole filling uses it. A magazine
    // of 5 shows 4 bullets, just as 20 shows 19.
    router->magSize = 5;
    // 20 frames are 0.33 s. Many more would reach the load, and `router` belongs to the scene that
    // the load replaces.
    rt->runFrames(20, kFrame);  // the last bullet is in, the 0.25 s before the load still runs
    EXPECT_EQ(rt->scene().name(), "Loading");
    EXPECT_FLOAT_EQ(router->fg->sizeDelta.x, 4 * BulletsHUD::bulletWidth);
}

TEST_F(Startup, RouterWithoutTipsStillRoutes) {
    auto rt = test::makeGameRuntime();
    ASSERT_TRUE(rt->loadSceneNow("Loading"));
    auto* router = rt->scene().find("Router")->getComponent<BulletsHUD>();
    // Emptied before the first frame, so the router starts with no tip to show and must still
    // reach its scene.
    router->Tips.clear();
    rt->runFrames(72, kFrame);
    EXPECT_EQ(rt->scene().name(), "Jungle");
}

TEST_F(Startup, ConsentPanelShowsUntilThePlayerAgrees) {
    auto rt = test::makeGameRuntime();
    ASSERT_TRUE(rt->loadSceneNow("GamePlay"));
    const Template& consent = *rt->content().findTemplate("StartupPrivacyPanel");
    // Kept so this panel can be destroyed before a second is made from the same template; the
    // later lookups by path should find the new one.
    SceneObject* first = rt->content().instantiate(consent, rt->scene());
    rt->step(kFrame);
    SceneObject* panel = rt->scene().find("PrivacyConsent/Panel");
    EXPECT_TRUE(panel->activeSelf());

    ASSERT_TRUE(rt->scene().find("PrivacyConsent/Panel/Policy")->getComponent<Button>()->press());
    EXPECT_EQ(rt->app().openedLinks(), std::vector<std::string>{"https://wildshot.example/privacy"});
    ASSERT_TRUE(rt->scene().find("PrivacyConsent/Panel/Agree")->getComponent<Button>()->press());
    // The stored 2 is what keeps the second panel closed further down, though that panel is a
    // fresh copy of the same template.
    EXPECT_EQ(rt->prefs().getInt("Policy"), 2);
    EXPECT_FALSE(panel->activeSelf());

    rt->scene().destroy(first);
    rt->content().instantiate(consent, rt->scene());
    rt->step(kFrame);
    EXPECT_FALSE(rt->scene().find("PrivacyConsent/Panel")->activeSelf());
    // Shows that agreeing did not ask to quit, so the request seen next comes from Exit alone.
    EXPECT_FALSE(rt->app().quitRequested());
    rt->scene().find("PrivacyConsent")->getComponent<privacy>()->Exit();
    EXPECT_TRUE(rt->app().quitRequested());
}

struct HitSound {
    const char* name;
    const char* clip;  // empty: no sound
};

class HitSounds : public Startup, public ::testing::WithParamInterface<HitSound> {};

TEST_P(HitSounds, FirstMatchingRowPicksTheClip) {
    auto rt = test::makeGameRuntime();
    ASSERT_TRUE(rt->loadSceneNow("GamePlay"));
    rt->content().instantiate(*rt->content().findTemplate("StartupSoundManager"), rt->scene());
    rt->step(kFrame);
    ASSERT_TRUE(SoundManager::ins(*rt));
    // Cleared after the scene and the manager are up, so that only what PlaySound plays is
    // counted.
    recordedAudio(*rt).clearPlayed();

    SoundManager::ins(*rt)->PlaySound(GetParam().name);
    const auto& played = recordedAudio(*rt).played();
    if (std::string(GetParam().clip).empty()) {
        EXPECT_TRUE(played.empty()) << GetParam().name;
    } else {
        ASSERT_EQ(played.size(), 1u) << GetParam().name;
        EXPECT_EQ(played[0].clip, GetParam().clip) << GetParam().name;
        EXPECT_TRUE(played[0].oneShot);
    }
}

// Names match by a part of them, and the case counts: "tree by the Building" gives the grass sound
// although it also holds "Building", because the tree row comes first, while "Tree_04" with its
// capital matches nothing. An unknown name and an empty one are silent too.
INSTANTIATE_TEST_SUITE_P(Table, HitSounds,
                         ::testing::Values(HitSound{"Crate_Bench_02", "Wood Hit"},
                                           HitSound{"tree by the Building", "Grass Hit"},
                                           HitSound{"Tree_04", ""}, HitSound{"StreetLight", "Metal Hit"},
                                           HitSound{"Building_7", "Building Hit"},
                                           HitSound{"Vehicle Jeep", "Car Hit"}, HitSound{"Rock", ""},
                                           HitSound{"", ""}),
                         [](const auto& p) { return test::rowName({p.param.name}); });

TEST_F(Startup, HitSoundWithoutAnAudioSourceIsSkipped) {
    auto rt = test::makeGameRuntime();
    ASSERT_TRUE(rt->loadSceneNow("GamePlay"));
    SceneObject* o = rt->scene().createObject("Sounds");
    auto* sounds = o->addComponent<SoundManager>();
    // With a clip in place, the silence checked below comes from the missing audio source and not
    // from a missing sound.
    sounds->WoodSound = std::make_shared<AudioClip>();
    rt->step(kFrame);
    sounds->PlaySound("Bench");
    EXPECT_TRUE(recordedAudio(*rt).played().empty());
}

}  // namespace
}  // namespace ws
