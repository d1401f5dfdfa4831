// The interstitial placement and its click listener.
#include "services/ads/ShowInterstitialAd.h"

#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "platform/AdService.h"

namespace ws {

void ShowInterstitialAd::onWake() {
    _btnComp = getComponent<Button>();
}

void ShowInterstitialAd::onEnable() {
    if (_btnComp && onButtonClick) {
        Ref<ShowInterstitialAd> self(this);
        _btnComp->onClick.addListener([self] {
            if (self) self->ShowAd();
        });
    }
    if (showOnEnable) ShowAd();
}

// Every listener added at run time goes, those of other components on the button too: the button
// starts clean when its object shows again.
void ShowInterstitialAd::onDisable() {
    if (_btnComp && onButtonClick) _btnComp->onClick.removeAllListeners();
}

void ShowInterstitialAd::ShowAd() {
    if (auto* ads = runtime().service<AdService>()) ads->showInterstitial();
}

}  // namespace ws
