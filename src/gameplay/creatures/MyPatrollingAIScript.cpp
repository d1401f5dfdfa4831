// The wanderer's steps. It walks through its character controller when it has one, else by moving
// its rigid body; a creature with neither stands where it was placed but still turns and animates.
#include "gameplay/creatures/MyPatrollingAIScript.h"

#include "engine/Animation.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "kit/CreatureAI.h"

namespace ws {

void MyPatrollingAIScript::onStart() {
    if (!mainModel) mainModel = &gameObject();
    if (!anim)
        if (auto* ai = mainModel->getComponent<CreatureAI>()) anim = ai->animator.get();
}

void MyPatrollingAIScript::onUpdate() {
    if (!anim) return;
    if (freeze) {
        setAnimState(0);
        wait = 0.0f;
        state = 0;
        return;
    }
    const float dt = gameTime(*this).deltaTime();
    if (state == 1) walk(dt);
    if (wait >= idleDuration && state == 0) RandomTurning();
    if (wait >= moveDuration && state == 1) {
        setAnimState(0);
        wait = 0.0f;
        state = 0;
    }
    wait += dt;
}

void MyPatrollingAIScript::onCollisionEnter(const Collision& collision) {
    // The ground it walks on is no obstacle.
    if (collision.object && collision.object->layer() == 0 &&
        collision.object->name().find("Terrain") != std::string::npos)
        return;
    RandomTurning();
}

void MyPatrollingAIScript::RandomTurning() {
    const int heading = runtime().random().range(45, 135);
    const glm::vec3 euler = transform().eulerAngles();
    transform().setEulerAngles({euler.x, static_cast<float>(heading), euler.z});
    setAnimState(1);
    wait = 0.0f;
    state = 1;
}

void MyPatrollingAIScript::setAnimState(int value) {
    if (anim) anim->setInteger("AnimState", value);
}

void MyPatrollingAIScript::walk(float dt) {
    const glm::vec3 step = transform().forward() * (speed * dt);
    if (auto* controller = getComponent<CharacterController>())
        controller->move(step);
    else if (getComponent<Rigidbody>())
        transform().setPosition(transform().position() + step);
}

}  // namespace ws
