// The first-run tutorial on its fixture gameplay scene: the player's placement and gun, how the steps
// end with and without a practice creature, skipping from any step, the practice hunt's ending in
// game time, the one-time mission hints and the objective tray's toggle.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/PrefStore.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/GameTestSupport.h"
#include "gameplay/creatures/ActiveEnemyAfterTime.h"
#include "gameplay/tutorial/Tutorial.h"
#include "gameplay/tutorial/extraInfoInsideGame.h"
#include "gameplay/tutorial/questOpenClose.h"
#include "kit/WeaponSet.h"
#include "mission/QuestManager.h"

namespace ws {
namespace {

class TutorialScene : public ::testing::Test {
protected:
    void SetUp() override { rt = test::makeFixtureRuntime("tutorial", 1); }
    // Builds the scene with the saved state the test wrote; no frame has run yet.
    void open(const char* scene = "Training") { ASSERT_TRUE(rt->loadSceneNow(scene)); }
    Tutorial& tutorial() { return *object("tutorialPnl")->getComponent<Tutorial>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt->step(1.0 / 60);
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }
    SceneObject* object(const std::string& id) { return rt->scene().byId(id); }
    bool shown(const std::string& id) { return object(id)->activeInHierarchy(); }
    std::string sceneName() { return rt->scene().name(); }
    // Presses the next-step control once it has come, as a player would.
    void nextStep() {
        seconds(0.55);
        ASSERT_TRUE(object("next")->getComponent<Button>()->press());
    }

    std::unique_ptr<Runtime> rt;
};

TEST_F(TutorialScene, PlacesThePlayerOnTheTrainingLevelWithTheGunOfSlotOne) {
    open();
    frames(1);
    SceneObject& player = *object("player");
    SceneObject& level = *object("trainingLevel");
    EXPECT_TRUE(player.activeSelf());
    EXPECT_TRUE(level.activeSelf());
    EXPECT_LT(glm::distance(player.transform().position(), level.transform().position()), 1e-4f);
    EXPECT_LT(glm::distance(player.transform().forward(), glm::vec3(1, 0, 0)), 1e-4f);
    // The scene chose slot 2; the tutorial teaches with slot 1.
    frames(1);
    auto& weapons = *object("weapons")->getComponent<WeaponSet>();
    EXPECT_EQ(weapons.firstSlot, 1);
    EXPECT_EQ(weapons.currentSlot, 1);
    EXPECT_EQ(tutorial().NewWeaponScript.get(), &weapons);
    // The gun of slot 1 is readied at its first level.
    Image& icon = *object("gunIcon")->getComponent<Image>();
    ASSERT_TRUE(icon.sprite);
    EXPECT_EQ(icon.sprite->name(), "Rifle Icon 0");
    EXPECT_FALSE(shown("pause"));
}

TEST_F(TutorialScene, TheFifthStepEndsTheStepsWithAHuntOrAReturnToTheMenu) {
    for (bool withDeer : {true, false}) {
        SCOPED_TRACE(withDeer ? "with a practice deer" : "without one");
        SetUp();
        open();
        if (!withDeer) tutorial().EnemyToKill = nullptr;
        frames(1);
        for (int step = 1; step <= 4; ++step)
            nextStep();
        EXPECT_EQ(tutorial().x, 4);
        EXPECT_TRUE(shown("hand4"));
        EXPECT_FALSE(rt->prefs().hasKey("Tutorial"));
        seconds(0.55);
        rt->time().setTimeScale(0.3f);  // the end of the steps brings back normal speed
        ASSERT_TRUE(object("next")->getComponent<Button>()->press());

        EXPECT_FALSE(shown("hand4"));
        EXPECT_FALSE(shown("info4"));
        EXPECT_FLOAT_EQ(rt->time().timeScale(), 1.0f);
        auto& activator = *object("trainingLevel")->getComponent<ActiveEnemyAfterTime>();
        if (withDeer) {
            // The hunt runs as a mission without a clock; the steps' controls stay for it.
            EXPECT_FALSE(shown("infoPnl"));
            EXPECT_TRUE(shown("tutorialPnl"));
            EXPECT_TRUE(activator.enabled());
            EXPECT_EQ(object("targetName")->getComponent<Text>()->text, "Deer");
            EXPECT_EQ(object("targetText")->getComponent<Text>()->text, "0 / 1");
            EXPECT_TRUE(QuestManager::ins(*rt)->OkPressed);
            EXPECT_FALSE(shown("timerPnl"));
            EXPECT_TRUE(shown("fire") && shown("reload") && shown("targetPnl"));
            EXPECT_FALSE(rt->prefs().hasKey("Tutorial"));
            frames(1);
            EXPECT_EQ(sceneName(), "Training");
        } else {
            EXPECT_FALSE(shown("tutorialPnl"));
            EXPECT_FALSE(activator.enabled());
            EXPECT_EQ(rt->prefs().getInt("Tutorial"), 1);
            frames(1);
            EXPECT_EQ(sceneName(), "MainMenu");
        }
    }
}

TEST_F(TutorialScene, ATrainingLevelWithoutAnActivatorShowsThePracticeDeerItself) {
    open();
    tutorial().TutorialLevel = object("missionLevel");
    frames(1);
    EXPECT_FALSE(shown("deer"));
    for (int step = 1; step <= 5; ++step)
        nextStep();
    EXPECT_TRUE(shown("deer"));
    EXPECT_FALSE(object("trainingLevel")->getComponent<ActiveEnemyAfterTime>()->enabled());
}

TEST_F(TutorialScene, SkippingAtAnyStepLeavesAtOnce) {
    // Steps 0 to 4, and 5: during the practice hunt.
    for (int presses = 0; presses <= 5; ++presses) {
        SCOPED_TRACE("after " + std::to_string(presses) + " presses");
        SetUp();
        open();
        frames(1);
        for (int i = 0; i < presses; ++i)
            nextStep();
        ASSERT_TRUE(object("skip")->getComponent<Button>()->press());
        EXPECT_EQ(rt->prefs().getInt("Tutorial"), 1);
        EXPECT_FALSE(shown("tutorialPnl"));
        frames(1);
        EXPECT_EQ(sceneName(), "MainMenu");
    }
    // The mission controller never hands the scene to the tutorial again.
    open();
    EXPECT_FALSE(shown("tutorialPnl"));
    EXPECT_TRUE(shown("instructions"));
}

TEST_F(TutorialScene, ThePracticeHuntEndsTwoAndAHalfGameSecondsAfterTheKill) {
    open();
    frames(1);
    for (int step = 1; step <= 5; ++step)
        nextStep();
    tutorial().TutoialEnd();
    EXPECT_EQ(rt->prefs().getInt("Tutorial"), 1);
    EXPECT_FALSE(shown("gameBtns"));
    EXPECT_FALSE(shown("targetPnl"));
    // At half speed the 2.5 game seconds take 5 real ones.
    rt->time().setTimeScale(0.5f);
    seconds(4.9);
    EXPECT_EQ(sceneName(), "Training");
    seconds(0.2);
    EXPECT_EQ(sceneName(), "MainMenu");
}

TEST_F(TutorialScene, StepsOfAShortTutorialWithoutHandsOrTextsStillRun) {
    open();
    Tutorial& t = tutorial();
    t.ins = {BtnsInfo{}, BtnsInfo{object("fire"), {}, {}}};
    t.EnemyToKill = nullptr;
    frames(1);
    EXPECT_TRUE(shown("infoPnl"));
    nextStep();
    EXPECT_TRUE(shown("fire"));
    nextStep();
    EXPECT_EQ(rt->prefs().getInt("Tutorial"), 1);
}

// ---- hints ----

class HintScene : public TutorialScene {
protected:
    void openMission(int mission) {
        rt->prefs().setInt("Tutorial", 1);
        rt->prefs().setInt("CurrentLevel", mission);
        open("Hints");
    }
    std::string hintText() { return object("hintText")->getComponent<Text>()->text; }
};

TEST_F(HintScene, AHintShowsOnceAtItsMissionAndIsKeyedByItsPosition) {
    struct Case {
        int mission;
        const char* seen;  // a hint flag already stored, or null
        const char* hand;  // the hand shown with the hint, or null when none shows
        const char* text;
        const char* key;  // the flag that closing stores
    } cases[] = {
        {1, nullptr, "handB", "Hold your breath before you shoot.", "info1"},  // the first of two entries
        {3, nullptr, "handA", "Aim for the heart.", "info0"},
        {3, "info3", "handA", "Aim for the heart.", "info0"},  // the mission's number is not the key
        {1, "info1", nullptr, "", nullptr},
        {2, nullptr, nullptr, "", nullptr},  // no entry for this mission
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mission " + std::to_string(c.mission) +
                     (c.seen ? std::string(", seen ") + c.seen : ""));
        SetUp();
        if (c.seen) rt->prefs().setInt(c.seen, 1);
        openMission(c.mission);
        frames(1);
        seconds(9.9);
        EXPECT_FALSE(shown("hintPnl"));
        seconds(0.2);
        EXPECT_EQ(shown("hintPnl"), c.hand != nullptr);
        for (const char* hand : {"handA", "handB", "handC"})
            EXPECT_EQ(shown(hand), c.hand && std::string(hand) == c.hand) << hand;
        EXPECT_EQ(hintText(), c.text);
        // A seen hint's behaviour goes away at once; a mission without one keeps it idle.
        EXPECT_EQ(object("hints")->activeSelf(), !(c.seen && !c.hand));
        if (!c.hand) continue;

        ASSERT_TRUE(object("closeHint")->getComponent<Button>()->press());
        EXPECT_FALSE(shown("hintPnl"));
        EXPECT_FALSE(object("hintPnl")->activeSelf());
        EXPECT_FALSE(object(c.hand)->activeSelf());
        EXPECT_EQ(hintText(), "");
        EXPECT_FALSE(object("hints")->activeSelf());
        EXPECT_EQ(rt->prefs().getInt(c.key), 1);
        for (const char* other : {"info0", "info1", "info2"}) {
            if (std::string(other) == c.key) continue;
            EXPECT_FALSE(rt->prefs().hasKey(other)) << other;
        }

        // The next visit to the mission shows nothing.
        openMission(c.mission);
        frames(1);
        EXPECT_FALSE(object("hints")->activeSelf());
        seconds(11);
        EXPECT_FALSE(shown("hintPnl"));
    }
}

TEST_F(HintScene, TheWaitIsInGameTime) {
    openMission(1);
    object("hints")->getComponent<extraInfoInsideGame>()->waitTime = 2.0f;
    frames(1);
    rt->time().setTimeScale(0.5f);
    seconds(3.9);
    EXPECT_FALSE(shown("hintPnl"));
    seconds(0.2);
    EXPECT_TRUE(shown("hintPnl"));
}

// ---- the objective tray ----

TEST_F(HintScene, TheTrayButtonImageFollowsEachSlideAfterOneAndAHalfSeconds) {
    openMission(0);
    frames(1);
    auto& tray = *object("tray")->getComponent<questOpenClose>();
    auto& animator = *object("tray")->getComponent<Animator>();
    auto& image = *object("trayBtn")->getComponent<Image>();
    Button& toggle = *object("trayBtn")->getComponent<Button>();
    auto sprite = [&] { return image.sprite ? image.sprite->name() : std::string("none"); };

    ASSERT_TRUE(toggle.press());
    EXPECT_FALSE(tray.isOpen);
    EXPECT_EQ(animator.currentState(), "QuestSlide");
    seconds(1.4);
    EXPECT_EQ(sprite(), "Tray Open");
    seconds(0.2);
    EXPECT_EQ(sprite(), "Tray Closed");

    // Two quick presses play both slides; the later one sets the final image.
    ASSERT_TRUE(toggle.press());
    EXPECT_EQ(animator.currentState(), "QuestSlideR");
    seconds(0.5);
    ASSERT_TRUE(toggle.press());
    EXPECT_EQ(animator.currentState(), "QuestSlide");
    EXPECT_FALSE(tray.isOpen);
    seconds(1.1);
    EXPECT_EQ(sprite(), "Tray Open");
    seconds(0.5);
    EXPECT_EQ(sprite(), "Tray Closed");
    seconds(2);
    EXPECT_EQ(sprite(), "Tray Closed");
}

}  // namespace
}  // namespace ws
