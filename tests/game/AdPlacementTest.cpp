// The advertising placements: what each asks of the service and when, following the active state of
// the object that carries it; the click counter shared by every scene; the app-open request per pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/Content.h"
#include "engine/PrefStore.h"
#include "engine/Ui.h"
#include "platform/AdService.h"
#include "services/ads/AdsAfterTimes.h"
#include "services/ads/BannerPlacements.h"
#include "services/ads/InitAds.h"
#include "services/ads/ShowInterstitialAd.h"
#include "services/ads/ShowOpenAppAp.h"

namespace ws {
namespace {

// Runs the ad placements inside a whole game runtime and reads back what they asked of AdService.
// A test puts placement components on an inactive object, sets their fields and activates it,
// which is when a placement sends its request, starts its delay or hooks itself to the button. The
// service records requests in order; clear() empties that record but not what counts as shown, so
// a test can clear and then check the effect of one action. Delays are measured in frames that the
// test runs itself. The click counter lives in the preference ShowAdAfter, which tests set to 0
// when they need a known start.
constexpr double kFrame = 1.0 / 60;

// "banner top", "hide-banner", ...: the requests since the last clear, in order.
std::vector<std::string> requests(const AdService& ads) {
    // A request with no position, such as hide-banner or app-open, is given as its kind alone, so
    // expected lists must hold no trailing space.
    std::vector<std::string> out;
    for (const AdRequest& r : ads.requests())
        out.push_back(r.position.empty() ? r.kind : r.kind + " " + r.position);
    return out;
}

// Each test gets its own runtime with GamePlay loaded. The ads pointer is borrowed from that
// runtime, so use it only while rt lives; it stays in use across the scene loads that some tests
// make.
class AdPlacement : public ::testing::Test {
protected:
    void SetUp() override {
        rt = test::makeGameRuntime();
        // A failed load leaves SetUp here with ads still null. GoogleTest then skips the test
        // body, so the null pointer is not reached.
        ASSERT_TRUE(rt->loadSceneNow("GamePlay"));
        ads = rt->service<AdService>();
    }

    // An inactive carrier, so that a placement's fields are set before it first shows.
    SceneObject* carrier(const std::string& name) {
        SceneObject* o = rt->scene().createObject(name);
        o->setActive(false);
        return o;
    }

    std::unique_ptr<Runtime> rt;
    AdService* ads = nullptr;
};

// The flags are set in a different order from the expected list, so the order must come from the
// placements and not from the assignments.
TEST_F(AdPlacement, PlacementsAskForEverySetPositionInTheirFixedOrder) {
    SceneObject* banner = carrier("Banner");
    auto* b = banner->addComponent<ShowBannerAd>();
    b->bannerTopLeft = b->bannerTopRight = b->bannerTop = true;
    SceneObject* mrec = carrier("MRec");
    auto* m = mrec->addComponent<ShowMRecAd>();
    m->MrecTopRight = m->MrecTopLeft = m->MrecBottonRight = m->MrecBottonLeft = true;
    SceneObject* adaptive = carrier("Adaptive");
    auto* a = adaptive->addComponent<ShowAdaptiveBannerAd>();
    a->adaptiveBottomLeft = a->adaptiveBottomRight = a->adaptiveBottom = true;
    a->adaptiveTopLeft = a->adaptiveTopRight = a->adaptiveTop = true;

    banner->setActive(true);
    mrec->setActive(true);
    adaptive->setActive(true);
    // Twenty frames are 0.333 s, past the quarter second that adaptive banners wait. Their
    // requests therefore come last, after the banner and MRec ones made on activation.
    rt->runFrames(20, kFrame);
    EXPECT_EQ(requests(*ads),
              (std::vector<std::string>{"banner top", "banner top-right", "banner top-left",
                                        "mrec bottom-left", "mrec bottom-right", "mrec top-left",
                                        "mrec top-right", "adaptive-banner top", "adaptive-banner top-right",
                                        "adaptive-banner top-left", "adaptive-banner bottom",
                                        "adaptive-banner bottom-right", "adaptive-banner bottom-left"}));
}

// No frame runs between activation and the check, so the banner has to ask from within
// setActive(true). Hiding carries no position: two banners shown by one placement still give a
// single hide-banner.
TEST_F(AdPlacement, BannerWithTwoFlagsMakesTwoRequestsAndItsDeactivationOneHide) {
    SceneObject* banner = carrier("Banner");
    auto* b = banner->addComponent<ShowBannerAd>();
    b->bannerTopRight = b->bannerTop = true;
    banner->setActive(true);
    EXPECT_EQ(requests(*ads), (std::vector<std::string>{"banner top", "banner top-right"}));
    ads->clear();
    banner->setActive(false);
    EXPECT_EQ(requests(*ads), std::vector<std::string>{"hide-banner"});
}

TEST_F(AdPlacement, PlacementWithoutShowOnEnableAsksForNothing) {
    SceneObject* banner = carrier("Banner");
    auto* b = banner->addComponent<ShowBannerAd>();
    b->bannerTop = true;
    b->showOnEnable = false;
    banner->setActive(true);
    // Half a second of frames, so that a request made after a delay would be caught as well as one
    // made on activation.
    rt->runFrames(30, kFrame);
    EXPECT_TRUE(ads->requests().empty());
}

TEST_F(AdPlacement, MRecFollowsItsCarrierAndGoesWithTheScene) {
    SceneObject* mrec = carrier("MRec");
    mrec->addComponent<ShowMRecAd>()->MrecBottonLeft = true;
    mrec->setActive(true);
    EXPECT_EQ(ads->shownMRec(), AdPosition::BottomLeft);
    ads->clear();
    // Loading another scene takes the carrier away without the test deactivating it, so the hide
    // has to come from the placement's own teardown.
    ASSERT_TRUE(rt->loadSceneNow("Jungle"));
    EXPECT_EQ(requests(*ads), std::vector<std::string>{"hide-mrec"});  // once, not again on destroy
    EXPECT_EQ(ads->shownMRec(), std::nullopt);
}

// A carrier hidden earlier has hidden its banner already; going with the scene it must not take
// down the banner that another placement shows by then.
TEST_F(AdPlacement, DestroyingAHiddenCarrierLeavesOtherBannersUp) {
    SceneObject* first = carrier("First");
    first->addComponent<ShowBannerAd>()->bannerTop = true;
    first->setActive(true);
    // This records the first placement's own hide-banner before the second one shows. Destroying
    // the first later must not send another, because hide-banner names no position and would take
    // down the second's banner.
    first->setActive(false);
    SceneObject* second = carrier("Second");
    second->addComponent<ShowBannerAd>()->bannerTopLeft = true;
    second->setActive(true);
    ads->clear();
    rt->scene().destroy(first);
    // The frame after destroy() lets a hide sent late in the teardown still be recorded before the
    // check.
    rt->step(kFrame);
    EXPECT_TRUE(ads->requests().empty());
    EXPECT_EQ(ads->shownBanners().size(), 1u);
}

// The delay of 0.25 s is 15 frames. The checks sit at 14 and 16, one frame to each side, so
// rounding in the summed frame times cannot decide the result.
TEST_F(AdPlacement, AdaptiveBannerAsksAQuarterSecondAfterItsCarrierShows) {
    SceneObject* adaptive = carrier("Adaptive");
    adaptive->addComponent<ShowAdaptiveBannerAd>()->adaptiveBottom = true;
    adaptive->setActive(true);
    rt->runFrames(14, kFrame);  // 0.233 s
    EXPECT_TRUE(ads->requests().empty());
    rt->runFrames(2, kFrame);  // 0.267 s
    EXPECT_EQ(requests(*ads), std::vector<std::string>{"adaptive-banner bottom"});
}

// The first delay would end at frame 15, but the placement is off from frame 6 to frame 12. If
// disabling did not cancel that delay, it would fire three frames after the placement came back
// and give a second request beside the one from the new delay, due at about frame 27. The hide is
// sent even though no banner was up yet.
TEST_F(AdPlacement, AdaptiveBannerHiddenBeforeItsDelayNeverShows) {
    SceneObject* adaptive = carrier("Adaptive");
    auto* a = adaptive->addComponent<ShowAdaptiveBannerAd>();
    a->adaptiveTop = true;
    adaptive->setActive(true);
    rt->runFrames(6, kFrame);
    a->setEnabled(false);  // the object stays: only the placement goes
    rt->runFrames(6, kFrame);
    a->setEnabled(true);
    rt->runFrames(30, kFrame);
    EXPECT_EQ(requests(*ads), (std::vector<std::string>{"hide-banner", "adaptive-banner top"}));
}

TEST_F(AdPlacement, InterstitialOnShowAndOnEveryClick) {
    SceneObject* button = carrier("Button");
    auto* click = button->addComponent<Button>();
    auto* placement = button->addComponent<ShowInterstitialAd>();
    placement->onButtonClick = true;
    placement->showOnEnable = true;
    button->setActive(true);
    // Activation must have found the Button on the same object, since the clicks below reach the
    // placement through it.
    EXPECT_EQ(placement->_btnComp.get(), click);
    // One interstitial comes from the activation itself; the two presses then bring the count to
    // three.
    EXPECT_EQ(ads->count("interstitial"), 1);
    click->press();
    click->press();
    EXPECT_EQ(ads->count("interstitial"), 3);
}

// Hiding an interstitial carrier clears every listener added at run time, the click counter's
// too; showing it again adds each once, so one click never shows two.
TEST_F(AdPlacement, HidingAnInterstitialButtonRemovesEveryRunTimeListener) {
    SceneObject* button = carrier("Button");
    auto* click = button->addComponent<Button>();
    button->addComponent<ShowInterstitialAd>()->onButtonClick = true;
    auto* counter = button->addComponent<AdsAfterTimes>();
    counter->showAdAfter = 5;
    button->setActive(true);
    // One listener belongs to the interstitial placement and one to the click counter.
    EXPECT_EQ(click->onClick.listenerCount(), 2u);

    button->setActive(false);
    EXPECT_EQ(click->onClick.listenerCount(), 0u);
    button->setActive(true);
    EXPECT_EQ(click->onClick.listenerCount(), 2u);
    // From 0 with a threshold of 5, one click stores 1 and the counter shows nothing, so the
    // single interstitial is the placement's. Listeners added twice would give 2 for both numbers.
    rt->prefs().setInt("ShowAdAfter", 0);
    click->press();
    EXPECT_EQ(ads->count("interstitial"), 1);
    EXPECT_EQ(rt->prefs().getInt("ShowAdAfter"), 1);
}

// With a threshold of 3 and a stored 0, the clicks store 1, 2 and 3; the fourth finds the
// threshold reached, shows the ad and stores 0 again. The period is thus four clicks, not three.
TEST_F(AdPlacement, ClickCounterShowsAnInterstitialEveryShowAdAfterPlusOneClicks) {
    SceneObject* button = carrier("Button");
    auto* click = button->addComponent<Button>();
    button->addComponent<AdsAfterTimes>()->showAdAfter = 3;
    button->setActive(true);
    // Set after activation, so that the count starts at 0 whatever activation did to the
    // preference.
    rt->prefs().setInt("ShowAdAfter", 0);

    std::vector<int> stored;
    std::vector<int> shown;
    for (int i = 0; i < 8; ++i) {
        click->press();
        // The fallback of -1 tells a missing key from a stored 0.
        stored.push_back(rt->prefs().getInt("ShowAdAfter", -1));
        shown.push_back(ads->count("interstitial"));
    }
    EXPECT_EQ(stored, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0}));
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2}));
}

// Nothing is stored beforehand, and the count behaves as if it began at 1: two clicks take it to 3
// and the third shows the ad, one click sooner than from a stored 0.
TEST_F(AdPlacement, ClickCounterOnAFreshInstallShowsOnTheThresholdsClick) {
    SceneObject* button = carrier("Button");
    auto* click = button->addComponent<Button>();
    button->addComponent<AdsAfterTimes>()->showAdAfter = 3;
    button->setActive(true);
    click->press();
    click->press();
    EXPECT_EQ(ads->count("interstitial"), 0);
    click->press();
    EXPECT_EQ(ads->count("interstitial"), 1);
}

TEST_F(AdPlacement, ClickCounterAtZeroShowsOnEveryClick) {
    SceneObject* button = carrier("Button");
    auto* click = button->addComponent<Button>();
    button->addComponent<AdsAfterTimes>()->showAdAfter = 0;
    button->setActive(true);
    for (int i = 0; i < 3; ++i)
        click->press();
    EXPECT_EQ(ads->count("interstitial"), 3);
    EXPECT_EQ(rt->prefs().getInt("ShowAdAfter"), 0);
}

// Two clicks in Jungle and one in Arctic must add up to 3, so bringing up a counter in a new scene
// may not restart the stored value. The template's own threshold decides that the fourth click
// shows the ad.
TEST_F(AdPlacement, ClickCountersOfDifferentScenesAdvanceOneStoredCounter) {
    const Template& counter = *rt->content().findTemplate("AdsClickCounter");
    rt->prefs().setInt("ShowAdAfter", 0);
    ASSERT_TRUE(rt->loadSceneNow("Jungle"));
    Button* jungle = rt->content().instantiate(counter, rt->scene())->getComponent<Button>();
    jungle->press();
    jungle->press();
    // This load ends the life of the jungle button, so its pointer must not be used from here on.
    ASSERT_TRUE(rt->loadSceneNow("Arctic"));
    Button* arctic = rt->content().instantiate(counter, rt->scene())->getComponent<Button>();
    arctic->press();
    EXPECT_EQ(rt->prefs().getInt("ShowAdAfter"), 3);
    EXPECT_EQ(ads->count("interstitial"), 0);
    arctic->press();
    EXPECT_EQ(ads->count("interstitial"), 1);
    EXPECT_EQ(rt->prefs().getInt("ShowAdAfter"), 0);
}

TEST_F(AdPlacement, StartUpInitialisesTheServiceAndEveryPauseAsksForOneAppOpenAd) {
    ASSERT_TRUE(rt->loadSceneNow("Start"));
    rt->step(kFrame);
    EXPECT_TRUE(ads->initialized());
    ads->clear();

    // The pair checks that only going into pause asks; a request on resume would make the list two
    // long.
    rt->setPaused(true);
    rt->setPaused(false);
    EXPECT_EQ(requests(*ads), std::vector<std::string>{"app-open"});

    // The placement outlives the start-up scene.
    ASSERT_TRUE(rt->loadSceneNow("Jungle"));
    // The count runs on since the clear above, so 2 means one request before the scene change and
    // one after.
    rt->setPaused(true);
    EXPECT_EQ(ads->count("app-open"), 2);
    rt->setPaused(false);
    EXPECT_EQ(ads->count("app-open"), 2);
}

// Requests are not merged between placements: two live carriers give two app-open requests for one
// pause.
TEST_F(AdPlacement, EveryLiveAppOpenPlacementAsksOnPause) {
    carrier("A")->addComponent<ShowOpenAppAp>();
    rt->scene().find("A")->setActive(true);
    carrier("B")->addComponent<ShowOpenAppAp>();
    rt->scene().find("B")->setActive(true);
    rt->setPaused(true);
    EXPECT_EQ(ads->count("app-open"), 2);
}

TEST_F(AdPlacement, PlacementsWithoutTheServiceDoNothing) {
    // This runtime is built by hand without the platform's services, so the placements look for an
    // AdService that is not there. Activation, a click, a pause and deactivation are each run
    // against that.
    Runtime bare(RuntimeOptions{test::gameFixtures(), {}, 1, makeGameTypes()});
    // The Start scene brings an app-open placement with it, which gives the pause below something
    // to act on.
    ASSERT_TRUE(bare.loadSceneNow("Start"));
    SceneObject* o = bare.scene().createObject("Placements");
    o->setActive(false);
    o->addComponent<Button>();
    o->addComponent<ShowBannerAd>()->bannerTop = true;
    auto* i = o->addComponent<ShowInterstitialAd>();
    i->showOnEnable = i->onButtonClick = true;
    o->addComponent<AdsAfterTimes>();
    o->setActive(true);
    bare.runFrames(5, kFrame);
    o->getComponent<Button>()->press();
    bare.setPaused(true);
    o->setActive(false);
    // Reading 0 and not the fallback -1 shows that the counter's preference is written even with
    // no service to show an ad.
    EXPECT_EQ(bare.prefs().getInt("ShowAdAfter", -1), 0);
}

}  // namespace
}  // namespace ws
