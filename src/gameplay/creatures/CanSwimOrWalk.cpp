// Swimming and walking by "Water" trigger volumes.
#include "gameplay/creatures/CanSwimOrWalk.h"

#include "engine/Animation.h"
#include "engine/Physics.h"
#include "kit/CreatureAI.h"

namespace ws {

namespace {

bool isWater(const Collider& volume) {
    return volume.gameObject().compareTag("Water");
}

}  // namespace

void CanSwimOrWalk::onStart() {
    if (!AnimatorComponent) AnimatorComponent = getComponent<Animator>();
    if (!MainModel)
        if (SceneObject* parent = gameObject().parent()) MainModel = parent;
    if (!agent && MainModel) agent = MainModel->getComponent<CreatureAI>();
    checkOnStart = true;
}

void CanSwimOrWalk::onTriggerEnter(Collider& other) {
    if (isWater(other) && !isSwimming) SwitchBetweenSwimming(true);
}

void CanSwimOrWalk::onTriggerStay(Collider& other) {
    if (!checkOnStart) return;
    SwitchBetweenSwimming(isWater(other));
    checkOnStart = false;
}

void CanSwimOrWalk::onTriggerExit(Collider& other) {
    if (isWater(other) && isSwimming) SwitchBetweenSwimming(false);
}

void CanSwimOrWalk::SwitchBetweenSwimming(bool Swim) {
    if (Swim == isSwimming) return;
    std::shared_ptr<AnimatorController> controller = Swim ? SwimmingAnimator : GroundAnimator;
    if (AnimatorComponent) AnimatorComponent->setController(std::move(controller));
    isSwimming = Swim;
    // The body's capsule leaves the world while it moves, so that it comes back at its new height and
    // meets afresh the volumes it stands in: leaving one water while inside another swims again.
    auto* capsule = getComponent<CapsuleCollider>();
    if (capsule) capsule->setEnabled(false);
    setBaseOffset(Swim ? SwimmingNavOffSet : GroundNavOffSet);
    if (capsule) capsule->setEnabled(true);
}

void CanSwimOrWalk::setBaseOffset(float offset) {
    if (!offsetKnown_) {
        baseOffset_ = GroundNavOffSet;
        offsetKnown_ = true;
    }
    transform().setPosition(transform().position() + glm::vec3(0.0f, offset - baseOffset_, 0.0f));
    baseOffset_ = offset;
}

}  // namespace ws
