// Registration of the tutorial and hints for content files, bindings and scripts.
#include "engine/Registry.h"
#include "state/GameTypes.h"

namespace ws {

void registerTutorialTypes(Registry& /*r*/) {}

}  // namespace ws
