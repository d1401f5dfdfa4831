// The sniper scope's zoom: an on-screen slider, shown with the scope overlay, whose value is the field
// of view the scope uses while zoomed in. The mouse wheel (the Zoom action) moves the slider too, as
// the pointer looks around while the scope shows and cannot drag it.
#pragma once

#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "kit/GameLink.h"

namespace ws {

class PlayerController;
class Slider;
class Weapon;

class SniperZoomController : public Behaviour, public ScopeZoom {
public:
    Ref<Slider> zoomer;
    Ref<PlayerController> Player;  // the player whose current weapon is zoomed; own component when unset

    static constexpr float kZoomStep = 0.1f;  // of the slider's range, per notch of the wheel

    void onWake() override;
    void onUpdate() override;

    // The kit calls this each time it shows the scope overlay; the slider may call it as it moves.
    void Zoom_UnZoom() override;

private:
    float fullZoomOf(Weapon& weapon);

    // Each weapon's deepest zoom as it was before the slider first drove it. The slider writes the
    // weapon's zoom in place, so without this a gun set up a second time (after switching to another
    // scope and back) would lose every zoom deeper than the player's last choice.
    std::vector<std::pair<Ref<Weapon>, float>> fullZoom_;
};

}  // namespace ws
