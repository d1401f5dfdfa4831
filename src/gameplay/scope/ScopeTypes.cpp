// Registration of scope, night vision and gun readiness for content files, bindings and scripts.
#include "engine/Registry.h"
#include "state/GameTypes.h"

namespace ws {

void registerScopeTypes(Registry& /*r*/) {}

}  // namespace ws
