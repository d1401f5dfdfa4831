// Registration of every layer's component types into one registry.
#include "app/Types.h"

#include "app/Demo.h"
#include "engine/ModelTypes.h"
#include "engine/PhysicsTypes.h"
#include "engine/Registry.h"
#include "kit/KitTypes.h"
#include "mission/EnemyHealthReadout.h"
#include "platform/Platform.h"
#include "platform/PlatformTypes.h"
#include "state/GameTypes.h"

namespace ws {

std::shared_ptr<const Registry> makeGameTypes() {
    auto r = std::make_shared<Registry>();
    registerModelTypes(*r);
    registerPhysicsTypes(*r);
    registerPlatformTypes(*r);
    registerKitTypes(*r);
    registerGameTypes(*r);
    registerDemoTypes(*r);
    return r;
}

void installGame(Runtime& runtime) {
    installPlatform(runtime);
    installEnemyHealthReadout(runtime);
}

}  // namespace ws
