// Banner and medium-rectangle placements: each follows the active state of the object that carries
// it, asking for its configured positions when the carrier shows and hiding when it goes.
#pragma once

#include "engine/Behaviour.h"

namespace ws {

// The part the three placements share: hide on disable, and on destroy unless already hidden.
class CarriedAdPlacement : public Behaviour {
public:
    void onDisable() override;
    void onDestroy() override;

protected:
    virtual void hide() = 0;
    void shown() { hidden_ = false; }

private:
    bool hidden_ = true;
};

class ShowBannerAd : public CarriedAdPlacement {
public:
    bool showOnEnable = true;  // "onEnable" in content
    bool bannerTop = false;
    bool bannerTopRight = false;
    bool bannerTopLeft = false;

    void onEnable() override;

private:
    void ShowAd();
    void hide() override;
};

class ShowAdaptiveBannerAd : public CarriedAdPlacement {
public:
    static constexpr double kDelay = 0.25;  // seconds of game time after the carrier shows

    bool showOnEnable = true;  // "onEnable" in content
    bool adaptiveTop = false;
    bool adaptiveTopRight = false;
    bool adaptiveTopLeft = false;
    bool adaptiveBottom = false;
    bool adaptiveBottomRight = false;
    bool adaptiveBottomLeft = false;

    void onEnable() override;
    void onDisable() override;

private:
    void ShowAd();
    void hide() override;
    int enables_ = 0;  // a delayed show belongs to the enable that scheduled it
};

class ShowMRecAd : public CarriedAdPlacement {
public:
    bool showOnEnable = true;  // "onEnable" in content
    bool MrecBottonLeft = false;
    bool MrecBottonRight = false;
    bool MrecTopLeft = false;
    bool MrecTopRight = false;

    void onEnable() override;

private:
    void ShowAd();
    void hide() override;
};

}  // namespace ws
