// Fire that spreads: a burnable thing (tagged "CanBurn") that meets this trigger catches fire.
#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Content.h"

namespace ws {

class burnObjects : public Behaviour {
public:
    std::shared_ptr<Template> firePrefab;  // the fire effect

    void onTriggerEnter(Collider& other) override;
};

}  // namespace ws
