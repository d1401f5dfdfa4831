// Starts the advertising service; carried by the start-up scene, so it runs once per run.
#pragma once

#include "engine/Behaviour.h"

namespace ws {

class InitAds : public Behaviour {
public:
    void onStart() override;
};

}  // namespace ws
