// Projectile flight and strikes.
#include "kit/Projectile.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "kit/BulletCamRules.h"
#include "kit/GameLink.h"
#include "kit/Hits.h"
#include "kit/KitWorld.h"
#include "kit/ObjectPool.h"

namespace ws {

void Projectile::onEnable() {
    // A copy taken again from the pool starts clean.
    flying_ = struck_ = false;
    age_ = 0.0f;
    velocity_ = glm::vec3(0.0f);
    last_ = transform().position();
}

void Projectile::setBulletCamera(BulletCamera* camera) {
    camera_ = camera;
    cameraOwner_ = dynamic_cast<Behaviour*>(camera);
}

BulletCamera* Projectile::bulletCamera() const {
    return cameraOwner_ ? camera_ : nullptr;
}

void Projectile::initForFlight() {
    flying_ = true;
    struck_ = false;
    age_ = 0.0f;
    last_ = transform().position();
    velocity_ = isGunBullet ? glm::vec3(0.0f) : transform().forward() * speed;
}

void Projectile::onUpdate() {
    const float dt = gameTime(*this).deltaTime();
    if (struck_) {
        rest(dt);
        return;
    }
    if (!flying_ || dt <= 0.0f) return;
    age_ += dt;
    if (!isGunBullet) {
        if (useGravity) {
            Physics* physics = physicsOf(runtime());
            velocity_ += (physics ? physics->gravity() : glm::vec3(0, -9.81f, 0)) * dt;
        }
        transform().setPosition(transform().position() + velocity_ * dt);
        if (glm::dot(velocity_, velocity_) > 1e-8f) transform().lookAt(transform().position() + velocity_);
    }
    const glm::vec3 now = transform().position();
    sweep(last_, now);
    last_ = now;
    if (!struck_ && !isGunBullet && age_ >= lifetime) ObjectPool::giveBack(gameObject());
}

void Projectile::sweep(glm::vec3 from, glm::vec3 to) {
    glm::vec3 path = to - from;
    float length = glm::length(path);
    // A projectile that has stopped on its goal still feels what is right in front of it.
    constexpr float kReach = 0.05f;
    const glm::vec3 direction = length > 1e-6f ? path / length : transform().forward();
    if (auto hit = castShot(runtime(), from, direction, length + kReach, &gameObject())) strike(*hit);
}

void Projectile::strike(const RaycastHit& hit) {
    if (struck_ || !hit.object) return;
    struck_ = true;
    flying_ = false;
    age_ = 0.0f;
    velocity_ = glm::vec3(0.0f);
    if (isGunBullet)
        strikeAsGunBullet(*this, hit);
    else {
        deliverPlayerHit(*hit.object, damage + addedDamage, hit.point - last_);
        // An arrow stays stuck in what it struck, moving with it.
        transform().setPosition(hit.point);
        if (hit.transform) transform().setParent(hit.transform);
    }
}

void Projectile::rest(float dt) {
    age_ += dt;
    if (age_ < restTime) return;
    // The bullet camera may still ride on it when the strike made no report; it is not pulled
    // away from under the camera.
    if (cameraMount && cameraMount->transform().childCount() > 0) return;
    ObjectPool::giveBack(gameObject());
}

}  // namespace ws
