// Delivering the player's hits.
#include "kit/Hits.h"

#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "kit/BodyPartDamage.h"
#include "kit/CreatureDamage.h"
#include "kit/GameLink.h"

namespace ws {

// Hands a hit to the first receiver found and pushes the object only when there is none.
// deliverPlayerHit looks for a body part on the struck object itself, then for a creature and last
// a target, there or on its parents, and returns at the first match, so one hit reaches one
// receiver.
ShootableTarget* findTarget(const SceneObject& struck) {
    return struck.getComponentInParent<ShootableTarget>();
}

void pushBody(SceneObject& struck, float damage, glm::vec3 direction) {
    Rigidbody* body = struck.getComponentInParent<Rigidbody>();
    if (!body || body->isKinematic || glm::dot(direction, direction) < 1e-12f) return;
    constexpr float kPushPerDamage = 0.05f;
    // Normalizing leaves the damage alone to set the strength: 100 damage gives a force of 5.
    body->addForce(glm::normalize(direction) * damage * kPushPerDamage);
}

bool deliverPlayerHit(SceneObject& struck, float damage, glm::vec3 direction) {
    if (auto* part = struck.getComponent<BodyPartDamage>()) {
        part->takeHit(damage, true);
        return true;
    }
    // A creature's own collider, or a collider under it that stands for no particular part.
    if (auto* body = struck.getComponentInParent<CreatureDamage>()) {
        body->takeDamage(damage);
        return true;
    }
    if (ShootableTarget* target = findTarget(struck)) {
        target->ApplyDamage(damage);
        return true;
    }
    pushBody(struck, damage, direction);
    return false;
}

}  // namespace ws
