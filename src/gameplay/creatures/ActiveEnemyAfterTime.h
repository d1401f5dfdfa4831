// Wakes the creatures that stand inactive in a mission's level, one after another at a fixed interval.
#pragma once

#include "engine/Behaviour.h"

namespace ws {

class ActiveEnemyAfterTime : public Behaviour {
public:
};

}  // namespace ws
