// The banner, adaptive banner and medium-rectangle placements. Positions are asked for in a fixed
// order, one request per set flag.
#include "services/ads/BannerPlacements.h"

#include "engine/Runtime.h"
#include "platform/AdService.h"

namespace ws {
namespace {

AdService* adsOf(const Behaviour& b) {
    return b.runtime().service<AdService>();
}

}  // namespace

void CarriedAdPlacement::onDisable() {
    hide();
    hidden_ = true;
}

// A live placement was hidden by its disable just before; a second hide would take down whatever
// another placement shows by then.
void CarriedAdPlacement::onDestroy() {
    if (!hidden_) hide();
    hidden_ = true;
}

void ShowBannerAd::onEnable() {
    if (showOnEnable) ShowAd();
}

void ShowBannerAd::ShowAd() {
    shown();
    AdService* ads = adsOf(*this);
    if (!ads) return;
    if (bannerTop) ads->showBanner(AdPosition::Top, BannerType::Standard);
    if (bannerTopRight) ads->showBanner(AdPosition::TopRight, BannerType::Standard);
    if (bannerTopLeft) ads->showBanner(AdPosition::TopLeft, BannerType::Standard);
}

void ShowBannerAd::hide() {
    if (AdService* ads = adsOf(*this)) ads->hideBanner();
}

void ShowAdaptiveBannerAd::onEnable() {
    if (!showOnEnable) return;
    int enable = ++enables_;
    invoke(kDelay, [this, enable] {
        if (enable == enables_ && isActiveAndEnabled()) ShowAd();
    });
}

void ShowAdaptiveBannerAd::onDisable() {
    ++enables_;  // a show still waiting for its delay is off
    CarriedAdPlacement::onDisable();
}

void ShowAdaptiveBannerAd::ShowAd() {
    shown();
    AdService* ads = adsOf(*this);
    if (!ads) return;
    if (adaptiveTop) ads->showBanner(AdPosition::Top, BannerType::Adaptive);
    if (adaptiveTopRight) ads->showBanner(AdPosition::TopRight, BannerType::Adaptive);
    if (adaptiveTopLeft) ads->showBanner(AdPosition::TopLeft, BannerType::Adaptive);
    if (adaptiveBottom) ads->showBanner(AdPosition::Bottom, BannerType::Adaptive);
    if (adaptiveBottomRight) ads->showBanner(AdPosition::BottomRight, BannerType::Adaptive);
    if (adaptiveBottomLeft) ads->showBanner(AdPosition::BottomLeft, BannerType::Adaptive);
}

void ShowAdaptiveBannerAd::hide() {
    if (AdService* ads = adsOf(*this)) ads->hideBanner();
}

void ShowMRecAd::onEnable() {
    if (showOnEnable) ShowAd();
}

void ShowMRecAd::ShowAd() {
    shown();
    AdService* ads = adsOf(*this);
    if (!ads) return;
    if (MrecBottonLeft) ads->showMRec(AdPosition::BottomLeft);
    if (MrecBottonRight) ads->showMRec(AdPosition::BottomRight);
    if (MrecTopLeft) ads->showMRec(AdPosition::TopLeft);
    if (MrecTopRight) ads->showMRec(AdPosition::TopRight);
}

void ShowMRecAd::hide() {
    if (AdService* ads = adsOf(*this)) ads->hideMRec();
}

}  // namespace ws
