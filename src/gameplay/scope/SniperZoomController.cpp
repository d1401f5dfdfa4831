// The scope's zoom slider: set up for the weapon in hand the first time its scope shows, then its
// value is the weapon's zoomed field of view.
#include "gameplay/scope/SniperZoomController.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"

namespace ws {

void SniperZoomController::onWake() {
    if (!Player) Player = getComponent<PlayerController>();
}

void SniperZoomController::onUpdate() {
    const float notches = runtime().input().actionValue(Action::Zoom);
    Slider* slider = zoomer.get();
    const PlayerController* player = Player.get();
    const Weapon* weapon = player ? player->currentWeapon() : nullptr;
    // Only through the scope: unzoomed, the wheel is left alone.
    if (notches == 0.0f || !slider || !slider->interactable || !player->aiming() || !weapon->isSniper) return;
    // The slider's maximum is the deepest zoom: a notch away from the player zooms in.
    slider->setValue(slider->value() + notches * kZoomStep * (slider->maxValue() - slider->minValue()));
    Zoom_UnZoom();
}

void SniperZoomController::Zoom_UnZoom() {
    if (!Player) Player = getComponent<PlayerController>();
    Slider* slider = zoomer.get();
    PlayerController* player = Player.get();
    Weapon* weapon = player ? player->currentWeapon() : nullptr;
    if (!slider || !weapon) return;

    const float fullZoom = fullZoomOf(*weapon);
    if (slider->minValue() != weapon->maxZoomFov) {
        // The slider runs from the unzoomed end down to the deepest zoom, and starts fully zoomed.
        // It is set up silently: a slider bound to this operation would otherwise call it again
        // half-way through.
        slider->setMaxValue(fullZoom, false);
        slider->setMinValue(weapon->maxZoomFov, false);
        slider->setValueWithoutNotify(slider->maxValue());
    }
    weapon->minZoomFov = slider->value();
}

float SniperZoomController::fullZoomOf(Weapon& weapon) {
    std::erase_if(fullZoom_, [](const auto& entry) { return entry.first.empty(); });
    for (const auto& [known, fov] : fullZoom_)
        if (known.get() == &weapon) return fov;
    fullZoom_.emplace_back(Ref<Weapon>(&weapon), weapon.minZoomFov);
    return weapon.minZoomFov;
}

}  // namespace ws
