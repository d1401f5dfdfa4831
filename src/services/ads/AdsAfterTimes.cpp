// The click counter: from the stored value 0 the clicks store 1, 2, ... showAdAfter, and the next
// one shows an interstitial and stores 0.
#include "services/ads/AdsAfterTimes.h"

#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "platform/AdService.h"

namespace ws {

void AdsAfterTimes::onEnable() {
    Button* button = getComponent<Button>();
    if (!button) {
        log::warn("AdsAfterTimes on \"" + gameObject().name() + "\" has no button to count");
        return;
    }
    Ref<AdsAfterTimes> self(this);
    button->onClick.addListener([self] {
        if (self) self->OnButtonClick();
    });
}

void AdsAfterTimes::onDisable() {
    if (Button* button = getComponent<Button>()) button->onClick.removeAllListeners();
}

void AdsAfterTimes::OnButtonClick() {
    PrefStore& prefs = runtime().prefs();
    counter = prefs.getInt("ShowAdAfter", 1);
    if (counter < showAdAfter) {
        ++counter;
    } else {
        counter = 0;
        if (auto* ads = runtime().service<AdService>()) ads->showInterstitial();
    }
    prefs.setInt("ShowAdAfter", counter);
}

}  // namespace ws
