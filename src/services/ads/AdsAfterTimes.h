// An interstitial after a number of clicks. Every such button of every scene counts on the one
// stored counter "ShowAdAfter", each against its own threshold.
#pragma once

#include "engine/Behaviour.h"

namespace ws {

class AdsAfterTimes : public Behaviour {
public:
    int showAdAfter = 0;  // clicks counted before an interstitial
    int counter = 0;      // the stored counter as last read

    void onEnable() override;
    void onDisable() override;

private:
    void OnButtonClick();
};

}  // namespace ws
