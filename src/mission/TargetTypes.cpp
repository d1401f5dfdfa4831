// Registration of targets and kill adjudication for content files, bindings and scripts.
#include "engine/Registry.h"
#include "state/GameTypes.h"

namespace ws {

void registerTargetTypes(Registry& /*r*/) {}

}  // namespace ws
