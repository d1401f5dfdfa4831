// An interstitial placement: when its object shows, on each click of the button beside it, or both.
#pragma once

#include "engine/Behaviour.h"

namespace ws {

class Button;

class ShowInterstitialAd : public Behaviour {
public:
    bool onButtonClick = false;
    bool showOnEnable = false;  // "onEnable" in content
    Ref<Button> _btnComp;       // the button on the same object, found when it wakes

    void onWake() override;
    void onEnable() override;
    void onDisable() override;

    void ShowAd();
};

}  // namespace ws
