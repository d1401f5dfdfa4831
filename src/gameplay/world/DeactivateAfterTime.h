// Switches its own object off a while after it starts (a muzzle smoke, a notice), or after a
// button asks for it.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Sequence.h"

namespace ws {

class DeactivateAfterTime : public Behaviour {
public:
    float DeactiveTime = 5.0f;  // seconds of game time
    bool useBtn = false;        // wait for DisableGO() instead of starting on its own

    void onStart() override;

    // For a button: starts the wait.
    void DisableGO();
    Sequence DisableNow();
};

}  // namespace ws
