// Registration of projectiles and world triggers for content files, bindings and scripts.
#include "engine/Registry.h"
#include "state/GameTypes.h"

namespace ws {

void registerWorldTypes(Registry& /*r*/) {}

}  // namespace ws
