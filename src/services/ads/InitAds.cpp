// The advertising service's one initialisation.
#include "services/ads/InitAds.h"

#include "engine/Runtime.h"
#include "platform/AdService.h"

namespace ws {

void InitAds::onStart() {
    if (auto* ads = runtime().service<AdService>()) ads->initialize();
}

}  // namespace ws
