// Registration of every layer's component types into the global registry.
#include "app/Types.h"

#include "app/Demo.h"
#include "engine/ModelTypes.h"
#include "engine/PhysicsTypes.h"
#include "engine/Registry.h"
#include "kit/KitTypes.h"
#include "platform/PlatformTypes.h"
#include "state/GameTypes.h"

namespace ws {

void registerAllTypes() {
    static const bool registered = [] {
        Registry& r = Registry::global();
        registerModelTypes(r);
        registerPhysicsTypes(r);
        registerPlatformTypes(r);
        registerKitTypes(r);
        registerGameTypes(r);
        registerDemoTypes(r);
        return true;
    }();
    (void)registered;
}

}  // namespace ws
