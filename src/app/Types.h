// Every component type the executable knows, registered once: the runtime's models, the platform's
// components, the kit's, the game's and the demonstration's.
#pragma once

namespace ws {

// Safe to call any number of times: the types are registered on the first call only, so the tables
// that content bindings point into stay in place.
void registerAllTypes();

}  // namespace ws
