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

// The signed difference b - a between two headings, in (-180, 180].
float headingDelta(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace

void CreatureAI::onWake() {
    if (!lookPoint) lookPoint = &gameObject();
    if (!animator) animator = getComponentInChildren<Animator>(true);
}

void CreatureAI::onStart() {
    if (followTerrain) terrain_ = scene().findObjectOfType<TerrainCollider>();
}

void CreatureAI::onUpdate() {
    const float dt = gameTime(*this).deltaTime();
    attackCooldown_ = std::max(0.0f, attackCooldown_ - dt);
    fleeLeft_ = std::max(0.0f, fleeLeft_ - dt);
    mode_ = decide();
    const glm::vec3 here = transform().position();
    switch (mode_) {
        case Mode::Patrol: {
            Transform& group = waypointGroup->transform();
            waypoint_ %= group.childCount();
            glm::vec3 goal = group.child(waypoint_)->position();
            if (glm::length(flat(goal - here)) <= waypointRadius) {
                waypoint_ = (waypoint_ + 1) % group.childCount();
                goal = group.child(waypoint_)->position();
            }
            moveTowards(goal, speedOverride_ >= 0.0f ? speedOverride_ : walkSpeed, dt);
            setAnimState(1);
            break;
        }
        case Mode::Hunt: {
            PlayerController& prey = *player();
            const glm::vec3 goal = prey.transform().position();
            if (glm::length(flat(goal - here)) <= attackRange) {
                turnTowards(goal, dt);
                attack(prey);
                setAnimState(3);
            } else {
                moveTowards(goal, speedOverride_ >= 0.0f ? speedOverride_ : runSpeed, dt);
                setAnimState(2);
            }
            break;
        }
        case Mode::Flee:
            moveTowards(here + flat(here - noise_), speedOverride_ >= 0.0f ? speedOverride_ : runSpeed, dt);
            setAnimState(2);
            break;
        case Mode::Watch:
            if (heardNoise_) turnTowards(noise_, dt);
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
    if (walkOnPatrol && waypointGroup && waypointGroup->transform().childCount() > 0) return Mode::Patrol;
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

void CreatureAI::moveTowards(glm::vec3 goal, float speed, float dt) {
    const float error = turnTowards(goal, dt);
    // A creature facing away turns on the spot before it sets off.
    const float pace = std::max(0.0f, std::cos(glm::radians(error)));
    const float left = glm::length(flat(goal - transform().position()));
    const float step = std::min(speed * pace * dt, left);
    if (step > 0.0f) transform().translate(flat(transform().forward()) * step, true);
    followGround();
}

float CreatureAI::turnTowards(glm::vec3 goal, float dt) {
    const glm::vec3 to = flat(goal - transform().position());
    if (glm::dot(to, to) < 1e-8f) return 0.0f;
    const float wanted = glm::degrees(std::atan2(to.x, to.z));
    const glm::vec3 ahead = transform().forward();
    const float heading = glm::degrees(std::atan2(ahead.x, ahead.z));
    const float most = turnSpeed * dt;
    const float error = headingDelta(heading, wanted);
    const float turn = std::clamp(error, -most, most);
    transform().setRotation(glm::angleAxis(glm::radians(heading + turn), glm::vec3(0, 1, 0)));
    return error - turn;
}

void CreatureAI::followGround() {
    if (!followTerrain) return;
    glm::vec3 p = transform().position();
    if (auto h = groundHeight(runtime(), p, terrain_.get())) {
        p.y = *h;
        transform().setPosition(p);
    }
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
        const double now = gameTime(*this).time();
        // Looking the scene over is not free; a scene without a player is asked again later.
        if (now < nextPlayerSearch_) return nullptr;
        nextPlayerSearch_ = now + 1.0;
        player_ = scene().findObjectOfType<PlayerController>();
    }
    return player_.get();
}

}  // namespace ws
