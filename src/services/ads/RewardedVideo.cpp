// Rewarded advertisements: grant first, then show.
#include "services/ads/RewardedVideo.h"

#include "engine/Runtime.h"
#include "platform/AdService.h"

namespace ws {

// The first ready format ends the call, so grant runs at most once. True means an advertisement
// was asked for, not that it was watched to the end.
bool showRewardedAd(Runtime& runtime, const std::function<void()>& grant) {
    AdService* ads = runtime.service<AdService>();
    if (!ads) return false;
    if (ads->isRewardedReady()) {
        grant();
        ads->showRewarded();
        return true;
    }
    if (ads->isRewardedInterstitialReady()) {
        grant();
        ads->showRewardedInterstitial();
        return true;
    }
    return false;
}

}  // namespace ws
