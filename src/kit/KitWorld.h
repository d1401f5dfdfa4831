// What the kit's parts share about the world: the collision layers shots see, the runtime's physics,
// a shot's ray that passes through the shooter's own body, and the ground under a point.
#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/Physics.h"

namespace ws {

class Behaviour;
class Runtime;
class SceneObject;
class TerrainCollider;

// Creatures and their body-part colliders.
inline constexpr int kCreatureLayer = 13;
// Shootable targets and the terrain.
inline constexpr int kDefaultLayer = 0;
// Props and breakables.
inline constexpr int kPropLayer = 1;
// What a shot or a projectile can strike.
inline constexpr LayerMask kShotMask =
    layerBit(kDefaultLayer) | layerBit(kPropLayer) | layerBit(kCreatureLayer);

// The runtime's physics, or null when it runs without (some tests, tools).
Physics* physicsOf(Runtime& runtime);

// The nearest hit along the ray on the shot layers, skipping colliders of `shooter` and its children
// (a projectile's own collider, a player standing on a shot layer).
std::optional<RaycastHit> castShot(Runtime& runtime, glm::vec3 origin, glm::vec3 direction, float range,
                                   const SceneObject* shooter);

// The ground height under a point: the terrain's height field where it covers the point, else a ray
// straight down onto the default layer of the asker's world. False, the height left as it was, when
// there is no ground below. The asker's runtime is reached only for the ray: a creature walking on
// its terrain asks every frame.
bool groundHeight(const Behaviour& asker, glm::vec3 at, const TerrainCollider* terrain, float& height);

}  // namespace ws
