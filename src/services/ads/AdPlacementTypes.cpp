// Registration of the advertising placements for content files. The flag that shows a placement when
// its object shows is "onEnable" in content, as designers know it.
#include "engine/Registry.h"
#include "engine/Ui.h"
#include "services/ads/AdsAfterTimes.h"
#include "services/ads/BannerPlacements.h"
#include "services/ads/InitAds.h"
#include "services/ads/ShowInterstitialAd.h"
#include "services/ads/ShowOpenAppAp.h"
#include "services/ServiceTypes.h"

namespace ws {

void registerAdPlacementTypes(Registry& r) {
    r.component<InitAds>("InitAds");

    r.component<ShowBannerAd>("ShowBannerAd")
        .field("onEnable", &ShowBannerAd::showOnEnable)
        .field("bannerTop", &ShowBannerAd::bannerTop)
        .field("bannerTopRight", &ShowBannerAd::bannerTopRight)
        .field("bannerTopLeft", &ShowBannerAd::bannerTopLeft);

    r.component<ShowAdaptiveBannerAd>("ShowAdaptiveBannerAd")
        .field("onEnable", &ShowAdaptiveBannerAd::showOnEnable)
        .field("adaptiveTop", &ShowAdaptiveBannerAd::adaptiveTop)
        .field("adaptiveTopRight", &ShowAdaptiveBannerAd::adaptiveTopRight)
        .field("adaptiveTopLeft", &ShowAdaptiveBannerAd::adaptiveTopLeft)
        .field("adaptiveBottom", &ShowAdaptiveBannerAd::adaptiveBottom)
        .field("adaptiveBottomRight", &ShowAdaptiveBannerAd::adaptiveBottomRight)
        .field("adaptiveBottomLeft", &ShowAdaptiveBannerAd::adaptiveBottomLeft);

    r.component<ShowMRecAd>("ShowMRecAd")
        .field("onEnable", &ShowMRecAd::showOnEnable)
        .field("MrecBottonLeft", &ShowMRecAd::MrecBottonLeft)
        .field("MrecBottonRight", &ShowMRecAd::MrecBottonRight)
        .field("MrecTopLeft", &ShowMRecAd::MrecTopLeft)
        .field("MrecTopRight", &ShowMRecAd::MrecTopRight);

    r.component<ShowInterstitialAd>("ShowInterstitialAd")
        .field("onButtonClick", &ShowInterstitialAd::onButtonClick)
        .field("onEnable", &ShowInterstitialAd::showOnEnable)
        .field("_btnComp", &ShowInterstitialAd::_btnComp)
        .op("ShowAd", &ShowInterstitialAd::ShowAd);

    r.component<ShowOpenAppAp>("ShowOpenAppAp");

    r.component<AdsAfterTimes>("AdsAfterTimes")
        .field("showAdAfter", &AdsAfterTimes::showAdAfter)
        .field("counter", &AdsAfterTimes::counter);
}

}  // namespace ws
