// Moving along the waypoints: the frame's whole step is spent, across as many waypoints as it
// reaches, so the speed holds whatever the frame rate.
#include "platform/PathFollower.h"

#include <glm/geometric.hpp>

#include "engine/Runtime.h"

namespace ws {

void PathFollower::onStart() {
    if (moveOnStart) startMoving();
}

void PathFollower::startMoving() {
    if (finished()) target_ = 0;
    moving_ = true;
}

void PathFollower::onUpdate() {
    if (!moving_) return;
    Transform& t = transform();
    float left = speed * gameTime(*this).deltaTime();
    // One pass over the points at most per frame: a looped path whose points all stand in one place
    // must not spin here forever.
    for (size_t visited = 0; left > 0.0f && visited <= waypoints.size(); ++visited) {
        if (finished()) {
            if (!loop || waypoints.empty()) {
                moving_ = false;
                return;
            }
            target_ = 0;
        }
        SceneObject* point = waypoints[static_cast<size_t>(target_)].get();
        if (!point) {
            ++target_;
            continue;
        }
        glm::vec3 goal = point->transform().position();
        glm::vec3 here = t.position();
        float distance = glm::length(goal - here);
        if (faceTravel) t.lookAt(goal);
        if (distance > left) {
            t.setPosition(here + (goal - here) * (left / distance));
            return;
        }
        t.setPosition(goal);
        left -= distance;
        ++target_;
    }
    if (finished() && !loop) moving_ = false;
}

}  // namespace ws
