// The rig's time-scale steps.
#include "gameplay/camera/CamGoFaster.h"

#include "engine/Runtime.h"

namespace ws {

// Sets the global time scale, either directly or from BulletTime, with c_time carrying the place
// in the table between calls.
void CamGoFaster::GoFasterNow() {
    runtime().time().setTimeScale(1.2f);
}

void CamGoFaster::setTime() {
    ++c_time;
    if (c_time >= 0 && c_time < static_cast<int>(BulletTime.size()))
        runtime().time().setTimeScale(BulletTime[static_cast<size_t>(c_time)]);
}

void CamGoFaster::EndTime() {
    c_time = -1;
}

}  // namespace ws
