// Menu scenery: a model that turns slowly by itself and that the player turns by dragging with the
// secondary (right) pointer button held.
#pragma once

#include "engine/Behaviour.h"

namespace ws {

class RotateObjectWithSwipe : public Behaviour {
public:
    float horizontalSpeed = 1.0f;
    float verticalSpeed = 1.0f;
    float rotationSpeed = 0.25f;  // degrees per physics step

    void onFixedUpdate() override;
};

}  // namespace ws
