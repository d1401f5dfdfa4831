// Registration of every layer's component types into one registry.
#include "app/Types.h"

#include "app/Demo.h"
#include "app/SettingsPanel.h"
#include "engine/ModelTypes.h"
#include "engine/PhysicsTypes.h"
#include "engine/Registry.h"
#include "gameplay/GameplayTypes.h"
#include "kit/KitTypes.h"
#include "menus/MenuTypes.h"
#include "mission/EnemyHealthReadout.h"
#include "mission/MissionTypes.h"
#include "platform/Platform.h"
#include "platform/PlatformTypes.h"
#include "services/ServiceTypes.h"
#include "shop/ShopTypes.h"
#include "state/Wallet.h"

namespace ws {

// Fills the registry of component types and prepares a runtime to run the game. makeGameTypes
// passes one writable Registry through the register functions in turn, engine and kit types before
// the game's own, and hands it out only when full. installGame works on the runtime itself and
// shares no state with it here.
std::shared_ptr<const Registry> makeGameTypes() {
    auto r = std::make_shared<Registry>();
    registerModelTypes(*r);
    registerPhysicsTypes(*r);
    registerPlatformTypes(*r);
    registerKitTypes(*r);
    // The game, subsystem by subsystem.
    registerStartupTypes(*r);
    registerMainMenuTypes(*r);
    registerLevelSelectionTypes(*r);
    registerAvatarTypes(*r);
    registerGunShopTypes(*r);
    registerDailyRewardTypes(*r);
    registerAdPlacementTypes(*r);
    registerReminderTypes(*r);
    registerAnalyticsTypes(*r);
    registerMissionTypes(*r);
    registerTargetTypes(*r);
    registerBulletCameraTypes(*r);
    registerScopeTypes(*r);
    registerCreatureTypes(*r);
    registerWorldTypes(*r);
    registerTutorialTypes(*r);
    registerDemoTypes(*r);
    registerSettingsTypes(*r);
    // The return converts to a pointer to const, so callers can look types up but not add any.
    return r;
}

void installGame(Runtime& runtime) {
    walletOf(runtime);  // the coins are read at start-up, as every other save
    installPlatform(runtime);
    // Runs after installPlatform because it hooks into the services installed there.
    installEnemyHealthReadout(runtime);
}

}  // namespace ws
