// The registration tables of the platform's components.
#include "platform/PlatformTypes.h"

#include "engine/Registry.h"
#include "platform/AimHighlight.h"
#include "platform/CameraImageFilter.h"
#include "platform/MinimapMarker.h"
#include "platform/PathFollower.h"

namespace ws {

// Binds the names used in content to members of four component classes, each with a short
// description where one is given. Plain data is exposed as fields, while state that must change
// through a method is exposed as a property with a getter and a setter.
void registerPlatformTypes(Registry& r) {
    r.component<PathFollower>("PathFollower")
        .field("waypoints", &PathFollower::waypoints,
               "the points of the path, in order; gone ones are passed over")
        .field("speed", &PathFollower::speed, "units a second of game time")
        .field("loop", &PathFollower::loop, "after the last waypoint, head for the first again")
        .field("faceTravel", &PathFollower::faceTravel, "turn the object to look where it goes")
        .field("moveOnStart", &PathFollower::moveOnStart, "whether it sets off when the scene starts")
        .property<bool>(
            "moving", [](const PathFollower& p) { return p.moving(); },
            [](PathFollower& p, bool on) { on ? p.startMoving() : p.stopMoving(); },
            "whether it is moving now")
        .op("startMoving", &PathFollower::startMoving)
        .op("stopMoving", &PathFollower::stopMoving);

    r.component<MinimapMarker>("MinimapMarker")
        .field("isActive", &MinimapMarker::isActive, "whether the marker shows on the minimap");

    // Setting highlighted to its present value does nothing, and a change also calls showHealth.
    // The showHealth operation alone runs the callback and leaves highlighted as it was.
    r.component<AimHighlight>("AimHighlight")
        .property<bool>(
            "highlighted", [](const AimHighlight& h) { return h.highlighted(); },
            [](AimHighlight& h, bool on) { h.setHighlighted(on); }, "whether the highlight is showing now")
        .op("showHealth", &AimHighlight::showHealth)
        .op("ondeath", &AimHighlight::ondeath);

    // The draw list compares this name exactly with "NightVision"; with another name, night vision
    // stays off.
    r.component<CameraImageFilter>("CameraImageFilter")
        .field("filterName", &CameraImageFilter::filterName,
               "the image filter applied to the camera's picture (night vision)");
}

}  // namespace ws
