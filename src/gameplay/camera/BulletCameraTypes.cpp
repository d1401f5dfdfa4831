// Registration of the bullet camera for content files, bindings and scripts.
#include "engine/Registry.h"
#include "state/GameTypes.h"

namespace ws {

void registerBulletCameraTypes(Registry& /*r*/) {}

}  // namespace ws
