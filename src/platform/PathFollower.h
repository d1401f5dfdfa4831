// The waypoint path follower: moves its object from waypoint to waypoint at a steady speed in game
// time, so a ride mission's vehicle carries the player along its path. It waits until started
// unless told to move from the start.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace ws {

class PathFollower : public Behaviour {
public:
    std::vector<Ref<SceneObject>> waypoints;  // in order; gone ones are passed over
    float speed = 5.0f;                       // units per second of game time
    bool loop = false;                        // after the last waypoint, head for the first again
    bool faceTravel = true;                   // turn the object to look where it goes
    bool moveOnStart = false;

    void onStart() override;
    void onUpdate() override;

    // From where the object stands towards the waypoint it was heading for (the first at first).
    void startMoving();
    void stopMoving() { moving_ = false; }
    bool moving() const { return moving_; }
    // The waypoint it heads for next; the end of the path is waypoints.size().
    int targetIndex() const { return target_; }
    bool finished() const { return target_ >= static_cast<int>(waypoints.size()); }

private:
    bool moving_ = false;
    int target_ = 0;
};

}  // namespace ws
