// The one path by which a hit that the player deals reaches what takes damage: a body part, a
// creature, a shootable target, or a loose prop that is pushed. Rays, arrows, the bullet camera's
// projectile and scenario scripts all go through it.
#pragma once

#include <glm/glm.hpp>

namespace ws {

class SceneObject;
class ShootableTarget;

// Returns whether something on the struck object took the hit.
bool deliverPlayerHit(SceneObject& struck, float damage, glm::vec3 direction);

// The shootable target of a struck object: on it or on one of its parents.
ShootableTarget* findTarget(const SceneObject& struck);

// The kit's own effect on things that have no hit points: a loose rigid body is knocked along.
void pushBody(SceneObject& struck, float damage, glm::vec3 direction);

}  // namespace ws
