// The registration tables of the physics components. isTrigger, isKinematic and useGravity go
// through their setters, so that a script that sets them sees the world change at once.
#include "engine/PhysicsTypes.h"

#include "engine/Physics.h"
#include "engine/Registry.h"

namespace ws {
namespace {

// The fields every collider shares, under the names designers know.
template <class C>
TypeBuilder<C> collider(Registry& r, std::string name) {
    TypeBuilder<C> b = r.component<C>(std::move(name));
    b.template property<bool>(
        "isTrigger", [](const C& c) { return c.isTrigger; },
        [](C& c, bool on) {
            c.isTrigger = on;
            c.refresh();
        });
    b.template field<glm::vec3>("center", &C::center);
    return b;
}

}  // namespace

void registerPhysicsTypes(Registry& r) {
    collider<BoxCollider>(r, "BoxCollider").field("size", &BoxCollider::size);
    collider<SphereCollider>(r, "SphereCollider").field("radius", &SphereCollider::radius);
    collider<CapsuleCollider>(r, "CapsuleCollider")
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height);
    collider<TerrainCollider>(r, "TerrainCollider")
        .field("rows", &TerrainCollider::rows)
        .field("columns", &TerrainCollider::columns)
        .field("size", &TerrainCollider::size)
        .field("heights", &TerrainCollider::heights);

    r.component<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::mass, "mass in kilograms")
        .property<bool>(
            "isKinematic", [](const Rigidbody& b) { return b.isKinematic; },
            [](Rigidbody& b, bool on) { b.setKinematic(on); })
        .property<bool>(
            "useGravity", [](const Rigidbody& b) { return b.useGravity; },
            [](Rigidbody& b, bool on) { b.setUseGravity(on); })
        .property<glm::vec3>(
            "velocity", [](const Rigidbody& b) { return b.velocity(); },
            [](Rigidbody& b, glm::vec3 v) { b.setVelocity(v); })
        .op("setKinematic", &Rigidbody::setKinematic)
        .op("setUseGravity", &Rigidbody::setUseGravity);

    r.component<CharacterController>("CharacterController")
        .field<glm::vec3>("center", &CharacterController::center)
        .field("radius", &CharacterController::radius, "the body's radius")
        .field("height", &CharacterController::height, "the body's height")
        .field("skinWidth", &CharacterController::skinWidth,
               "the gap kept between the body and what it touches")
        .field("slopeLimit", &CharacterController::slopeLimit,
               "the steepest slope it walks up, in degrees; steeper is a wall");
}

}  // namespace ws
