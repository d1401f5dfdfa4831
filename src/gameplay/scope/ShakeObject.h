// A short, decaying shake of an object's orientation, started from the scene (a control or an
// animation event).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Behaviour.h"

namespace ws {

class ShakeObject : public Behaviour {
public:
    glm::vec3 originPosition{0.0f};  // where the shake started; kept for reference
    glm::quat originRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float ShakeDuration = 5.0f;    // the longest shake, in seconds of game time
    float shake_decay = 0.002f;    // intensity lost each frame
    float shake_intensity = 0.3f;  // intensity a shake starts with
    bool StartShake = false;
    float temp_shake_intensity = 0.0f;
    float currentTime = 0.0f;

    void onUpdate() override;

    void Shake();
};

}  // namespace ws
