// How the player likes to look around, from the player's settings: a runtime service that the
// window's settings install. Without it the player looks as the scene sets it up.
#pragma once

namespace ws {

struct LookSettings {
    float sensitivity = 1.0f;  // times the player's own look speed
    bool invertY = false;      // pushing forward looks down
    float fieldOfView = 0.0f;  // the unzoomed view, in degrees; 0 keeps the camera's own
};

}  // namespace ws
