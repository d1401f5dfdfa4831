// A shootable object in a mission's level: an ordinary target that falls over, counts, pays its
// points and comes back; a human whose killing fails the mission; or a cage that drops when shot.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "kit/GameLink.h"

namespace ws {

class Animator;
class QuestManager;
class Registry;

class TargetObject : public Behaviour, public ShootableTarget {
public:
    float hitPoints = 150.0f;
    Ref<SceneObject> myTransform;  // the body: rigid body, box colliders, mesh renderer, sound
    bool isHit = false;            // brought down (a cage: dropped)
    Ref<Animator> anim;
    float resetTime = 0.0f;  // seconds hidden before coming back
    int PointsGain = 50;
    float orgHitPoints = 0.0f;
    bool isDown = false;  // the fall has reached ChangeAngleTo
    float ChangeAngleTo = 270.0f;
    bool IsHuman = false;
    Ref<QuestManager> QM;
    bool IsCage = false;

    void onStart() override;
    // The fall over, frame by frame.
    void onUpdate() override;

    void ApplyDamage(float damage) override;
    bool isHuman() const override { return IsHuman; }
    Animator* targetAnimator() const override;

    Sequence ShotInfo();
    Sequence Killed_Human();
    Sequence CageDrop();
    Sequence ResetTarget();

    // How close the tilt must come to ChangeAngleTo to count as fallen, in degrees.
    static constexpr float kFallArrival = 0.5f;

private:
    friend void registerTargetTypes(Registry& r);

    void bringDown();
    void dropCage();
    void arrive();
    SceneObject& body() const;

    // The fall keeps its own tilt: read back from the orientation, the x angle cannot pass the
    // pole of the angle conversion (270 and 90), so a fall toward it would never quite arrive.
    bool falling_ = false;
    float fallX_ = 0.0f;
    float fallY_ = 0.0f;
    float fallZ_ = 0.0f;
};

}  // namespace ws
