// Creature minds.
#include "kit/CreatureAI.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "kit/KitWorld.h"
#include "kit/PlayerController.h"

namespace ws {

namespace {

glm::vec3 flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

// The rotation about +Y that faces a flat unit direction: from the half angle's cosine and sine,
// worked out from the direction itself, so that no angle is ever computed.
glm::quat yawFacing(glm::vec3 ahead) {
    const float c = std::sqrt(std::max(0.0f, (1.0f + ahead.z) * 0.5f));
    float s = std::sqrt(std::max(0.0f, (1.0f - ahead.z) * 0.5f));
    if (ahead.x < 0.0f) s = -s;
    return glm::quat(c, 0.0f, s, 0.0f);
}

}  // namespace

void CreatureAI::onWake() {
    if (!lookPoint) lookPoint = &gameObject();
    if (!animator) animator = getComponentInChildren<Animator>(true);
    clock_ = &runtime().time();
    setReadsPoseEachFrame(true);
}

void CreatureAI::onStart() {
    if (followTerrain) terrain_ = scene().findObjectOfType<TerrainCollider>();
}

void CreatureAI::onUpdate() {
    const float dt = clock_->deltaTime();
    attackCooldown_ = std::max(0.0f, attackCooldown_ - dt);
    fleeLeft_ = std::max(0.0f, fleeLeft_ - dt);
    mode_ = decide();
    Transform& t = transform();
    const glm::vec3 here = t.position();
    switch (mode_) {
        case Mode::Patrol: {
            const int count = routeCount();
            if (waypoint_ >= count) waypoint_ %= count;
            glm::vec3 goal = waypointAt(waypoint_);
            if (glm::length(flat(goal - here)) <= waypointRadius) {
                waypoint_ = waypoint_ + 1 < count ? waypoint_ + 1 : 0;
                goal = waypointAt(waypoint_);
            }
            moveTowards(t, here, goal, speedOverride_ >= 0.0f ? speedOverride_ : walkSpeed, dt);
            setAnimState(1);
            break;
        }
        case Mode::Hunt: {
            PlayerController& prey = *player();
            const glm::vec3 goal = prey.transform().position();
            if (glm::length(flat(goal - here)) <= attackRange) {
                faceTowards(t, here, goal, dt);
                attack(prey);
                setAnimState(3);
            } else {
                moveTowards(t, here, goal, speedOverride_ >= 0.0f ? speedOverride_ : runSpeed, dt);
                setAnimState(2);
            }
            break;
        }
        case Mode::Flee:
            moveTowards(t, here, here + flat(here - noise_),
                        speedOverride_ >= 0.0f ? speedOverride_ : runSpeed, dt);
            setAnimState(2);
            break;
        case Mode::Watch:
            if (heardNoise_) faceTowards(t, here, noise_, dt);
            setAnimState(0);
            break;
        case Mode::Idle:
        case Mode::Stopped:
        case Mode::Dead:
            setAnimState(0);
            break;
    }
}

CreatureAI::Mode CreatureAI::decide() {
    if (stopped_) return Mode::Stopped;
    if (fleeLeft_ > 0.0f) return Mode::Flee;
    if (huntPlayer || charging_)
        if (PlayerController* p = player(); p && !p->isDead()) return Mode::Hunt;
    if (walkOnPatrol && routeCount() > 0) return Mode::Patrol;
    return standWatch ? Mode::Watch : Mode::Idle;
}

void CreatureAI::setSpeed(float speed, bool stop) {
    stopped_ = stop;
    if (!stop) speedOverride_ = speed;
}

void CreatureAI::hearGunshot(glm::vec3 from) {
    if (!enabled() || mode_ == Mode::Dead) return;
    if (glm::distance(transform().position(), from) > hearingRange) return;
    // A shot that alarms it sets it calling: the prey's cry as it bolts, the predator's roar as it
    // comes, a person's shout.
    const bool calm = fleeLeft_ <= 0.0f && !charging_;
    auto* call = getComponent<AudioSource>();
    if (calm && call && call->clip && call->isActiveAndEnabled() && !call->isPlaying()) call->play();
    heardNoise_ = true;
    noise_ = from;
    if (faction == 2) fleeLeft_ = fleeTime;
    if (faction == 3) charging_ = true;
}

void CreatureAI::die() {
    mode_ = Mode::Dead;
    setEnabled(false);
    Animator* a = animator.get();
    if (a && a->controller() && a->controller()->stateIndex(deathState) >= 0) a->play(deathState);
}

void CreatureAI::moveTowards(Transform& t, glm::vec3 here, glm::vec3 goal, float speed, float dt) {
    const Turn turn = turnTowards(t, here, goal, dt);
    // A creature facing away turns on the spot before it sets off.
    const float pace = std::max(0.0f, turn.cosLeft);
    const float step = std::min(speed * pace * dt, turn.distance);
    glm::vec3 there = here;
    if (step > 0.0f) there += turn.ahead * step;
    if (followTerrain) groundHeight(*this, there, terrain_.get(), there.y);
    // One change of the pose a frame, and none when it stands: each marks the creature as moved,
    // and physics then looks at its colliders again.
    if (turn.turned) t.setRotation(turn.rotation);
    if (there != here) t.setPosition(there);
}

void CreatureAI::faceTowards(Transform& t, glm::vec3 here, glm::vec3 goal, float dt) {
    const Turn turn = turnTowards(t, here, goal, dt);
    if (turn.turned) t.setRotation(turn.rotation);
}

glm::vec3 CreatureAI::aheadOf(glm::quat rotation) {
    if (rotation == facing_) return ahead_;
    glm::vec3 ahead = flat(rotation * glm::vec3(0, 0, 1));
    const float length2 = glm::dot(ahead, ahead);
    ahead = length2 > 1e-12f ? ahead / std::sqrt(length2) : glm::vec3(0, 0, 1);  // facing straight up
    facing_ = rotation;
    ahead_ = ahead;
    return ahead;
}

// The heading is compared and turned as a direction on the ground rather than as an angle: the
// cosine and sine of the error come from a dot and a cross product, and a turn by the most this
// frame allows is a rotation of the direction by that angle, whose cosine and sine are kept.
CreatureAI::Turn CreatureAI::turnTowards(const Transform& t, glm::vec3 here, glm::vec3 goal, float dt) {
    Turn turn;
    const glm::quat now = t.rotation();
    const glm::vec3 ahead = aheadOf(now);
    turn.ahead = ahead;
    const glm::vec3 to = flat(goal - here);
    const float distance2 = glm::dot(to, to);
    if (distance2 < 1e-8f) return turn;
    turn.distance = std::sqrt(distance2);
    const glm::vec3 wanted = to / turn.distance;
    const float cosError = glm::dot(ahead, wanted);
    const float sinError = ahead.z * wanted.x - ahead.x * wanted.z;
    // Already facing it, to within a millionth of a radian (a tenth of a millimetre off over
    // 100 m, and put right as the error grows): a walker heading straight for its goal keeps its
    // rotation, where working it out again from a direction that differs in its last bits would
    // change the rotation every frame.
    if (cosError > 0.0f && std::fabs(sinError) <= 1e-6f) return turn;
    const float most = glm::radians(turnSpeed * dt);
    if (most != turnLimit_) {
        turnLimit_ = most;
        cosLimit_ = std::cos(most);
        sinLimit_ = std::sin(most);
    }
    if (most >= glm::pi<float>() || (most > 0.0f && cosError >= cosLimit_)) {
        turn.ahead = wanted;  // within this frame's turn
    } else if (most > 0.0f) {
        // The shorter way round; straight behind turns to the left, as a heading of +180 does.
        const float side = sinError < 0.0f ? -1.0f : 1.0f;
        turn.ahead = glm::vec3(ahead.x * cosLimit_ + side * ahead.z * sinLimit_, 0.0f,
                               ahead.z * cosLimit_ - side * ahead.x * sinLimit_);
        turn.cosLeft = cosError * cosLimit_ + side * sinError * sinLimit_;
    } else {
        turn.cosLeft = cosError;
    }
    turn.rotation = glm::normalize(yawFacing(turn.ahead));
    // Kept as the transform keeps it, so that a creature already facing this way is left alone.
    turn.turned = turn.rotation != now;
    if (turn.turned) {
        // What the transform will hand back next frame (a creature at the top of the hierarchy
        // keeps its rotation as set; under a parent it differs and is worked out again).
        facing_ = glm::normalize(turn.rotation);
        ahead_ = turn.ahead;
    }
    return turn;
}

int CreatureAI::routeCount() {
    const std::uint64_t changes = scene().watchedChanges();
    if (changes != routeSeen_ || waypointGroup.identity() != routeGroup_) {
        routeSeen_ = changes;
        routeGroup_ = waypointGroup.identity();
        goalIndex_ = -1;
        const SceneObject* group = waypointGroup.get();
        routeCount_ = group ? group->transform().childCount() : 0;
        // Watched even when empty, so that a waypoint added later is seen.
        if (group) group->transform().watch();
    }
    return routeCount_;
}

glm::vec3 CreatureAI::waypointAt(int index) {
    if (index != goalIndex_) {
        const Transform& waypoint = *waypointGroup->transform().child(index);
        waypoint.watch();
        goal_ = waypoint.position();
        goalIndex_ = index;
    }
    return goal_;
}

void CreatureAI::attack(PlayerController& prey) {
    if (attackCooldown_ > 0.0f) return;
    attackCooldown_ = attackInterval;
    if (animator) animator->setTrigger("Attack");
    prey.takeDamage(attackDamage);
}

void CreatureAI::setAnimState(int state) {
    if (state == animState_ || !animator) return;
    animState_ = state;
    animator->setInteger("AnimState", state);
}

PlayerController* CreatureAI::player() {
    if (!player_) {
        const double now = clock_->time();
        // Looking the scene over is not free; a scene without a player is asked again later.
        if (now < nextPlayerSearch_) return nullptr;
        nextPlayerSearch_ = now + 1.0;
        player_ = scene().findObjectOfType<PlayerController>();
    }
    return player_.get();
}

}  // namespace ws
