// The minimap marker of a creature: whether it shows on the minimap. Drawing it is the minimap's
// business; the game only switches it.
#pragma once

#include "engine/Behaviour.h"

namespace ws {

class MinimapMarker : public Behaviour {
public:
    bool isActive = true;
};

}  // namespace ws
