// How the first-person kit reaches the game: a few small interfaces that the game's classes
// implement. The kit never includes a game folder; it finds these on scene objects (with
// getComponent<T>, which sees interfaces too) or, for the mission, through MissionLink::current(runtime).
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Runtime.h"
#include "engine/Sequence.h"

namespace ws {

class Animator;
class Transform;

// The mission controller, as the kit needs it.
class MissionLink {
public:
    virtual ~MissionLink() = default;
    // The death sequence; the kit runs it on the player's own object.
    virtual Sequence PlayerDie() = 0;
    // The hit message for a body-part hit ("Head Shot"); run on the body part's own object.
    virtual Sequence HitInfo(std::string pos) = 0;
    // Kills counted so far and kills the mission needs: the bullet camera's last-kill test.
    virtual int killsCounted() const = 0;
    virtual int killsRequired() const = 0;

    // The runtime's mission controller, or null when there is none (or it was destroyed).
    static MissionLink* current(Runtime& runtime) { return runtime.instances().get<MissionLink>(); }
    // Called by the mission controller when it wakes.
    static void setCurrent(Behaviour& owner, MissionLink& link) {
        owner.runtime().instances().set<MissionLink>(&owner, &link);
    }
};

// A shootable target (knock-down boards, humans, cages).
class ShootableTarget {
public:
    virtual ~ShootableTarget() = default;
    virtual void ApplyDamage(float damage) = 0;
    virtual bool isHuman() const = 0;
    // The target's animation: the bullet camera freezes it, and a frozen one takes the projectile.
    virtual Animator* targetAnimator() const = 0;
};

// Told once when the creature it sits on (or under) dies.
class DeathListener {
public:
    virtual ~DeathListener() = default;
    virtual void OnDie() = 0;
};

// The bullet camera of a weapon.
class BulletCamera {
public:
    virtual ~BulletCamera() = default;
    virtual void StartBulletCam(float Damage, Transform* HitObj, glm::vec3 hitPoint) = 0;
    virtual void EndFollowCam(Transform* Obj, bool withEnemy) = 0;
    // The close view's distance; targets are met from further away.
    virtual void setTooCloseDistance(float distance) = 0;
};

// The scope of a sniper weapon, zoomed while its overlay shows.
class ScopeZoom {
public:
    virtual ~ScopeZoom() = default;
    virtual void Zoom_UnZoom() = 0;
};

}  // namespace ws
