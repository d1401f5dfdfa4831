// Arming the climb trigger.
#include "gameplay/world/EdgeClimbTriggerActivate.h"

namespace ws {

void EdgeClimbTriggerActivate::onTriggerEnter(Collider& /*other*/) {
    if (triggerToActivate) triggerToActivate->setEnabled(true);
}

}  // namespace ws
