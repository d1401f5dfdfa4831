// The orbit: each frame the camera faces its centre, then turns about the world's vertical axis
// through it by the frame's share of the speed.
#include "gameplay/camera/RotateCameraAround.h"

#include "engine/Render.h"
#include "engine/Runtime.h"

namespace ws {

void RotateCameraAround::onStart() {
    if (cam) return;
    if (Camera* main = Camera::main(scene())) cam = &main->gameObject();
}

void RotateCameraAround::onUpdate() {
    if (!cam) return;
    glm::vec3 centre;
    if (usePos)
        centre = lookPos;
    else if (ObjectLookAt)
        centre = ObjectLookAt->transform().position();
    else
        return;
    Transform& t = cam->transform();
    t.lookAt(centre);
    t.rotateAround(centre, glm::vec3(0.0f, 1.0f, 0.0f), speed * runtime().time().deltaTime());
}

}  // namespace ws
