// The registration tables of the platform's components.
#include "platform/PlatformTypes.h"

#include "engine/Registry.h"
#include "platform/AimHighlight.h"
#include "platform/CameraImageFilter.h"
#include "platform/MinimapMarker.h"
#include "platform/PathFollower.h"

namespace ws {

void registerPlatformTypes(Registry& r) {
    r.component<PathFollower>("PathFollower")
        .field("waypoints", &PathFollower::waypoints)
        .field("speed", &PathFollower::speed)
        .field("loop", &PathFollower::loop)
        .field("faceTravel", &PathFollower::faceTravel)
        .field("moveOnStart", &PathFollower::moveOnStart)
        .property<bool>(
            "moving", [](const PathFollower& p) { return p.moving(); },
            [](PathFollower& p, bool on) { on ? p.startMoving() : p.stopMoving(); })
        .op("startMoving", &PathFollower::startMoving)
        .op("stopMoving", &PathFollower::stopMoving);

    r.component<MinimapMarker>("MinimapMarker").field("isActive", &MinimapMarker::isActive);

    r.component<AimHighlight>("AimHighlight")
        .property<bool>(
            "highlighted", [](const AimHighlight& h) { return h.highlighted(); },
            [](AimHighlight& h, bool on) { h.setHighlighted(on); })
        .op("showHealth", &AimHighlight::showHealth)
        .op("ondeath", &AimHighlight::ondeath);

    r.component<CameraImageFilter>("CameraImageFilter").field("filterName", &CameraImageFilter::filterName);
}

}  // namespace ws
