// The once-per-run reset of the hand-over keys.
#include "menus/startup/GameLaunchChecker.h"

#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Runtime.h"
#include "state/HandOverKeys.h"

namespace ws {

namespace {

// The runtime's note that the keys were reset in this run.
struct LaunchNoticed {};

}  // namespace

bool GameLaunchChecker::isFirstLaunched(Runtime& runtime) {
    return runtime.service<LaunchNoticed>() != nullptr;
}

void GameLaunchChecker::onWake() {
    scene().keepAcrossLoads(&gameObject());
    if (isFirstLaunched(runtime())) return;
    ResetPrefs();
    runtime().provide(std::make_shared<LaunchNoticed>());
}

void GameLaunchChecker::ResetPrefs() {
    PrefStore& prefs = runtime().prefs();
    keys::S_Name.write(prefs, 0);
    keys::G_Type.write(prefs, 0);
    keys::G_Lvl.write(prefs, 0);
    keys::GameType.write(prefs, 0);
    keys::FromGame.write(prefs, 0);
    log::info("Resetting Values");
}

}  // namespace ws
