// The game's registration, subsystem by subsystem.
#include "state/GameTypes.h"

namespace ws {

// Passes the one registry it is given through each subsystem's registration function in turn; a
// new subsystem's types reach the registry by this route once its function is called here too.
void registerGameTypes(Registry& r) {
    registerStartupTypes(r);
    registerMainMenuTypes(r);
    registerLevelSelectionTypes(r);
    registerAvatarTypes(r);
    registerGunShopTypes(r);
    registerDailyRewardTypes(r);
    registerAdPlacementTypes(r);
    registerReminderTypes(r);
    registerAnalyticsTypes(r);
    registerMissionTypes(r);
    registerTargetTypes(r);
    registerBulletCameraTypes(r);
    registerScopeTypes(r);
    registerCreatureTypes(r);
    registerWorldTypes(r);
    registerTutorialTypes(r);
}

}  // namespace ws
