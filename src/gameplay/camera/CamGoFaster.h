// The bullet camera rig's clock: the rig's animation clips call these through their events to slow
// the flight down step by step, and to rush it at the end.
#pragma once

#include <vector>

#include "engine/Behaviour.h"

namespace ws {

class CamGoFaster : public Behaviour {
public:
    int c_time = -1;  // the last step taken; -1 before the first
    std::vector<float> BulletTime{0.1f, 0.05f, 0.02f, 0.075f, 1.25f};

    // The flight rushes in at a little above normal speed.
    void GoFasterNow();
    // The next step of BulletTime; past the last one the time scale stays as it is.
    void setTime();
    // The next setTime starts the table again.
    void EndTime();
};

}  // namespace ws
