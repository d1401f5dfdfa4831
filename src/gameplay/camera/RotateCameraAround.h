// An orbit: circles a camera around a point or an object, looking at it. The menu scenes turn their
// camera with it, and the bullet camera circles its victim with one.
#pragma once

#include <glm/glm.hpp>

#include "engine/Behaviour.h"

namespace ws {

class RotateCameraAround : public Behaviour {
public:
    Ref<SceneObject> cam;           // the camera's object; the main camera's when unset at start
    Ref<SceneObject> ObjectLookAt;  // the orbit target
    glm::vec3 lookPos{0.0f};
    bool usePos = false;  // orbit lookPos instead of ObjectLookAt
    float speed = 10.0f;  // degrees per second of game time

    void onStart() override;
    void onUpdate() override;
};

}  // namespace ws
