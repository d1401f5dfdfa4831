// A creature's or vehicle's mind: patrols its waypoints, stands watch and turns towards noise, or
// hunts the player and attacks in reach. Prey (faction 2) flee from a gunshot heard nearby,
// predators (faction 3) charge. It walks over the ground, following the terrain's height.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace ws {

class Animator;
class PlayerController;
class TerrainCollider;
class Time;
class Transform;

// Its fields lie in the order a frame reads them: what every walking creature reads, packed into
// the object's first four cache lines (the update walk asks for those ahead of time, and the
// object starts on a line of its own), then what is read when it hears, bites, dies or is looked at.
class alignas(64) CreatureAI : public Behaviour {
public:
    bool huntPlayer = false;
    bool walkOnPatrol = false;
    bool standWatch = true;
    bool followTerrain = true;    // keeps its feet on the ground as it moves
    float walkSpeed = 2.0f;       // units per second on patrol
    float runSpeed = 6.0f;        // hunting, charging, fleeing
    float turnSpeed = 180.0f;     // degrees per second
    float waypointRadius = 1.0f;  // a waypoint counts as reached this close
    float attackRange = 2.5f;
    // Its children, in order, are the waypoints of the patrol; it loops.
    Ref<SceneObject> waypointGroup;

    // What it is doing this frame.
    enum class Mode { Idle, Patrol, Watch, Hunt, Flee, Stopped, Dead };

    void onWake() override;
    void onStart() override;
    void onUpdate() override;

    // stop: the creature halts where it stands until called again without it. Otherwise a speed of
    // 0 or more replaces its own walking and running speeds; below 0 gives them back.
    void setSpeed(float speed, bool stop);
    // A gunshot at that point: prey flee, predators charge, watchers turn to look.
    void hearGunshot(glm::vec3 from);
    // Called by the creature's damage component: the mind stops for good and the death plays.
    void die();

    bool hasWaypointGroup() const { return static_cast<bool>(waypointGroup); }
    Mode mode() const { return mode_; }
    bool charging() const { return charging_; }

private:
    Mode decide();
    // A turn towards a point on the ground, at most as far as turnSpeed allows this frame: the
    // rotation to take and the flat direction it faces, whether it differs from the present
    // rotation, the cosine of the angle still to turn and the distance to the point on the ground.
    struct Turn {
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 ahead{0.0f, 0.0f, 1.0f};
        float cosLeft = 1.0f;
        float distance = 0.0f;
        bool turned = false;
    };
    // Each takes the creature's transform and where it stands, read once a frame.
    void moveTowards(Transform& t, glm::vec3 here, glm::vec3 goal, float speed, float dt);
    void faceTowards(Transform& t, glm::vec3 here, glm::vec3 goal, float dt);
    Turn turnTowards(const Transform& t, glm::vec3 here, glm::vec3 goal, float dt);
    // The flat direction a rotation faces; the last one worked out is kept for the rotation it
    // came from, which is most often the one the creature gave itself the frame before.
    glm::vec3 aheadOf(glm::quat rotation);
    // The number of waypoints, and the position of one of them; waypointAt needs routeCount() to
    // have been asked first in the same frame.
    int routeCount();
    glm::vec3 waypointAt(int index);
    void attack(PlayerController& player);
    void setAnimState(int state);
    PlayerController* player();

    // What a walking creature reads each frame, together.
    const Time* clock_ = nullptr;
    Mode mode_ = Mode::Idle;
    bool stopped_ = false;
    bool charging_ = false;
    bool heardNoise_ = false;
    float speedOverride_ = -1.0f;
    float fleeLeft_ = 0.0f;
    float attackCooldown_ = 0.0f;
    int waypoint_ = 0;
    int animState_ = -1;
    glm::quat facing_{0.0f, 0.0f, 0.0f, 0.0f};  // no rotation yet: the first read works it out
    glm::vec3 ahead_{0.0f, 0.0f, 1.0f};
    // The cosine and sine of the most it may turn in a frame, for the turn and frame time they
    // were worked out for: both stay the same from frame to frame.
    float turnLimit_ = 0.0f;
    float cosLimit_ = 1.0f;
    float sinLimit_ = 0.0f;
    // The patrol's route as last looked at: the group, its number of waypoints and the position of
    // the waypoint walked to. A patroller watches them (Transform::watch) and looks again only when
    // the scene's count of watched changes moved on or the group was replaced, rather than going
    // through the group, its children and the waypoint's pose every frame, a wait on memory at each.
    int routeCount_ = 0;
    const void* routeGroup_ = nullptr;
    std::uint64_t routeSeen_ = ~std::uint64_t{0};
    int goalIndex_ = -1;
    glm::vec3 goal_{0.0f};
    Ref<TerrainCollider> terrain_;
    Ref<PlayerController> player_;

public:
    // Receives "AnimState" (0 standing, 1 walking, 2 running, 3 attacking), the trigger "Attack",
    // and plays deathState (below); found among the creature's children when left empty. Read
    // when its state changes.
    Ref<Animator> animator;
    // Last, away from what the frame reads: these are read when it hears, bites, dies or is looked at.
    // 1: an innocent creature or a vehicle; 2: prey; 3: a predator.
    int faction = 2;
    float attackDamage = 10.0f;
    float attackInterval = 1.5f;  // seconds between bites
    float hearingRange = 80.0f;   // gunshots further away go unheard
    float fleeTime = 6.0f;        // seconds a frightened prey runs
    // Where a camera looks at the creature from; the creature itself when left empty.
    Ref<SceneObject> lookPoint;
    std::string deathState = "Death";

private:
    double nextPlayerSearch_ = 0.0;  // read while the scene has no player
    glm::vec3 noise_{0.0f};          // read by a watcher that heard a shot and a fleeing prey
};

}  // namespace ws
