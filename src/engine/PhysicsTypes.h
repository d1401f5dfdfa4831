// The physics components as content files name them: BoxCollider, SphereCollider, CapsuleCollider,
// TerrainCollider, Rigidbody and CharacterController, with their fields.
#pragma once

namespace ws {

class Registry;

void registerPhysicsTypes(Registry& registry);

}  // namespace ws
