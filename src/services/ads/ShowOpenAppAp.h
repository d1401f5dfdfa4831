// The app-open placement: an advertisement whenever the game goes to the background. It lives from
// start-up to the end of the run, across scenes.
#pragma once

#include "engine/Behaviour.h"

namespace ws {

class ShowOpenAppAp : public Behaviour {
public:
    void onWake() override;
    void onApplicationPause(bool paused) override;
};

}  // namespace ws
