// A health bar: floating over a creature and facing the camera, or the player's own.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Ui.h"

namespace ws {

class HealthBar1 : public Behaviour {
public:
    Ref<SceneObject> Health_GO;  // the bar's root; its first child's text names the creature
    Ref<Image> _healthSlider;    // fill 0..1: the health fraction
};

}  // namespace ws
