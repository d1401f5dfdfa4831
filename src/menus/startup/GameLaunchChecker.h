// Resets the scene hand-over keys once per run of the application, so that a route cut short by the
// previous run never leaks into this one.
#pragma once

#include "engine/Behaviour.h"

namespace ws {

class GameLaunchChecker : public Behaviour {
public:
    // Lives as long as the process: a key would survive the restart it has to notice.
    static inline bool isFirstLaunched = false;

    void onWake() override;

    // Only for tests, which play several application runs in one process.
    static void forgetLaunchForTests() { isFirstLaunched = false; }

private:
    void ResetPrefs();
};

}  // namespace ws
