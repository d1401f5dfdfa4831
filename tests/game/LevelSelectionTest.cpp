// Level selection on its fixture scene: the centring glide of a strip, the one selected button, a new
// selection made while the instruction panel waits, saved data that does not fit the scene, and the
// mode the scene opens on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/GameTestSupport.h"
#include "menus/levels/CenterScrollItems.h"
#include "menus/levels/LevelButton.h"
#include "menus/levels/MyLevelSelection.h"
#include "state/Wallet.h"

namespace ws {
namespace {

// Opens the level selection on saved progress and steps it frame by frame to see where its timed
// effects settle. A test writes its keys first, open() loads the scene and runs one frame, and
// selectMissionType then shows a mode's strip, selects the level saved as progress and starts the
// glide towards it. Tests look either a few frames in, while the glide or the instruction wait is
// still running, or after enough frames for it to end. The table tests call SetUp() again for each
// row, which replaces the runtime and with it the saved keys.
class LevelSelectionScene : public ::testing::Test {
protected:
    void SetUp() override {
        rt = test::makeGameRuntime();
        // Cleared after the runtime is built, so lines logged during set-up cannot satisfy a later
        // log::contains.
        log::clear();
    }
    // Loads the scene with the saved state the test wrote, and runs its first frame.
    void open(const char* scene = "LevelSelection") {
        ASSERT_TRUE(rt->loadSceneNow(scene));
        // The pointer belongs to this scene and has to be fetched again after another load.
        selection = object("levels")->getComponent<MyLevelSelection>();
        ASSERT_NE(selection, nullptr);
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt->step(1.0 / 60);
    }
    SceneObject* object(const std::string& id) { return rt->scene().byId(id); }
    LevelButton& button(const std::string& id) { return *object(id)->getComponent<LevelButton>(); }

    // The ids of the Jungle buttons that show the selection, by effect and by size.
    std::string selectedJungleButtons() {
        // Each marked button adds its id, then e for the effect and l for the large size. With
        // button 2 alone fully selected the result is "j2el "; a button that kept just one of the
        // marks shows up as an extra entry.
        std::string out;
        for (int i = 0; i < 5; ++i) {
            LevelButton& b = button("j" + std::to_string(i));
            bool effect = b.SelectEffect->activeInHierarchy();
            bool large = b.transform().localScale() == glm::vec3(1.2f);
            if (effect || large)
                out += "j" + std::to_string(i) + (effect ? "e" : "") + (large ? "l" : "") + " ";
        }
        return out;
    }

    std::unique_ptr<Runtime> rt;
    MyLevelSelection* selection = nullptr;
};

// The strip's position runs from 0 to 1. Progress 2 of levels 0 to 4 gives 0.5, while levels at
// the ends are held at 0 or 1.
TEST_F(LevelSelectionScene, TheCentringGlideEndsExactlyOnItsTarget) {
    struct Case {
        const char* key;
        int mode, progress;
        const char* strip;
        float target;
        bool centred;  // the selected button ends in the middle of the window
    } cases[] = {
        {"Jungle", 0, 2, "jungleStrip", 0.5f, true},
        {"Jungle", 0, 4, "jungleStrip", 1.0f, false},  // the last button cannot come to the middle
        {"Jungle", 0, 0, "jungleStrip", 0.0f, false},
        {"TrainingLevels", 4, 0, "trainingStrip", 0.0f, false},  // content that fits has nowhere to go
    };
    for (const Case& c : cases) {
        // A new runtime for each row, or the log line and progress of the row before would carry
        // over.
        SetUp();
        rt->prefs().setInt(c.key, c.progress);
        open();
        selection->selectMissionType(c.mode);
        auto& strip = *object(c.strip)->getComponent<CenterScrollItems>();
        auto& view = *object(c.strip)->getComponent<ScrollRect>();
        // The target is fixed when the mode is selected, before the glide has moved.
        EXPECT_EQ(strip.newNormalizedPosition.x, c.target) << c.key << " " << c.progress;
        int frame = 0;
        // The limit of 600 frames, ten seconds, turns a glide that never settles into a failure
        // instead of an endless loop.
        while (strip.ChangePosition && frame < 600) {
            frames(1);
            ++frame;
        }
        EXPECT_FALSE(strip.ChangePosition) << c.key << " " << c.progress << ": still gliding";
        // Compared exactly: the glide must finish on the target itself, not merely close to it.
        EXPECT_EQ(view.normalizedPosition().x, c.target) << c.key << " " << c.progress;
        EXPECT_TRUE(std::abs(strip.Dist) <= 1.0f);
        EXPECT_TRUE(log::contains("Changed"));
        if (c.centred) {
            // Index 2 fits because the one row marked as centred has progress 2.
            GunRequirements& level = selection->GameLevels[static_cast<size_t>(c.mode)].LevelInfo[2];
            float buttonX = level.LevelBtn->transform().position().x;
            float windowX = strip.maskTransform->transform().position().x;
            EXPECT_NEAR(buttonX, windowX, 1e-3f);
        }
    }
}

TEST_F(LevelSelectionScene, ANewSelectionRetargetsAGlideThatIsStillRunning) {
    // Progress 4 sends the strip towards 1.0, far enough for the glide to be still running three
    // frames later.
    rt->prefs().setInt("Jungle", 4);
    open();
    selection->selectMissionType(0);
    auto& strip = *object("jungleStrip")->getComponent<CenterScrollItems>();
    frames(3);
    // If the glide had already ended, the rest would not test a change of target, so the test
    // stops here.
    ASSERT_TRUE(strip.ChangePosition);
    selection->SetLevel(2);
    EXPECT_FLOAT_EQ(strip.newNormalizedPosition.x, 0.5f);
    frames(600);
    EXPECT_FALSE(strip.ChangePosition);
    EXPECT_NEAR(object("jungleStrip")->getComponent<ScrollRect>()->normalizedPosition().x, 0.5f, 1e-6f);
}

// Saved progress 2 makes level 2 the highest that can be reached, so Next from there stays put, as
// Previous does at level 0. In both cases the selection marks must survive.
TEST_F(LevelSelectionScene, TheArrowsAtEitherEndLeaveExactlyOneButtonSelected) {
    rt->prefs().setInt("Jungle", 2);
    open();
    selection->selectMissionType(0);
    frames(20);
    EXPECT_EQ(selectedJungleButtons(), "j2el ");
    selection->NextLevel();
    frames(20);
    EXPECT_EQ(selection->C_Level, 2);
    EXPECT_EQ(selectedJungleButtons(), "j2el ");
    selection->PreviousLevel();
    frames(20);
    EXPECT_EQ(selectedJungleButtons(), "j1el ");
    // From level 1 the first call reaches 0 and the second runs into the end, with no frame
    // between them.
    selection->PreviousLevel();
    selection->PreviousLevel();
    frames(20);
    EXPECT_EQ(selection->C_Level, 0);
    EXPECT_EQ(selectedJungleButtons(), "j0el ");
}

// The refresh for level 2 is still waiting when level 0 is pressed; when the wait is over, the
// panel must show level 0's text and score.
TEST_F(LevelSelectionScene, ASelectionMadeDuringTheInstructionWaitIsTheOneShown) {
    rt->prefs().setInt("Jungle", 2);
    open();
    selection->selectMissionType(0);  // selects level 2 and starts its instruction refresh
    frames(3);
    button("j0").gameObject().getComponent<Button>()->press();
    frames(20);
    EXPECT_EQ(selection->C_Level, 0);
    EXPECT_EQ(selection->Instruction_Field->text, "Hunt 2 deer before the clock runs out.");
    EXPECT_EQ(selection->ScoreText->text, "500");
    EXPECT_EQ(selectedJungleButtons(), "j0el ");
    EXPECT_TRUE(object("insPnl")->activeSelf());
}

// FromGame asks the scene to reopen the mode in GameType. The request is used up even though the
// mode is refused, so it does not come back on the next visit.
TEST_F(LevelSelectionScene, AModeThatTheSceneDoesNotHaveIsRefusedWithOneLine) {
    rt->prefs().setInt("FromGame", 1);
    rt->prefs().setInt("GameType", 9);
    open();
    EXPECT_EQ(rt->prefs().getInt("FromGame"), 0);
    EXPECT_TRUE(log::contains("there is no mode 9"));
    EXPECT_EQ(selection->Lvl_Type, 0);
    EXPECT_FALSE(object("jungleStrip")->activeSelf());
    // A level number outside the mode is refused in the same way, with its own line.
    selection->SetLevel(7);
    EXPECT_TRUE(log::contains("there is no level 7"));
}

// A negative value counts as 0 for the selection, but the saved key is not rewritten.
TEST_F(LevelSelectionScene, ProgressBelowZeroOpensTheFirstLevelAndLeavesTheKey) {
    rt->prefs().setInt("Jungle", -3);
    open();
    selection->selectMissionType(0);
    frames(20);
    EXPECT_EQ(selection->C_Level, 0);
    EXPECT_TRUE(button("j0").gameObject().getComponent<Button>()->interactable);
    EXPECT_EQ(selectedJungleButtons(), "j0el ");
    EXPECT_EQ(rt->prefs().getInt("Jungle"), -3);
    EXPECT_TRUE(log::contains("is below 0"));
}

// A mission's return, FromGame with GameType, takes precedence over LevelType: with 3 saved as the
// last mode and 1 as the returning one, the Arctic strip opens.
TEST_F(LevelSelectionScene, OpeningOnTheLastPlayedModeNeverShowsAnEmptyStripNorLaunches) {
    struct Case {
        bool openLastPlayed;
        int levelType, fromGame, gameType;
        const char* strip;  // the one strip shown, or "" for none
        int mode;
    } cases[] = {
        {true, 0, 0, 0, "jungleStrip", 0},  // nothing launched yet
        {true, 1, 0, 0, "arcticStrip", 1},  // the Arctic campaign last
        {true, 3, 0, 0, "heliStrip", 3},    // the helicopter mode last
        {true, 2, 0, 0, "jungleStrip", 0},  // the daily mission would launch at once
        {true, 9, 0, 0, "jungleStrip", 0},  // a mode the scene does not have
        {true, 3, 1, 1, "arcticStrip", 1},  // a mission's "next" reopens its own mode
        {false, 1, 0, 0, "", 0},            // left off, the scene opens with no mode
    };
    for (const Case& c : cases) {
        SetUp();
        rt->prefs().setInt("Jungle", 2);
        rt->prefs().setInt("LevelType", c.levelType);
        rt->prefs().setInt("FromGame", c.fromGame);
        rt->prefs().setInt("GameType", c.gameType);
        // The scene is loaded here and not through open(), because openLastPlayed has to be set
        // before the first frame runs.
        ASSERT_TRUE(rt->loadSceneNow("LevelSelection"));
        selection = object("levels")->getComponent<MyLevelSelection>();
        selection->openLastPlayed = c.openLastPlayed;
        frames(20);
        std::string trace = std::to_string(c.levelType) + " " + std::to_string(c.fromGame);
        // Had a mission launched, the strips looked up next would belong to a scene that is gone,
        // so this check ends the test.
        ASSERT_EQ(rt->scene().name(), "LevelSelection") << trace;
        // All four strips are checked, so a second strip left on fails as well; the empty name
        // matches none of them.
        for (const char* strip : {"jungleStrip", "arcticStrip", "heliStrip", "trainingStrip"})
            EXPECT_EQ(object(strip)->activeSelf(), std::string(strip) == c.strip) << trace << " " << strip;
        EXPECT_EQ(selection->Lvl_Type, c.mode) << trace;
        if (std::string(c.strip) == "jungleStrip") {
            EXPECT_EQ(selectedJungleButtons(), "j2el ") << trace;
        }
    }
}

// A scene without modes stops after showing the coins: no Date key is written and FromGame stays
// set for a scene that can use it.
TEST_F(LevelSelectionScene, WithoutModesOnlyTheBalanceIsShown) {
    walletOf(*rt).setBalance(300);
    rt->prefs().setInt("FromGame", 1);
    open("JungleLevelSelection");
    EXPECT_EQ(object("coins")->getComponent<Text>()->text, "300");
    EXPECT_FALSE(rt->prefs().hasKey("Date"));
    EXPECT_EQ(rt->prefs().getInt("FromGame"), 1);
}

}  // namespace
}  // namespace ws
