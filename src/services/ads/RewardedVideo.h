// The game's rule for rewarded advertisements: the reward is granted as soon as one is ready, then
// the advertisement is shown, with no completion handler. A rewarded video comes first, else a
// rewarded interstitial.
#pragma once

#include <functional>

namespace ws {

class Runtime;

// Grants and shows; returns false (granting nothing) when no advertisement is ready or the
// advertising service is missing.
bool showRewardedAd(Runtime& runtime, const std::function<void()>& grant);

}  // namespace ws
