// An amphibious creature's switch between walking and swimming: on entering or leaving water it
// swaps its animator controller and rides higher or lower above the ground its AI walks on.
#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace ws {

class Animator;
class AnimatorController;
class CreatureAI;

// Sits on the creature's body, a child of its model object. The creature's AI keeps the model object
// on the ground, so the body carries the agent's base offset: placed in the scene for
// GroundNavOffSet, it sinks or rises by the difference when the offset changes.
class CanSwimOrWalk : public Behaviour {
public:
    Ref<SceneObject> MainModel;       // the creature's model, carrying its AI; the parent when empty
    Ref<Animator> AnimatorComponent;  // this object's animator when empty
    std::shared_ptr<AnimatorController> SwimmingAnimator;
    std::shared_ptr<AnimatorController> GroundAnimator;
    bool isSwimming = false;
    float SwimmingNavOffSet = 0.0f;
    float GroundNavOffSet = 1.0f;
    bool checkOnStart = false;  // the first trigger-stay report after start decides the mode
    Ref<CreatureAI> agent;      // MainModel's AI, which moves the creature

    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void SwitchBetweenSwimming(bool Swim);

    // The base offset the body rides at now.
    float baseOffset() const { return offsetKnown_ ? baseOffset_ : GroundNavOffSet; }

private:
    void setBaseOffset(float offset);

    float baseOffset_ = 0.0f;
    bool offsetKnown_ = false;  // the body still stands as the designer placed it
};

}  // namespace ws
