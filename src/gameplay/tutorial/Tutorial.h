// The first-run tutorial on the mission controller's tutorial panel.
#pragma once

#include "engine/Behaviour.h"

namespace ws {

class Tutorial : public Behaviour {
public:
    void TutoialEnd();
};

}  // namespace ws
