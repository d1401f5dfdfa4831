// How the mission reaches the gameplay above it: a few small interfaces that gameplay's classes
// implement. The mission never includes a gameplay folder; it finds these on scene objects with
// getComponent<T>, which sees interfaces too.
#pragma once

namespace ws {

class Image;
class SceneObject;

// The timed wake-up of a level's creatures, held off until the mission starts.
class EnemyActivation {
public:
    virtual ~EnemyActivation() = default;
    virtual void setActivation(bool on) = 0;
};

// A gun prepared for the mission: its skin and its numbers for the gun's level.
class GunReadying {
public:
    virtual ~GunReadying() = default;
    virtual void ReadyGunNow(int GunNo) = 0;
};

// A creature's floating health bar, as the enemy health read-out copies it and a death hides it.
class HealthBarView {
public:
    virtual ~HealthBarView() = default;
    virtual SceneObject* barObject() const = 0;  // the bar's root; its first child's text names the creature
    virtual Image* barFill() const = 0;          // fill 0..1: the health fraction
};

// The tutorial, which the practice deer's death ends.
class TutorialEnding {
public:
    virtual ~TutorialEnding() = default;
    virtual void TutoialEnd() = 0;
};

}  // namespace ws
