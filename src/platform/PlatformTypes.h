// The platform's components as content files name them: PathFollower, MinimapMarker, AimHighlight
// and CameraImageFilter, with their fields and operations.
#pragma once

namespace ws {

class Registry;

void registerPlatformTypes(Registry& registry);

}  // namespace ws
