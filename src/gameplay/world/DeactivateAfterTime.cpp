// The wait is in game time, so a paused game (time scale 0) keeps the object showing.
#include "gameplay/world/DeactivateAfterTime.h"

#include "engine/SceneObject.h"

namespace ws {

void DeactivateAfterTime::onStart() {
    if (!useBtn) startSequence(DisableNow());
}

void DeactivateAfterTime::DisableGO() {
    startSequence(DisableNow());
}

Sequence DeactivateAfterTime::DisableNow() {
    co_await wait(DeactiveTime);
    gameObject().setActive(false);
}

}  // namespace ws
