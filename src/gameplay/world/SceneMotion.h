// The small scene animations: a model held in its idle animation, and steady spinning (fans,
// wheels, pick-ups).
#pragma once

#include "engine/Animation.h"
#include "engine/Behaviour.h"

namespace ws {

// Keeps its animator in the standing idle "Rex|Stand1B1", whatever else the animator would do.
class playAnimation : public Behaviour {
public:
    Ref<Animator> anim;  // its own animator, taken when it starts

    void onStart() override;
    void onUpdate() override;
};

// Turns about its own z axis at 10 degrees a second of game time, towards negative angles.
class rotator : public Behaviour {
public:
    void onUpdate() override;
};

// Turns in its own axes by these degrees a second of game time.
class RotateObjectC : public Behaviour {
public:
    float rotateX = 0.0f;
    float rotateY = 5.0f;
    float rotateZ = 0.0f;

    void onUpdate() override;
};

}  // namespace ws
