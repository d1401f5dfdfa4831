// Resets the scene hand-over keys once per run of the application, so that a route cut short by the
// previous run never leaks into this one.
#pragma once

#include "engine/Behaviour.h"

namespace ws {

class GameLaunchChecker : public Behaviour {
public:
    // Whether this run of the application has reset the keys. Lives as long as the runtime, not the
    // scene: a key would survive the restart it has to notice.
    static bool isFirstLaunched(Runtime& runtime);

    void onWake() override;

private:
    void ResetPrefs();
};

}  // namespace ws
