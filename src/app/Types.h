// Every component type the executable knows: the runtime's models, the platform's components, the
// kit's, the game's and the demonstration's.
#pragma once

#include <memory>

namespace ws {

class Registry;
class Runtime;

// A registry filled with every type, for one runtime (or one check of the content). Each call makes
// a new one; it is read-only once made, so the tables that content bindings point into stay put.
std::shared_ptr<const Registry> makeGameTypes();

// Installs into a new runtime what the game needs beside its types: the platform's local services
// and the game's hooks into them (the enemy health read-out behind each aim highlight).
void installGame(Runtime& runtime);

}  // namespace ws
