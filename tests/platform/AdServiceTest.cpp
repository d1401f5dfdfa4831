// The advertising stand-in: requests in the order made, what stays on screen, and the readiness
// settings that rewarded placements test before granting.
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "platform/AdService.h"
#include "platform/AimHighlight.h"
#include "platform/AnalyticsService.h"
#include "platform/DailyRewardCalendar.h"
#include "platform/NotificationService.h"
#include "platform/Platform.h"

namespace ws {
namespace {

// Uses AdService as a recorder: each call that shows or hides an ad appends an AdRequest made of
// kind, position and note. What is on screen is held separately from that list, and so is what the
// requested and count queries rely on, which lets the list be trimmed without changing their
// answers. The ad tests need no Runtime. The last test turns to installPlatform, which registers
// the services with one.
TEST(AdService, RecordsEveryRequestInOrderWithItsPosition) {
    AdService ads;
    ads.initialize();
    ads.showBanner(AdPosition::Top, BannerType::Standard);
    ads.showBanner(AdPosition::TopRight, BannerType::Standard);
    ads.showBanner(AdPosition::BottomLeft, BannerType::Adaptive);
    ads.hideBanner();
    ads.showMRec(AdPosition::BottomLeft);
    ads.hideMRec();
    ads.showInterstitial();
    ads.showAppOpen();
    ads.showRewarded();
    ads.showRewardedInterstitial();
    // Kinds without a position, the hide requests among them, leave that field empty. The banner
    // type is not a field of its own: it is told by the kind, "banner" or "adaptive-banner".
    std::vector<AdRequest> expected{
        {"init", "", ""},
        {"banner", "top", ""},
        {"banner", "top-right", ""},
        {"adaptive-banner", "bottom-left", ""},
        {"hide-banner", "", ""},
        {"mrec", "bottom-left", ""},
        {"hide-mrec", "", ""},
        {"interstitial", "", ""},
        {"app-open", "", ""},
        {"rewarded", "", ""},
        {"rewarded-interstitial", "", ""},
    };
    EXPECT_EQ(ads.requests(), expected);
    EXPECT_TRUE(ads.initialized());
    ads.clear();
    EXPECT_TRUE(ads.requests().empty());
}

TEST(AdService, ScriptQueriesTellPositionsApart) {
    AdService ads;
    ads.showMRec(AdPosition::BottomLeft);
    ads.showBanner(AdPosition::Bottom, BannerType::Adaptive);
    // A repeat of the same request is recorded again, so the count below is 2.
    ads.showBanner(AdPosition::Bottom, BannerType::Adaptive);
    EXPECT_TRUE(ads.requested("mrec"));
    EXPECT_TRUE(ads.requested("mrec", AdPosition::BottomLeft));
    EXPECT_FALSE(ads.requested("mrec", AdPosition::BottomRight));
    EXPECT_FALSE(ads.requested("banner"));  // adaptive banners are their own kind
    EXPECT_EQ(ads.count("adaptive-banner"), 2);
    EXPECT_EQ(parseAdPosition("bottom-left"), AdPosition::BottomLeft);
    EXPECT_EQ(parseAdPosition("bottom"), AdPosition::Bottom);
    // Parsing is case-sensitive, and an unknown name gives nullopt instead of a default position.
    EXPECT_EQ(parseAdPosition("Bottom"), std::nullopt);
}

// A game left running for days: the history stays bounded, and what scripts ask still sees it all.
TEST(AdService, HistoryStaysBoundedAndScriptQueriesSeeEveryRequest) {
    AdService ads;
    // Made first, so it is long gone from the list when the queries at the end ask for it,
    // position included.
    ads.showMRec(AdPosition::BottomLeft);
    const int n = 10 * static_cast<int>(AdService::kRecentRequests);
    for (int i = 0; i < n; ++i)
        ads.showInterstitial();
    ads.showBanner(AdPosition::Top, BannerType::Standard);
    // The list may grow past kRecentRequests before it is cut back, so its size is only known to
    // lie between one and two times that number.
    EXPECT_LE(ads.requests().size(), 2 * AdService::kRecentRequests);
    EXPECT_GE(ads.requests().size(), AdService::kRecentRequests);
    EXPECT_EQ(ads.requests().back(), (AdRequest{"banner", "top", ""}));
    EXPECT_TRUE(ads.requested("mrec", AdPosition::BottomLeft));
    EXPECT_FALSE(ads.requested("mrec", AdPosition::Top));
    EXPECT_EQ(ads.count("interstitial"), n);
    ads.clear();
    EXPECT_FALSE(ads.requested("mrec"));
    EXPECT_EQ(ads.count("interstitial"), 0);
}

// Showing a second banner does not replace the first; both are listed in the order they were
// shown. One hideBanner takes down the two of them, while the MRec has its own hide call.
TEST(AdService, HidingTakesDownWhateverIsShowing) {
    AdService ads;
    ads.showBanner(AdPosition::Top, BannerType::Standard);
    ads.showBanner(AdPosition::TopLeft, BannerType::Adaptive);
    ads.showMRec(AdPosition::TopRight);
    EXPECT_EQ(ads.shownBanners(), (std::vector<ShownBanner>{{AdPosition::Top, BannerType::Standard},
                                                            {AdPosition::TopLeft, BannerType::Adaptive}}));
    EXPECT_EQ(ads.shownMRec(), AdPosition::TopRight);
    ads.hideBanner();
    ads.hideMRec();
    EXPECT_TRUE(ads.shownBanners().empty());
    EXPECT_EQ(ads.shownMRec(), std::nullopt);
}

TEST(AdService, RewardedReadinessIsASettingForEachKind) {
    struct Case {
        bool videoReady, interstitialReady;
    };
    // The two mixed rows matter most: they would fail if one setting were stored or read in place
    // of the other.
    for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "video " << c.videoReady << ", interstitial " << c.interstitialReady);
        AdService ads;
        // Both kinds start out ready; a placement is refused only after the setting is turned off.
        EXPECT_TRUE(ads.isRewardedReady());
        EXPECT_TRUE(ads.isRewardedInterstitialReady());
        ads.setRewardedReady(c.videoReady);
        ads.setRewardedInterstitialReady(c.interstitialReady);
        EXPECT_EQ(ads.isRewardedReady(), c.videoReady);
        EXPECT_EQ(ads.isRewardedInterstitialReady(), c.interstitialReady);
        // Showing one does not use it up: the next is ready as the setting says.
        ads.showRewarded();
        ads.showRewardedInterstitial();
        EXPECT_EQ(ads.isRewardedReady(), c.videoReady);
        // A request made while not ready is still recorded, with "not ready" as its note, so the
        // list shows attempts as well as ads that could be shown.
        EXPECT_EQ(
            ads.requests(),
            (std::vector<AdRequest>{{"rewarded", "", c.videoReady ? "" : "not ready"},
                                    {"rewarded-interstitial", "", c.interstitialReady ? "" : "not ready"}}));
    }
}

TEST(Platform, InstallsEveryService) {
    Runtime rt;
    // Asking for a service that is not installed gives a null pointer, which is what makes the
    // non-null checks below meaningful.
    EXPECT_EQ(rt.service<AdService>(), nullptr);
    installPlatform(rt);
    EXPECT_NE(rt.service<AdService>(), nullptr);
    EXPECT_NE(rt.service<AnalyticsService>(), nullptr);
    EXPECT_NE(rt.service<NotificationService>(), nullptr);
    EXPECT_NE(rt.service<DailyRewardCalendar>(), nullptr);
    EXPECT_NE(rt.service<AimTracker>(), nullptr);
}

}  // namespace
}  // namespace ws
