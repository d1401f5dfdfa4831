// Registration of the runtime's own component types (widgets, animators, audio, cameras and
// renderers) and of the asset kinds they use.
#pragma once

namespace ws {

class Registry;

void registerModelTypes(Registry& r);

}  // namespace ws
