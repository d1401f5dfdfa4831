// Registration of creature spawning, movement and health bars for content files, bindings and scripts.
#include "engine/Registry.h"
#include "state/GameTypes.h"

namespace ws {

void registerCreatureTypes(Registry& /*r*/) {}

}  // namespace ws
