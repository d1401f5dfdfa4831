// Keeps the screen on for the whole run: aiming through a scope leaves the screen untouched for long
// stretches.
#pragma once

#include "engine/Behaviour.h"

namespace ws {

class NeverSleep : public Behaviour {
public:
    void onWake() override;
};

}  // namespace ws
