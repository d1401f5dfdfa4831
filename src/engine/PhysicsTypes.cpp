// The registration tables of the physics components. isTrigger, isKinematic and useGravity go
// through their setters, so that a script that sets them sees the world change at once.
#include "engine/PhysicsTypes.h"

#include "engine/Geometry.h"
#include "engine/Physics.h"
#include "engine/Registry.h"

namespace ws {
namespace {

// The fields every collider shares, under the names designers know.
template <class C>
TypeBuilder<C> collider(Registry& r, std::string name) {
    TypeBuilder<C> b = r.component<C>(std::move(name));
    // The word template is needed because b's type depends on C: without it the compiler would
    // read the < after property as less-than.
    b.template property<bool>(
        "isTrigger", [](const C& c) { return c.isTrigger; },
        [](C& c, bool on) {
            // Written before refresh, since addCollider reads the flag to place the collider: a
            // solid one joins its dynamic body's shape as a child, a trigger gets a body of its
            // own.
            c.isTrigger = on;
            // Without this, the change would wait until syncTransforms next compares the flag with
            // the one it kept.
            c.refresh();
        },
        "whether the collider only reports overlaps instead of blocking");
    // A plain field will do: the sync notices a new centre by itself. Scale counts, except on
    // terrain: a centre of (0, 1, 0) under a scale of 2 lies 2 units from the origin.
    b.template field<glm::vec3>("center", &C::center, "the collider's centre, in the object's own space");
    return b;
}

}  // namespace

void registerPhysicsTypes(Registry& r) {
    collider<BoxCollider>(r, "BoxCollider")
        .field("size", &BoxCollider::size, "the box's full size along x, y and z, in the object's own space");
    collider<SphereCollider>(r, "SphereCollider")
        .field("radius", &SphereCollider::radius, "the sphere's radius");
    // Height 2 with radius 0.5 leaves a straight part 1 long between the caps.
    collider<CapsuleCollider>(r, "CapsuleCollider")
        .field("radius", &CapsuleCollider::radius, "the capsule's radius")
        .field("height", &CapsuleCollider::height, "the capsule's full height, end caps included");
    // Terrain keeps to the world's axes: singlePose adds position, centre and offset, and leaves
    // out rotation and scale.
    collider<TerrainCollider>(r, "TerrainCollider")
        .field("rows", &TerrainCollider::rows, "rows of height samples")
        .field("columns", &TerrainCollider::columns, "columns of height samples")
        .field("size", &TerrainCollider::size, "the ground's extent: size.x by size.z units along +X and +Z")
        .field("heights", &TerrainCollider::heights, "the height samples, row by row; empty: flat at 0")
        .property<std::shared_ptr<Heightmap>>(
            "heightmap", [](const TerrainCollider& t) { return t.heightmap; },
            [](TerrainCollider& t, std::shared_ptr<Heightmap> map) { t.setHeightmap(std::move(map)); },
            "the catalogue's height field, drawn by the terrain mesh too; it sets rows, columns, size and "
            "heights");

    // Mass has no setter because applyRigidbody compares it with the applied value at each sync;
    // zero, negative or non-finite mass is simulated as 1. Switching isKinematic there also zeroes
    // the velocity, so set velocity afterwards.
    r.component<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::mass, "mass in kilograms")
        .property<bool>(
            "isKinematic", [](const Rigidbody& b) { return b.isKinematic; },
            [](Rigidbody& b, bool on) { b.setKinematic(on); },
            "whether the body is moved by the game only, not by physics")
        .property<bool>(
            "useGravity", [](const Rigidbody& b) { return b.useGravity; },
            [](Rigidbody& b, bool on) { b.setUseGravity(on); }, "whether gravity pulls the body")
        .property<glm::vec3>(
            "velocity", [](const Rigidbody& b) { return b.velocity(); },
            [](Rigidbody& b, glm::vec3 v) { b.setVelocity(v); }, "speed and direction in units a second")
        .op("setKinematic", &Rigidbody::setKinematic)
        .op("setUseGravity", &Rigidbody::setUseGravity);

    // Registered without collider(), so isTrigger is not offered: makeSingle treats a controller
    // as solid whatever the flag says. move() raises skinWidth to at least 0.001 and clamps
    // slopeLimit to 0..90; at 45, a surface whose normal has y of about 0.707 or more is ground.
    r.component<CharacterController>("CharacterController")
        .field<glm::vec3>("center", &CharacterController::center,
                          "the body's centre, in the object's own space")
        .field("radius", &CharacterController::radius, "the body's radius")
        .field("height", &CharacterController::height, "the body's height")
        .field("skinWidth", &CharacterController::skinWidth,
               "the gap kept between the body and what it touches")
        .field("slopeLimit", &CharacterController::slopeLimit,
               "the steepest slope it walks up, in degrees; steeper is a wall");
}

}  // namespace ws
