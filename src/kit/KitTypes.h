// The kit's components as content files name them, with their fields and operations.
#pragma once

namespace ws {

class Registry;

void registerKitTypes(Registry& registry);

}  // namespace ws
