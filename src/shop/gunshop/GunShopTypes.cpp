// Registration of this subsystem's component types for content files.
#include "engine/Registry.h"
#include "state/GameTypes.h"

namespace ws {

void registerGunShopTypes(Registry& /*r*/) {}

}  // namespace ws
