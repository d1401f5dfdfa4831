// The gun shop: the face chosen at start, browsing and its half-second changes, the statistics bars,
// buying, coins for a video, the play routes and the purchase walkthrough, on the shop fixture scene.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "GameTestSupport.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Render.h"
#include "engine/Ui.h"
#include "platform/AdService.h"
#include "shop/gunshop/MakeUserBuySomething.h"
#include "shop/gunshop/inappurchase.h"
#include "state/Wallet.h"
#include "support/RowName.h"

namespace ws {
namespace {

// Runs the shop on a scene with simulated time: open() writes the saved keys, loads the scene and
// steps one frame, and a test then calls shop methods or presses buttons and reads back scene
// objects, saved keys and the wallet. The keys go in before the load because the shop picks its
// opening face and gun from them. Nothing moves between steps, so a half-second change can be
// examined midway by stepping part of it. Saved keys outlive a second open() on the same runtime,
// and two tests build on that.
constexpr double kFrame = 1.0 / 60;

// GoogleTest makes a new fixture object for each test, so saved keys and coins do not pass from
// one test to the next.
class GunShop : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is shared by the whole process; emptied here, log::contains sees no lines from
        // earlier tests.
        log::clear();
        rt = test::makeGameRuntime();
    }

    // The shop fixture after its first frame; by default a returning player sent to the shop.
    inappurchase& open(int sName = 1, int tutorial = 1) {
        // Both keys must be in place before the load, since the shop reads them while starting.
        rt->prefs().setInt("S_Name", sName);
        rt->prefs().setInt("Tutorial", tutorial);
        EXPECT_TRUE(rt->loadSceneNow("ShopFixture"));
        rt->step(kFrame);
        // The reference belongs to the scene just loaded, so it must not be used after another
        // open() or a scene change.
        return *rt->scene().byId("inApp")->getComponent<inappurchase>();
    }

    // A path the fixture does not have is a fault of the test itself: stop at once.
    SceneObject& object(const std::string& path) const {
        // The lookup has to reach hidden objects too, because shown() is asked about panels that
        // are expected to be off.
        SceneObject* o = rt->scene().find(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    // An object whose own flag is on still counts as hidden here when a parent is off.
    bool shown(const std::string& path) const { return object(path).activeInHierarchy(); }
    std::string text(const std::string& path) const { return object(path).getComponent<Text>()->text; }
    std::string skinOnGun(const std::string& gun) const {
        auto texture =
            object("InApp/PlayerMain/" + gun).getComponent<MeshRenderer>()->material()->mainTexture();
        // A gun without a texture gives an empty name, so a comparison fails with a readable
        // message instead of crashing.
        return texture ? texture->name() : std::string();
    }
    // Adding 0.5 rounds to the nearest frame: 0.25 s is 15 frames and 0.55 s is 33, even if the
    // division lands just under the whole number.
    void runSeconds(double seconds) { rt->runFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

    std::unique_ptr<Runtime> rt;
};

TEST_F(GunShop, ArrivalWithoutTheShopKeyOpensTheMainMenuFace) {
    open(0);
    EXPECT_TRUE(shown("MainPanel"));
    EXPECT_FALSE(shown("InApp"));
    EXPECT_FALSE(shown("InApp/Fire"));
    EXPECT_TRUE(shown("Seagles"));
    EXPECT_EQ(rt->scene().find("Background")->getComponent<Image>()->sprite->name(), "Menu Background");
    EXPECT_EQ(inappurchase::ins(*rt), rt->scene().byId("inApp")->getComponent<inappurchase>());
}

// The second open() reuses the runtime, so the SetAvatar key written on the first visit is what
// keeps the panel closed.
TEST_F(GunShop, AvatarPanelOpensByItselfOnTheFirstVisitOnly) {
    open(0);
    EXPECT_TRUE(shown("AvatarPanel"));
    EXPECT_EQ(rt->prefs().getInt("SetAvatar"), 1);
    open(0);
    EXPECT_FALSE(shown("AvatarPanel"));
}

// A missing G_Type key and a stored 0 lead to the same gun but to different price texts, so the
// test opens the scene once in each state.
TEST_F(GunShop, ShopFaceShowsFreeOnlyWhenNoLevelEverAskedForAGun) {
    walletOf(*rt).setBalance(700);
    inappurchase& shop = open();
    EXPECT_FALSE(shown("MainPanel"));
    EXPECT_TRUE(shown("InApp/PlayerMain/MP5"));
    EXPECT_TRUE(shown("InApp/Skins/MP5"));
    EXPECT_FALSE(shown("InApp/PlayerMain/Shotgun"));
    EXPECT_EQ(text("InApp/Price"), "Free");
    EXPECT_EQ(text("InApp/GunName"), "MP5");
    EXPECT_EQ(text("InApp/Coins"), "700");
    EXPECT_TRUE(shown("InApp/Play"));
    EXPECT_FALSE(shown("InApp/Buy"));
    EXPECT_TRUE(shown("InApp/Fire"));
    EXPECT_FALSE(shown("Seagles"));
    EXPECT_EQ(rt->scene().find("Background")->getComponent<Image>()->sprite->name(), "Shop Background");
    // Statistics are fractions of a full bar: a damage of 40 is held as 0.40.
    EXPECT_FLOAT_EQ(shop.C_Damage, 0.40f);

    // The launch check writes both keys as 0 at every start: the same gun now shows as owned.
    rt->prefs().setInt("G_Type", 0);
    rt->prefs().setInt("G_Lvl", 0);
    // The keys are read when the shop starts, so the scene has to be loaded again for the zeros to
    // count.
    open();
    EXPECT_EQ(text("InApp/Price"), "Owned");
    EXPECT_TRUE(shown("InApp/Play"));
    EXPECT_FALSE(shown("InApp/Buy"));
}

// G_Type picks the gun and G_Lvl its skin: 3 and 1 give the AWP with skin 1. That skin is not
// owned, so its price and Buy appear where Play would be.
TEST_F(GunShop, LevelRequirementOpensOnTheRequiredGunAndSkin) {
    rt->prefs().setInt("G_Type", 3);
    rt->prefs().setInt("G_Lvl", 1);
    inappurchase& shop = open();
    EXPECT_EQ(shop.PlayerType, 3);
    EXPECT_EQ(shop.PlayerIndex, 1);
    EXPECT_TRUE(shown("InApp/PlayerMain/AWP"));
    EXPECT_FALSE(shown("InApp/PlayerMain/MP5"));
    EXPECT_EQ(skinOnGun("AWP"), "AWP 1");
    EXPECT_EQ(text("InApp/Price"), "8000");
    EXPECT_TRUE(shown("InApp/Buy"));
    EXPECT_FALSE(shown("InApp/Play"));
}

// An unknown gun type falls back to gun 0. The price reads Owned and not Free because the G_Type
// key exists, even though its value is unusable.
TEST_F(GunShop, RequirementOutsideTheShopShowsTheFirstGunWithOneLogLine) {
    rt->prefs().setInt("G_Type", 7);
    rt->prefs().setInt("G_Lvl", 0);
    inappurchase& shop = open();
    EXPECT_EQ(shop.PlayerType, 0);
    EXPECT_EQ(text("InApp/Price"), "Owned");
    EXPECT_TRUE(log::contains("no gun type 7"));
}

// With Tutorial at 0 the button skips the shop: it stores the mission's gun and level keys, marks
// two guns as owned and asks for the loading scene.
TEST_F(GunShop, TutorialNotPlayedSendsTheShopButtonToTheTutorialMission) {
    open(0, 0);
    rt->scene().find("MainPanel/Shop")->getComponent<Button>()->press();
    EXPECT_EQ(rt->prefs().getInt("P_Type"), 2);
    EXPECT_EQ(rt->prefs().getInt("P_Level"), 0);
    EXPECT_EQ(rt->prefs().getInt("LevelType"), 0);
    EXPECT_EQ(rt->prefs().getInt("MP5 0"), 1);
    EXPECT_EQ(rt->prefs().getInt("Shotgun 0"), 1);
    // This check must come before the step, while the shop scene is still the live one.
    EXPECT_FALSE(shown("InApp"));
    // A requested scene change takes effect during the next step, not inside the button press.
    rt->step(kFrame);
    EXPECT_EQ(rt->scene().name(), "Loading");
}

// One browsing step: the skin shown before, the direction, and the skin expected after it. The gun
// has skins 0 to 2, so next from 2 gives 0 and prev from 0 gives 2.
struct Wrap {
    int from;
    bool next;
    int to;
};

class GunShopWrap : public GunShop, public ::testing::WithParamInterface<Wrap> {};

TEST_P(GunShopWrap, NextAndPrevWrapAroundTheSkins) {
    const Wrap w = GetParam();
    inappurchase& shop = open();
    // Selecting the starting skin is itself a change, and Next or Prev would be ignored until it
    // ends, so it is run to its end first. Skin 0 is already shown after open().
    if (w.from != 0) {
        shop.selectSkin(w.from);
        runSeconds(0.55);
    }
    if (w.next)
        shop.Next();
    else
        shop.Prev();
    EXPECT_EQ(shop.PlayerIndex, w.to);
    // The index moves at once while the texture follows at the end of the half second, so the old
    // skin is still on the gun here.
    EXPECT_EQ(skinOnGun("MP5"), "MP5 " + std::to_string(w.from)) << "the texture waits for the change";
    runSeconds(0.55);
    EXPECT_EQ(skinOnGun("MP5"), "MP5 " + std::to_string(w.to));
}

INSTANTIATE_TEST_SUITE_P(
    Table, GunShopWrap,
    ::testing::Values(Wrap{2, true, 0}, Wrap{0, true, 1}, Wrap{0, false, 2}, Wrap{2, false, 1}),
    [](const auto& p) {
        // Direction and starting skin together make each row's name unique, which GoogleTest
        // requires.
        return test::rowName({p.param.next ? "next" : "prev", "from", std::to_string(p.param.from)});
    });

// Next, Prev and selectSkin are refused while isChanging is set; changeGun goes through and shows
// its gun without waiting.
TEST_F(GunShop, BrowsingPressesDuringAChangeAreIgnoredButChangeGunIsNot) {
    inappurchase& shop = open();
    shop.Next();
    EXPECT_TRUE(shop.isChanging);
    EXPECT_EQ(object("InApp/PlayerMain").getComponent<Animator>()->currentState(), "Move");
    // Fifteen frames in, the half-second change is about half done.
    runSeconds(0.25);
    shop.Next();
    shop.Prev();
    shop.selectSkin(2);
    // Index 1 comes from the first Next alone. Had the later presses counted, they would have
    // ended on skin 2.
    EXPECT_EQ(shop.PlayerIndex, 1);
    EXPECT_EQ(text("InApp/Price"), "1500");

    // A new gun starts at skin 0, and its texture is in place before any further frame runs.
    shop.changeGun(1);
    EXPECT_EQ(shop.PlayerType, 1);
    EXPECT_EQ(shop.PlayerIndex, 0);
    EXPECT_FALSE(shown("InApp/PlayerMain/MP5"));
    EXPECT_TRUE(shown("InApp/PlayerMain/Shotgun"));
    EXPECT_EQ(skinOnGun("Shotgun"), "Shotgun 0");
    EXPECT_EQ(text("InApp/GunName"), "Shotgun");

    // This makes 0.55 s since Next but 0.3 s since changeGun. The flag is down by now, so
    // changeGun did not start a half second of its own.
    runSeconds(0.3);
    EXPECT_FALSE(shop.isChanging);
    shop.Next();
    EXPECT_EQ(shop.PlayerIndex, 1);
}

// Hiding the shop in the middle of a change ends the change's sequence with the shop's object.
TEST_F(GunShop, ChangeCutShortByHidingTheShopDoesNotLockBrowsing) {
    inappurchase& shop = open();
    shop.Next();
    runSeconds(0.1);
    shop.StartMainMenu();
    // With the sequence gone nothing later would clear the flag or put on the texture, so both
    // must be settled as soon as the shop is hidden.
    EXPECT_FALSE(shop.isChanging);
    EXPECT_EQ(skinOnGun("MP5"), "MP5 1");
    shop.StartInApp();
    // Going back to skin 0 makes the last check meaningful: index 1 can then be reached only if
    // Next was accepted.
    shop.changeGun(0);
    shop.Next();
    EXPECT_EQ(shop.PlayerIndex, 1);
}

// Next changes the skin but leaves the bars and C_Damage as they were, while selectSkin loads the
// new values and fills the bars again from zero.
TEST_F(GunShop, NextKeepsTheBarsOfTheSkinShownBeforeAndSelectSkinRestartsThem) {
    inappurchase& shop = open();
    Image& damage = *object("InApp/Stats/Damage").getComponent<Image>();
    runSeconds(1.0);
    const float full = damage.fillAmount();
    EXPECT_GE(full, 0.40f);
    // The bar grows by about 1/60 a frame and stops once it reaches its target, so it may
    // overshoot by less than one frame; 1.5 frames leaves room for rounding.
    EXPECT_LT(full, 0.40f + 1.5f / 60);

    shop.Next();  // MP5 1 has damage 45
    EXPECT_FLOAT_EQ(shop.C_Damage, 0.40f);
    runSeconds(1.0);
    // Exact equality is intended: the bar must not have moved at all since the reading before
    // Next.
    EXPECT_EQ(damage.fillAmount(), full);

    // The second that has passed also ended the change begun by Next; otherwise this call would be
    // ignored.
    shop.selectSkin(2);  // damage 50
    EXPECT_FLOAT_EQ(shop.C_Damage, 0.50f);
    EXPECT_EQ(damage.fillAmount(), 0.0f);
    EXPECT_EQ(text("InApp/Stats/Damage/Value"), "0");
    runSeconds(0.25);
    // Fifteen frames of 1/60 fill a quarter of the bar, shown as 25.
    EXPECT_EQ(text("InApp/Stats/Damage/Value"), "25");
    runSeconds(1.0);
    EXPECT_GE(damage.fillAmount(), 0.50f);
    EXPECT_LT(damage.fillAmount(), 0.50f + 1.5f / 60);
    // The number stops at the last frame that did not pass the target: never above it.
    int shown = std::stoi(text("InApp/Stats/Damage/Value"));
    // The target 0.50 is 30 frames away. If rounding puts frame 30 just above it, the number stays
    // at frame 29's 29/60, which reads 48.
    EXPECT_GE(shown, 48);
    EXPECT_LE(shown, 50);
}

// A starting balance and whether it is enough for a gun priced at 2500.
struct Purchase {
    int balance;
    bool buys;
};

class GunShopPurchase : public GunShop, public ::testing::WithParamInterface<Purchase> {};

// A refused purchase must leave the balance and the ownership key alone, keep Buy on screen and
// open the video offer.
TEST_P(GunShopPurchase, BalanceThatCoversThePriceBuysElseOffersAVideo) {
    const Purchase p = GetParam();
    walletOf(*rt).setBalance(p.balance);
    inappurchase& shop = open();
    shop.changeGun(2);  // AK-47 skin 0 costs 2500
    shop.openBuyPnl();
    EXPECT_TRUE(shown("InApp/BuyPnl"));
    // Pressing the button in the scene also checks that it is wired to the purchase.
    rt->scene().find("InApp/BuyPnl/Yes")->getComponent<Button>()->press();
    EXPECT_FALSE(shown("InApp/BuyPnl"));
    // The ownership key is the gun's saved name, a blank and the skin number; the saved spelling
    // differs from the name used for the gun elsewhere.
    EXPECT_EQ(rt->prefs().getInt("Ak_47 0"), p.buys ? 1 : 0);
    EXPECT_EQ(walletOf(*rt).balance(), p.buys ? p.balance - 2500 : p.balance);
    EXPECT_EQ(text("InApp/Coins"), std::to_string(walletOf(*rt).balance()));
    EXPECT_EQ(shown("InApp/Play"), p.buys);
    EXPECT_EQ(shown("InApp/Buy"), !p.buys);
    EXPECT_EQ(shown("InApp/VideoPnl"), !p.buys);
    EXPECT_EQ(shop.isPurchased, p.buys ? 1 : 0);
}

// 2500 equals the price and must buy, leaving 0; 2499 is one coin short; 9000 leaves 6500.
INSTANTIATE_TEST_SUITE_P(Table, GunShopPurchase,
                         ::testing::Values(Purchase{2500, true}, Purchase{2499, false}, Purchase{9000, true}),
                         [](const auto& p) {
                             return test::rowName({"balance", std::to_string(p.param.balance)});
                         });

// Which kinds of video are ready, and which of them should be requested.
struct Video {
    bool rewarded;
    bool interstitial;
    const char* shows;  // the request kind, or empty for none
};

class GunShopVideo : public GunShop, public ::testing::WithParamInterface<Video> {};

// The rewarded video goes first and the rewarded interstitial stands in when it is not ready. With
// neither, no coins are paid and the offer stays open.
TEST_P(GunShopVideo, CoinsForAVideoOnlyWhenOneIsReady) {
    const Video v = GetParam();
    walletOf(*rt).setBalance(100);
    inappurchase& shop = open();
    AdService& ads = *rt->service<AdService>();
    ads.setRewardedReady(v.rewarded);
    ads.setRewardedInterstitialReady(v.interstitial);
    // Requests made while the scene opened are dropped, so the counts below cover this offer
    // alone.
    ads.clear();
    // This gun is not owned, which is why Buy must be back once the offer has been dealt with.
    shop.changeGun(2);
    shop.getCoins();
    shop.watchVideo();

    bool paid = std::string(v.shows) != "";
    // The reward is 1000 coins, 100 becoming 1100, and it is paid before any frame runs.
    EXPECT_EQ(walletOf(*rt).balance(), paid ? 1100 : 100);
    EXPECT_EQ(text("InApp/VideoPnl/Coins"), paid ? "1100" : "100");
    EXPECT_EQ(shown("InApp/VideoPnl"), !paid);
    EXPECT_EQ(ads.count("rewarded"), std::string(v.shows) == "rewarded" ? 1 : 0);
    EXPECT_EQ(ads.count("rewarded-interstitial"), std::string(v.shows) == "rewarded-interstitial" ? 1 : 0);
    EXPECT_TRUE(shown("InApp/Buy"));
}

INSTANTIATE_TEST_SUITE_P(Table, GunShopVideo,
                         ::testing::Values(Video{true, true, "rewarded"},
                                           Video{false, true, "rewarded-interstitial"},
                                           Video{false, false, ""}),
                         [](const auto& p) { return test::rowName({p.param.shows}); });

// The coins offer can be opened over a skin already owned; closing it must not offer that skin again.
TEST_F(GunShop, VideoOfferOverAnOwnedSkinKeepsPlayAndNotBuy) {
    inappurchase& shop = open();
    shop.changeGun(0);
    shop.getCoins();
    shop.watchVideo();
    EXPECT_TRUE(shown("InApp/Play"));
    EXPECT_FALSE(shown("InApp/Buy"));
    // The offer is opened twice to try both answers, watching and declining.
    shop.getCoins();
    shop.NowatchVideo();
    EXPECT_TRUE(shown("InApp/Play"));
    EXPECT_FALSE(shown("InApp/Buy"));
}

// The saved requirement at the moment Play is pressed, and the scene it should lead to.
struct PlayRoute {
    int sName;
    int gType;
    int gLvl;
    const char* scene;
};

class GunShopPlay : public GunShop, public ::testing::WithParamInterface<PlayRoute> {};

TEST_P(GunShopPlay, PlayStartsTheLevelOnlyWithExactlyTheRequiredGun) {
    const PlayRoute r = GetParam();
    inappurchase& shop = open();
    // Ownership is written before the skin is selected, so the shop shows the skin as owned.
    rt->prefs().setInt("MP5 1", 1);
    shop.selectSkin(1);
    // These keys are set after open(), which writes S_Name itself; play() reads them when it is
    // called.
    rt->prefs().setInt("S_Name", r.sName);
    rt->prefs().setInt("G_Type", r.gType);
    rt->prefs().setInt("G_Lvl", r.gLvl);
    shop.play();
    // Play stores the gun and skin on show, here 0 and 1, whichever scene follows.
    EXPECT_EQ(rt->prefs().getInt("P_Type"), 0);
    EXPECT_EQ(rt->prefs().getInt("P_Level"), 1);
    rt->step(kFrame);
    EXPECT_EQ(rt->scene().name(), r.scene);
}

// The gun on show is type 0, skin 1. The first row asks for exactly that; the others differ in
// skin, in gun, or in S_Name not being set, and each leads to level selection.
INSTANTIATE_TEST_SUITE_P(
    Table, GunShopPlay,
    ::testing::Values(PlayRoute{1, 0, 1, "Loading"}, PlayRoute{1, 0, 0, "LevelSelection"},
                      PlayRoute{1, 1, 1, "LevelSelection"}, PlayRoute{0, 0, 1, "LevelSelection"}),
    [](const auto& p) {
        return test::rowName({"shop", std::to_string(p.param.sName), "type", std::to_string(p.param.gType),
                              "level", std::to_string(p.param.gLvl)});
    });

// Press and release both arrive between two frames, and the next frame must still notice them.
TEST_F(GunShop, EscapeOpensAndClosesTheExitDialog) {
    open();
    rt->input().press("Escape");
    rt->input().release("Escape");
    rt->step(kFrame);
    EXPECT_TRUE(shown("InApp/ExitPnl"));
    rt->input().press("Escape");
    rt->input().release("Escape");
    rt->step(kFrame);
    EXPECT_FALSE(shown("InApp/ExitPnl"));
}

TEST_F(GunShop, SoundToggleAndStoreLinks) {
    inappurchase& shop = open();
    // Half volume shows that the toggle restores full volume and not the earlier level.
    audioOutput(*rt).setVolume(0.5f);
    shop.triggerAudio();
    EXPECT_EQ(audioOutput(*rt).volume(), 0.0f);
    EXPECT_EQ(object("InApp/Sound").getComponent<Image>()->sprite->name(), "Menu Sound Off");
    shop.triggerAudio();
    EXPECT_EQ(audioOutput(*rt).volume(), 1.0f);
    EXPECT_EQ(object("InApp/Sound").getComponent<Image>()->sprite->name(), "Menu Sound On");

    shop.RateNow();
    shop.moregames();
    ASSERT_EQ(rt->app().openedLinks().size(), 2u);
    EXPECT_EQ(rt->app().openedLinks()[0], shop.storePageLink + rt->app().identifier);
    // Links are recorded in the order they were opened, so the store page comes first.
    EXPECT_EQ(rt->app().openedLinks()[1], shop.developerPageLink);
}

TEST_F(GunShop, WalkthroughShowsOneStepAtATimeAndEndsWithTheFirstBuyKey) {
    // Starting from 1 proves that the walkthrough writes the 0; a missing key would read as 0
    // anyway.
    rt->prefs().setInt("SailorsHat", 1);
    open();
    auto& walk = *rt->scene().byId("walkthrough")->getComponent<MakeUserBuySomething>();
    EXPECT_EQ(rt->prefs().getInt("SailorsHat"), 0);
    EXPECT_TRUE(shown("Walkthrough/Step 1"));
    EXPECT_EQ(walk.x, 1);
    walk.NextStep();
    EXPECT_FALSE(shown("Walkthrough/Step 1"));
    EXPECT_TRUE(shown("Walkthrough/Step 2"));
    EXPECT_TRUE(log::contains("Step 2"));
    // The first of these calls shows step 3 and the second, with no step left, ends the
    // walkthrough.
    walk.NextStep();
    walk.NextStep();
    EXPECT_EQ(rt->prefs().getInt("F_Buy"), 2);
    EXPECT_FALSE(shown("Walkthrough"));
    // Ending hides the parent and leaves step 3's own flag on, so activeSelf is needed to see it.
    EXPECT_TRUE(rt->scene().find("Walkthrough/Step 3")->activeSelf());
}

}  // namespace
}  // namespace ws
