// Physics on Bullet: colliders (box, sphere, capsule, terrain), triggers, rigid bodies, a character
// controller, the layer-to-layer collision table and ray casts. Colliders follow their objects'
// transforms; objects with a non-kinematic rigid body follow the simulation. Trigger and collision
// events reach the behaviours of the collider's object after each fixed step (see Runtime.h).
//
// As designers know it from other engines: trigger events need a rigid body (kinematic or not) or
// a character controller on at least one side, collision events a moving (non-kinematic) rigid
// body; a collider that is disabled, deactivated or destroyed leaves the world without exit
// events; ray casts ignore triggers unless asked, and a ray that starts inside a collider does not
// hit it. Colliders take their objects' poses at each fixed step (or syncTransforms()), so a ray
// cast sees an object where it stood at the last step.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

class btCollisionShape;

namespace ws {

class Rigidbody;
class Heightmap;
class PhysicsWorldImpl;
class Scene;
struct PhysicsBody;

// A shape in the world. The object's lossy scale applies to the shape; sizes are in the object's
// own units. A change of size or shape fields takes effect on refresh(); a change of pose, scale
// or isTrigger at the next fixed step.
class Collider : public Behaviour {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f};  // in the object's own space

    ~Collider() override;
    void onEnable() override;
    void onDisable() override;

    // The rigid body that moves this collider: the nearest enabled one on its own object or a
    // parent; null when static.
    Rigidbody* attachedRigidbody() const;
    // Re-creates the collider's shape after a change of size, trigger flag or rigid body.
    void refresh();

    // The shape in Bullet's terms at the object's current scale, made by each kind of collider.
    virtual std::unique_ptr<btCollisionShape> makeShape() const = 0;

protected:
    // Says once per collider that a field cannot be honoured (content errors), then stays quiet.
    void reportOnce(const std::string& problem) const;

private:
    friend class PhysicsWorldImpl;
    friend class CharacterController;
    PhysicsWorldImpl* world_ = nullptr;
    PhysicsBody* body_ = nullptr;  // the Bullet object holding this collider while in the world
    int child_ = -1;               // its place in a moving rigid body's compound shape
    mutable bool reported_ = false;
};

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};
    std::unique_ptr<btCollisionShape> makeShape() const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    std::unique_ptr<btCollisionShape> makeShape() const override;
};

// Upright (along the object's Y axis); height includes both caps.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    std::unique_ptr<btCollisionShape> makeShape() const override;
};

// A height field: rows x columns heights (row-major, rows along Z), spread over size.x by size.z
// units from the object's position (plus center) along +X and +Z, heights in units (already
// scaled). Like terrains elsewhere it ignores the object's rotation and scale.
class TerrainCollider : public Collider {
public:
    int rows = 2;
    int columns = 2;
    glm::vec3 size{100.0f, 0.0f, 100.0f};
    std::vector<float> heights;  // empty: flat at 0
    // The catalogue's height field that the terrain mesh draws too; setting it takes its rows,
    // columns, size and heights, so that the ground walked on is the ground drawn.
    std::shared_ptr<Heightmap> heightmap;
    void setHeightmap(std::shared_ptr<Heightmap> map);
    // The ground height at a world point, or nothing outside the field. It follows the same
    // triangles as the collision shape, so a ray straight down lands at this height.
    std::optional<float> heightAt(glm::vec3 world) const;
    // The same for a caller asking thousands of times a frame (every walking creature): true and
    // the height set inside the field, with no optional to pack and unpack on the way back.
    bool heightAt(glm::vec3 world, float& height) const;
    std::unique_ptr<btCollisionShape> makeShape() const override;

private:
    friend class PhysicsWorldImpl;
    // The height at a grid point, 0 where the heights do not fit the grid.
    float gridHeight(int row, int column) const;
    bool heightsUsable() const;
    // heightAt where the heights do not fit the grid.
    bool flatHeightAt(glm::vec3 world, float& height) const;
    // The grid the shape is made of (at least 2 x 2), with its lowest and highest heights.
    std::vector<float> grid(float& lowest, float& highest) const;
    // From the field's first corner to the centre of Bullet's shape, which Bullet centres.
    glm::vec3 shapeOffset() const;
};

// Makes the colliders of its object and of its children (those without a rigid body of their own)
// one body. A non-kinematic body moves its object; a kinematic one follows its object's transform
// and pushes what it meets. Changes of the fields take effect at the next fixed step; the setters
// apply them at once. A body of several colliders hears events and ray hits collider by collider,
// but is pushed as a whole by anything that any one of its colliders may meet.
class Rigidbody : public Behaviour {
public:
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;

    ~Rigidbody() override;
    void onEnable() override;
    void onDisable() override;
    void setKinematic(bool kinematic);
    void setUseGravity(bool gravity);
    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 v);
    void addForce(glm::vec3 force);  // an impulse, in units of mass x velocity

private:
    friend class PhysicsWorldImpl;
    PhysicsWorldImpl* world_ = nullptr;
    PhysicsBody* body_ = nullptr;  // the simulated body while live and not kinematic
    bool inWorld_ = false;         // registered with the world
    glm::vec3 velocity_{0.0f};     // kept while there is no simulated body
    // What the world last applied, so that direct writes to the fields are noticed.
    bool appliedKinematic_ = false;
    bool appliedGravity_ = true;
    float appliedMass_ = 1.0f;
    mutable bool reported_ = false;
};

struct CollisionFlags {
    bool sides = false;
    bool above = false;
    bool below = false;
};

// Moves its object with collisions, sliding along what it meets. Its capsule (upright, whatever
// the object's rotation) is in the world as a kinematic body, so triggers notice it and rays can
// hit it; rigid bodies do not move it, and it is never a trigger.
class CharacterController : public Collider {
public:
    float radius = 0.4f;
    float height = 1.8f;
    float skinWidth = 0.02f;   // the gap kept to what it touches
    float slopeLimit = 45.0f;  // degrees; steeper is a wall

    CharacterController() { center = glm::vec3(0.0f, 0.9f, 0.0f); }
    // Sweeps the capsule along motion, stops short of what it meets and slides the rest along the
    // surface. Colliders on layers that do not collide with this object's, ignored pairs and
    // triggers are passed through. Does nothing while the controller is not live.
    CollisionFlags move(glm::vec3 motion);
    // The last move went down onto ground no steeper than slopeLimit.
    bool isGrounded() const { return grounded_; }
    std::unique_ptr<btCollisionShape> makeShape() const override;

private:
    friend class PhysicsWorldImpl;
    bool grounded_ = false;
};

struct RaycastHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    Transform* transform = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

struct Collision {
    Collider* collider = nullptr;  // the other one
    SceneObject* object = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};            // from the other collider towards this one
    glm::vec3 relativeVelocity{0.0f};  // this body's velocity minus the other's, just before impact
};

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
inline constexpr LayerMask layerBit(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

// The physics of one runtime. Runtime::physics() gives it; colliders register themselves.
class Physics {
public:
    Physics();
    ~Physics();
    Physics(const Physics&) = delete;

    // One fixed step: colliders take their objects' poses, the world steps, moving bodies give
    // their poses back, then trigger and collision events go out.
    void step(float seconds);
    // Takes every collider out of the world whose object does not survive the coming scene load.
    void clear();
    // Colliders take their objects' poses now, for queries between fixed steps.
    void syncTransforms();
    // The scene whose list of moved objects tells which colliders need their poses again.
    void follow(Scene* scene);

    glm::vec3 gravity() const;
    void setGravity(glm::vec3 g);

    // The nearest hit along the ray within maxDistance on the layers of the mask.
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      LayerMask mask = kAllLayers, bool hitTriggers = false) const;

    // Layers are 0 to 31; every pair collides until told otherwise. Both sides of the table change.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool layersCollide(int a, int b) const;
    // Holds for the two colliders until undone or one of them is destroyed.
    void ignoreCollision(const Collider& a, const Collider& b, bool ignore = true);

    PhysicsWorldImpl& impl() { return *impl_; }

private:
    std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace ws
