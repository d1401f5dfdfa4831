// Spinning follows the game's clock, so a paused game stands still.
#include "gameplay/world/SceneMotion.h"

#include "engine/Runtime.h"

namespace ws {

void playAnimation::onStart() {
    anim = getComponent<Animator>();
}

void playAnimation::onUpdate() {
    // Asking for the playing state leaves it running; a state the animator moved to is left at once.
    if (anim) anim->play("Rex|Stand1B1");
}

void rotator::onUpdate() {
    transform().rotate(glm::vec3(0.0f, 0.0f, -10.0f * runtime().time().deltaTime()));
}

void RotateObjectC::onUpdate() {
    transform().rotate(glm::vec3(rotateX, rotateY, rotateZ) * runtime().time().deltaTime());
}

}  // namespace ws
