// Shared world queries of the kit.
#include "kit/KitWorld.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace ws {

// Looks into the world by physics rays for two purposes: what a shot strikes first, and how high
// the ground lies. castShot repeats its ray to get past the shooter's own colliders, while
// groundHeight casts one only when the terrain gives no height. A miss comes back as an empty
// optional or as false.
Physics* physicsOf(Runtime& runtime) {
    return &runtime.physics();
}

std::optional<RaycastHit> castShot(Runtime& runtime, glm::vec3 origin, glm::vec3 direction, float range,
                                   const SceneObject* shooter) {
    Physics* physics = physicsOf(runtime);
    if (!physics || range <= 0.0f || glm::dot(direction, direction) < 1e-12f) return std::nullopt;
    direction = glm::normalize(direction);
    float travelled = 0.0f;
    // A few retries are enough: a shooter has only a handful of colliders in the way.
    for (int attempt = 0; attempt < 4; ++attempt) {
        auto hit = physics->raycast(origin, direction, range - travelled, kShotMask);
        if (!hit) return std::nullopt;
        if (!shooter || !hit->transform || !hit->transform->isChildOf(shooter->transform())) {
            // The ray may have restarted further on, so the distance is counted from the first
            // origin again: after a skip of 0.51, a hit at 3 reads 3.51.
            hit->distance += travelled;
            return hit;
        }
        // The extra 0.01 puts the next ray's start past the surface just met, which it could
        // otherwise strike again.
        const float skip = hit->distance + 0.01f;
        origin += direction * skip;
        travelled += skip;
        if (travelled >= range) return std::nullopt;
    }
    return std::nullopt;
}

bool groundHeight(const Behaviour& asker, glm::vec3 at, const TerrainCollider* terrain, float& height) {
    if (terrain && terrain->heightAt(at, height)) return true;
    Physics* physics = physicsOf(asker.runtime());
    if (!physics) return false;
    constexpr float kAbove = 2.0f;
    auto hit =
        physics->raycast(at + glm::vec3(0, kAbove, 0), glm::vec3(0, -1, 0), 200.0f, layerBit(kDefaultLayer));
    if (!hit) return false;
    height = hit->point.y;
    return true;
}

}  // namespace ws
