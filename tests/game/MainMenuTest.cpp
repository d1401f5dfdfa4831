// The main menu on its fixture scene: which panels each handler shows, the name entry, the sound
// toggle, the links, the back key, and a second menu waking while the first is live.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/GameTestSupport.h"
#include "menus/mainmenu/MyMainMenu.h"
#include "menus/mainmenu/PlayerName.h"
#include "menus/mainmenu/gameStartPoint.h"
#include "state/Wallet.h"

namespace ws {
namespace {

// Calls the main menu's handlers on a loaded scene and checks the panels, saved keys, links and
// sound they leave behind. SetUp() loads the scene and runs one frame so that the menu has started
// before a test touches it. Panel changes are checked right after the handler returns, whereas key
// presses need a frame() to be noticed. The closing tests cover two menus alive at once and a menu
// with no gameStartPoint. The name-cleaning function is also tested by itself, without a scene.
class MainMenuScene : public ::testing::Test {
protected:
    void SetUp() override {
        rt = test::makeGameRuntime();
        // Links are then just recorded in openedLinks(), and no browser opens during a test run.
        rt->app().setLaunchBrowser(false);
        ASSERT_TRUE(rt->loadSceneNow("MainMenu"));
        menu = object("menu")->getComponent<MyMainMenu>();
        ASSERT_NE(menu, nullptr);
        frame();
    }
    void frame() { rt->step(1.0 / 60); }
    SceneObject* object(const char* id) { return rt->scene().byId(id); }
    bool shown(const char* id) { return object(id)->activeInHierarchy(); }
    Text& text(const char* id) { return *object(id)->getComponent<Text>(); }

    std::unique_ptr<Runtime> rt;
    MyMainMenu* menu = nullptr;
};

TEST_F(MainMenuScene, EachHandlerShowsAndHidesItsPanels) {
    using Handler = void (*)(MyMainMenu&);
    // A handler, the panel it is meant to close, and the panels expected on and off afterwards.
    struct Case {
        const char* name;
        Handler handler;
        const char* opened;  // panel open before the handler runs, besides the main panel
        std::array<const char*, 3> shownAfter, hiddenAfter;  // unused places stay null
    };
    // The lambdas capture nothing, so they convert to plain function pointers and fit the table.
    const Case cases[] = {
        {"play", [](MyMainMenu& m) { m.play(); }, "rate", {"choosePlayer"}, {"rate", "exit", "mainPanel"}},
        {"PlayGame",
         [](MyMainMenu& m) { m.PlayGame(); },
         "chooseGame",
         {"inApp"},
         {"chooseGame", "mainPanel"}},
        {"PlayFreeMode",
         [](MyMainMenu& m) { m.PlayFreeMode(); },
         "chooseGame",
         {"choosePlayer"},
         {"chooseGame"}},
        {"ExitWindow", [](MyMainMenu& m) { m.ExitWindow(); }, "", {"exit"}, {"mainPanel"}},
        {"ExitNo", [](MyMainMenu& m) { m.ExitNo(); }, "exit", {"mainPanel"}, {"exit"}},
        {"RateNow", [](MyMainMenu& m) { m.RateNow(); }, "rate", {"mainPanel"}, {"rate"}},
        {"Ratelater", [](MyMainMenu& m) { m.Ratelater(); }, "rate", {"mainPanel"}, {"rate"}},
        {"YesToBonus", [](MyMainMenu& m) { m.YesToBonus(); }, "bonus", {"inApp"}, {"bonus", "mainPanel"}},
        {"NoToBonus", [](MyMainMenu& m) { m.NoToBonus(); }, "bonus", {"inApp"}, {"bonus", "mainPanel"}},
        {"ExitPnl", [](MyMainMenu& m) { m.ExitPnl(); }, "bonus", {"mainPanel"}, {"bonus"}},
    };
    for (const Case& c : cases) {
        // Each row needs untouched panels, so the scene is built afresh.
        SetUp();
        // An empty id means that no extra panel is opened first.
        if (*c.opened) object(c.opened)->setActive(true);
        c.handler(*menu);
        for (const char* id : c.shownAfter) {
            // Places the row leaves out are null and are skipped.
            if (id) {
                EXPECT_TRUE(shown(id)) << c.name << ": " << id;
            }
        }
        for (const char* id : c.hiddenAfter) {
            if (id) {
                EXPECT_FALSE(shown(id)) << c.name << ": " << id;
            }
        }
        // This holds for RateNow too: it closes the panel but opens no link while the scene sets
        // none.
        EXPECT_TRUE(rt->app().openedLinks().empty()) << c.name;
    }
}

TEST_F(MainMenuScene, PlayGameAndFreeModeWriteTheirKeys) {
    // Starting from 4 shows that PlayGame resets the key; the default of -1 below tells a written
    // 0 from a missing key.
    rt->prefs().setInt("Player", 4);
    menu->PlayGame();
    EXPECT_EQ(rt->prefs().getInt("FreeMode", -1), 0);
    EXPECT_EQ(rt->prefs().getInt("Player", -1), 0);
    menu->PlayFreeMode();
    EXPECT_EQ(rt->prefs().getInt("FreeMode", -1), 1);
}

// The Started key separates the two cases: the first save sets it and moves on to the shop, and a
// later save returns to the main panel.
TEST_F(MainMenuScene, TheFirstSavedNameLeadsToTheShopAndLaterOnesOnlyCloseTheEntry) {
    menu->ChangeName();
    ASSERT_TRUE(shown("namePnl"));
    auto* field = object("nameField")->getComponent<InputField>();
    ASSERT_TRUE(field->enter("Big Jim"));
    menu->SaveName();
    EXPECT_EQ(rt->prefs().getString("PlayerName"), "Big Jim");
    EXPECT_EQ(text("playerNameInApp").text, "Big Jim");
    EXPECT_EQ(rt->prefs().getInt("Started"), 1);
    EXPECT_FALSE(shown("namePnl"));
    EXPECT_TRUE(shown("inApp"));
    EXPECT_FALSE(shown("mainPanel"));

    // The first save left the shop open, so the panels are put back by hand before the second one.
    object("inApp")->setActive(false);
    object("mainPanel")->setActive(true);
    menu->ChangeName();
    // Opening the entry again fills both the label and the input field with the saved name.
    EXPECT_EQ(text("playerName").text, "Big Jim");
    EXPECT_EQ(field->text(), "Big Jim");
    ASSERT_TRUE(field->enter("Jim"));
    menu->SaveName();
    EXPECT_EQ(rt->prefs().getString("PlayerName"), "Jim");
    EXPECT_FALSE(shown("namePnl"));
    EXPECT_FALSE(shown("inApp"));
    EXPECT_TRUE(shown("mainPanel"));
}

TEST_F(MainMenuScene, ASavedNameIsCleanedBeforeItIsStoredAndShown) {
    // The text is set directly, past the input field, so the cleaning must happen in SaveName
    // itself.
    text("playerName").setText("Ann\tie\n\x1b[31mThe Very Patient Deer Stalker");
    menu->SaveName();
    std::string stored = rt->prefs().getString("PlayerName");
    // Tab, newline and the escape character are dropped, but the printable "[31m" after it stays.
    // "Annie" and "[31m" make 9 characters, and "The Very Patien" fills the remaining 15 of 24.
    EXPECT_EQ(stored, "Annie[31mThe Very Patien");
    EXPECT_EQ(text("playerNameInApp").text, stored);
    EXPECT_EQ(text("playerName").text, stored);
}

TEST(PlayerName, KeepsWhatWasTypedUpToTheLimitWithoutControlCharacters) {
    // Some literals are split in two because a hex escape takes in every hex digit that follows:
    // the e of "ete" would otherwise become part of \x7f.
    struct Case {
        std::string typed, stored;
    } cases[] = {
        {"Hunter", "Hunter"},
        {"  two  blanks ", "  two  blanks "},
        {"", ""},
        {std::string(30, 'a'), std::string(24, 'a')},
        {"Ann\tie\r\n", "Annie"},
        {"del\x7f"
         "ete",
         "delete"},
        {"next\xc2\x85line", "nextline"},                    // a control character of two bytes
        {"Zo\xc3\xab", "Zo\xc3\xab"},                        // one character of two bytes
        {"\xf0\x9f\xa6\x8c Stag", "\xf0\x9f\xa6\x8c Stag"},  // one character of four bytes
        {"bad\xff\xc0\xaf"
         "bytes",
         "badbytes"},            // not UTF-8: a stray byte and an overlong form
        {"\xed\xa0\x80x", "x"},  // a surrogate is no character
    };
    // Bytes that do not form valid UTF-8 are left out one by one, and the text around them is
    // kept.
    for (const Case& c : cases)
        EXPECT_EQ(playerNameAsStored(c.typed), c.stored) << c.typed;

    // The limit counts characters, not bytes: 30 accented letters take 60 bytes, and the 24 kept
    // take 48. A cut by bytes would keep half as many.
    std::string accents;
    for (int i = 0; i < 30; ++i)
        accents += "\xc3\xa9";
    EXPECT_EQ(playerNameAsStored(accents), accents.substr(0, 2 * kPlayerNameLimit));
}

TEST_F(MainMenuScene, TheSoundToggleMutesAnyVolumeThenRestoresFull) {
    AudioOutput& audio = audioOutput(*rt);
    Image& icon = *object("volume")->getComponent<Image>();
    // Any volume above zero counts as on, so the first toggle mutes; the second goes to full
    // volume and not back to 0.5.
    audio.setVolume(0.5f);
    menu->triggerAudio();
    EXPECT_EQ(audio.volume(), 0.0f);
    // The sprite is read on the next line, so a missing one must stop the test first.
    ASSERT_TRUE(icon.sprite);
    EXPECT_EQ(icon.sprite->name(), "Menu Sound Off");
    menu->triggerAudio();
    EXPECT_EQ(audio.volume(), 1.0f);
    EXPECT_EQ(icon.sprite->name(), "Menu Sound On");
}

TEST_F(MainMenuScene, LinksOpenOnlyWhenSet) {
    // The scene leaves the rating link empty, and the handler then does nothing.
    menu->rateUrl();
    EXPECT_TRUE(rt->app().openedLinks().empty());
    menu->moregames();
    ASSERT_EQ(rt->app().openedLinks().size(), 1u);
    EXPECT_EQ(rt->app().openedLinks()[0], menu->developerPageLink);

    menu->rateLink = "https://example.com/rate";
    menu->rateUrl();
    EXPECT_EQ(rt->app().openedLinks().back(), "https://example.com/rate");
    menu->developerPageLink.clear();
    menu->moregames();
    // Still two links: the cleared developer link added none.
    EXPECT_EQ(rt->app().openedLinks().size(), 2u);
}

// Escape let go asks whether to leave, and a second Escape stays; so does a back button that reports
// its press and release together, still held when the frame runs.
TEST_F(MainMenuScene, EscapeOpensTheExitDialogAndASecondClosesIt) {
    // The dialog answers to the release, so a key that is merely held changes nothing.
    rt->input().press("Escape");
    frame();
    EXPECT_FALSE(shown("exit")) << "held, nothing yet";
    rt->input().release("Escape");
    frame();
    EXPECT_TRUE(shown("exit"));
    EXPECT_FALSE(shown("mainPanel"));
    rt->input().press("Escape");
    rt->input().release("Escape");
    // Pressed again before the frame, the key is held when the menu looks, yet the release in
    // between still has to count.
    rt->input().press("Escape");
    frame();
    EXPECT_FALSE(shown("exit"));
    EXPECT_TRUE(shown("mainPanel"));
    // This last release belongs to a press already answered. A second answer would open the dialog
    // again, which the check below would catch.
    rt->input().release("Escape");
    frame();
    EXPECT_FALSE(shown("exit")) << "one bounce of the key answers once";
}

TEST_F(MainMenuScene, TheRewardAddsAThousandCoinsAndShowsTheBalance) {
    walletOf(*rt).setBalance(250);
    // sendMessage finds the method by its name, so getReward has to be registered as an operation.
    EXPECT_TRUE(rt->registry().find("MyMainMenu")->operation("getReward"));
    rt->registry().sendMessage(menu->gameObject(), "getReward");
    EXPECT_EQ(walletOf(*rt).balance(), 1250);
    EXPECT_EQ(text("coins").text, "1250");
}

TEST_F(MainMenuScene, ASecondMenuWakingWhileTheFirstIsLiveChangesNothing) {
    ASSERT_EQ(MyMainMenu::instance(*rt), menu);
    EXPECT_EQ(menu->start.get(), object("menu")->getComponent<gameStartPoint>());
    // Both values differ from what a starting menu sets, 0 and 1.0, so finding them unchanged
    // proves that the second menu did not run its start.
    rt->prefs().setInt("demo", 1);
    rt->time().setTimeScale(0.5f);
    auto* second = rt->scene().createObject("Second Menu")->addComponent<MyMainMenu>();
    frame();
    EXPECT_EQ(MyMainMenu::instance(*rt), menu);
    EXPECT_EQ(rt->prefs().getInt("demo"), 1);
    EXPECT_EQ(rt->time().timeScale(), 0.5f);
    // The second menu did not even look up its gameStartPoint.
    EXPECT_FALSE(second->start);

    // The menu of a later visit finds the earlier one gone and takes its place.
    ASSERT_TRUE(rt->loadSceneNow("MainMenu"));
    MyMainMenu* next = object("menu")->getComponent<MyMainMenu>();
    EXPECT_EQ(MyMainMenu::instance(*rt), next);
    // No frame has run since the load, so the new menu resets the key and the time scale while it
    // wakes.
    EXPECT_EQ(rt->prefs().getInt("demo"), 0);
    EXPECT_EQ(rt->time().timeScale(), 1.0f);
}

// The menu sits alone on a bare object, so its start reference stays empty and the routes to the
// shop must check it before use.
TEST(MainMenuWithoutFaces, TheShopRoutesStayPutAndSayWhy) {
    auto rt = test::makeGameRuntime();
    log::clear();
    SceneObject* o = rt->scene().createObject("Menu");
    auto* menu = o->addComponent<MyMainMenu>();
    rt->step(1.0 / 60);
    EXPECT_FALSE(menu->start);
    menu->ChoosePlayerAndPlay(0);
    menu->SaveName();
    rt->step(1.0 / 60);
    // The name is still saved as a first start; just the move to the shop is left out, with a log
    // line giving the reason.
    EXPECT_EQ(rt->prefs().getInt("Started"), 1);
    EXPECT_TRUE(log::contains("has no gameStartPoint"));
}

}  // namespace
}  // namespace ws
