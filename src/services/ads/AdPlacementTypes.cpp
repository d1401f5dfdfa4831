// Registration of the advertising placements for content files. The flag that shows a placement when
// its object shows is "onEnable" in content, as designers know it.
#include "engine/Registry.h"
#include "engine/Ui.h"
#include "services/ServiceTypes.h"
#include "services/ads/AdsAfterTimes.h"
#include "services/ads/BannerPlacements.h"
#include "services/ads/InitAds.h"
#include "services/ads/ShowInterstitialAd.h"
#include "services/ads/ShowOpenAppAp.h"

namespace ws {

// Makes the advertising components known to the registry under the names that content uses. Each
// block registers one type, then chains its members, each with a key, a pointer to the member and
// a description. The keys are separate from the C++ names, so a member can be renamed freely,
// while changing a key breaks content that uses it.
void registerAdPlacementTypes(Registry& r) {
    // Registered by name alone, with no fields for content to set.
    r.component<InitAds>("InitAds");

    // The positions are separate flags rather than one choice, and nothing here stops content from
    // setting several. There is no key for a bottom position.
    r.component<ShowBannerAd>("ShowBannerAd")
        .field("onEnable", &ShowBannerAd::showOnEnable, "show the banner when the object is shown")
        .field("bannerTop", &ShowBannerAd::bannerTop, "place the banner at the top")
        .field("bannerTopRight", &ShowBannerAd::bannerTopRight, "place the banner at the top right")
        .field("bannerTopLeft", &ShowBannerAd::bannerTopLeft, "place the banner at the top left");

    // Unlike the plain banner, this one has keys for the bottom positions too.
    r.component<ShowAdaptiveBannerAd>("ShowAdaptiveBannerAd")
        .field("onEnable", &ShowAdaptiveBannerAd::showOnEnable, "show the banner when the object is shown")
        .field("adaptiveTop", &ShowAdaptiveBannerAd::adaptiveTop, "place the banner at the top")
        .field("adaptiveTopRight", &ShowAdaptiveBannerAd::adaptiveTopRight,
               "place the banner at the top right")
        .field("adaptiveTopLeft", &ShowAdaptiveBannerAd::adaptiveTopLeft, "place the banner at the top left")
        .field("adaptiveBottom", &ShowAdaptiveBannerAd::adaptiveBottom, "place the banner at the bottom")
        .field("adaptiveBottomRight", &ShowAdaptiveBannerAd::adaptiveBottomRight,
               "place the banner at the bottom right")
        .field("adaptiveBottomLeft", &ShowAdaptiveBannerAd::adaptiveBottomLeft,
               "place the banner at the bottom left");

    // Content must spell these keys exactly as written here, capitals included.
    r.component<ShowMRecAd>("ShowMRecAd")
        .field("onEnable", &ShowMRecAd::showOnEnable, "show the medium rectangle when the object is shown")
        .field("MrecBottonLeft", &ShowMRecAd::MrecBottonLeft, "place it at the bottom left")
        .field("MrecBottonRight", &ShowMRecAd::MrecBottonRight, "place it at the bottom right")
        .field("MrecTopLeft", &ShowMRecAd::MrecTopLeft, "place it at the top left")
        .field("MrecTopRight", &ShowMRecAd::MrecTopRight, "place it at the top right");

    // Two independent flags choose what triggers the ad. ShowAd is registered with op() instead of
    // field(), since it is a method to call and holds no value.
    r.component<ShowInterstitialAd>("ShowInterstitialAd")
        .field("onButtonClick", &ShowInterstitialAd::onButtonClick,
               "show the interstitial when the button is pressed")
        .field("onEnable", &ShowInterstitialAd::showOnEnable,
               "show the interstitial when the object is shown")
        .field("_btnComp", &ShowInterstitialAd::_btnComp,
               "the button on the same object, found when it wakes")
        .op("ShowAd", &ShowInterstitialAd::ShowAd);

    r.component<ShowOpenAppAp>("ShowOpenAppAp");

    // Both the threshold and the running counter are registered as fields, so content can name
    // either.
    r.component<AdsAfterTimes>("AdsAfterTimes")
        .field("showAdAfter", &AdsAfterTimes::showAdAfter, "clicks counted before an interstitial")
        .field("counter", &AdsAfterTimes::counter, "the stored click counter as last read");
}

}  // namespace ws
