// One app-open request per pause; resuming asks for nothing.
#include "services/ads/ShowOpenAppAp.h"

#include "engine/Runtime.h"
#include "platform/AdService.h"

namespace ws {

void ShowOpenAppAp::onWake() {
    scene().keepAcrossLoads(&gameObject());
}

void ShowOpenAppAp::onApplicationPause(bool paused) {
    if (!paused) return;
    if (auto* ads = runtime().service<AdService>()) ads->showAppOpen();
}

}  // namespace ws
