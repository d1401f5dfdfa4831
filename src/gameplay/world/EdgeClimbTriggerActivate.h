// A collider that arms another: anything entering this trigger enables `triggerToActivate` (the
// climb trigger at the top of an edge).
#pragma once

#include "engine/Behaviour.h"
#include "engine/Physics.h"

namespace ws {

class EdgeClimbTriggerActivate : public Behaviour {
public:
    Ref<Collider> triggerToActivate;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace ws
