// The Bullet world behind Physics: the bodies that hold colliders, the pairs that touch, and the
// rules that say which pairs may meet. Only the physics sources (and the ray-cast benchmark, which
// compares against Bullet on the same world) include it.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/Physics.h"
#include "engine/PhysicsBroadphase.h"

namespace ws {

inline btVector3 toBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat toGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// One Bullet object: a single collider (static, kinematic, a trigger or a character controller),
// or a moving rigid body whose colliders make up its compound shape.
struct PhysicsBody {
    enum class Kind { Static, Kinematic, Dynamic };
    Kind kind = Kind::Static;
    bool moving = false;   // part of a rigid body or a controller: events need one moving side
    bool trigger = false;  // no contact response; rays pass unless asked
    bool controller = false;
    Collider* collider = nullptr;             // single bodies
    Rigidbody* rigidbody = nullptr;           // the rigid body it belongs to, if any
    std::unique_ptr<btCollisionShape> shape;  // a single's shape, or a dynamic body's compound
    std::unique_ptr<btCollisionObject> object;
    btBroadphaseProxy* proxy = nullptr;  // the object's box in the broadphase while in the world

    // Dynamic bodies: the pose last given to Bullet (a single body's is in the world's Placed).
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Dynamic bodies: the compound's children by index, their shapes and the poses they were given
    // relative to the body.
    struct Child {
        Collider* collider = nullptr;
        std::unique_ptr<btCollisionShape> shape;
        glm::vec3 scale{1.0f};
        btTransform local;
    };
    std::vector<Child> children;
    bool direct = false;             // one centred child: its shape is the body's, without a compound
    glm::vec3 impactVelocity{0.0f};  // its velocity before the step, for collision events

    size_t slot = 0;  // place in the world's list

    // The collider behind a shape index (a compound child), or the single collider.
    Collider* colliderAt(int index) const {
        if (kind != Kind::Dynamic) return collider;
        if (direct) return children[0].collider;
        return index >= 0 && index < static_cast<int>(children.size())
                   ? children[static_cast<size_t>(index)].collider
                   : nullptr;
    }
};

// What the sync reads and writes of a single collider (static, kinematic, a trigger, a controller or
// a terrain) when its object moves, one entry a body in the world's order. A walking creature's
// body and head then each touch their entry and their transform, and not the body, the collider
// and Bullet's object, each in an allocation of its own.
struct alignas(64) Placed {
    Transform* transform = nullptr;  // the collider's own, read when it moved
    int box = -1;                    // static: its place in the broadphase, where its box goes
    // The pose inputs last taken from the transform and the collider.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    glm::vec3 center{0.0f};
    // Static: the half sizes of the shape's box about its centre, taken when the shape is made, so
    // that a moved body's box comes from its pose without a read of the shape. A sphere's box does
    // not turn with it.
    glm::vec3 extent{0.0f};
    glm::vec3 offset{0.0f};  // terrain: from the field's corner to Bullet's centre
    // The transform's local pose as last read, kept so that a static collider on a leaf child
    // follows its parent's pose without a read of its own transform: a change of the local pose
    // puts the child on the moved list, and its own turn there reads it again. Followed only
    // while the local scale is uniform.
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float localScale = 1.0f;
    bool round = false;
    bool terrain = false;  // follows its object's position only
    bool controller = false;
    bool moving = false;  // in Bullet's list of objects, which reads its pose at every step
    // Static: moved since Bullet's object was last given its pose. Only pairs with moving bodies and
    // queries read it, so a herd of moved statics hands over the few poses that are looked at.
    bool posePending = false;
};

class PhysicsWorldImpl final : public PoseKeeper {
public:
    PhysicsWorldImpl();
    ~PhysicsWorldImpl();
    PhysicsWorldImpl(const PhysicsWorldImpl&) = delete;
    PhysicsWorldImpl& operator=(const PhysicsWorldImpl&) = delete;

    // Bullet's world holds the moving bodies only; static colliders are boxes in the broadphase.
    btDiscreteDynamicsWorld& world() { return *world_; }
    const btDiscreteDynamicsWorld& world() const { return *world_; }

    // Colliders enter in onEnable and leave in onDisable; a refresh leaves and enters again but
    // keeps what the collider touches, so no events repeat.
    void addCollider(Collider& c);
    void removeCollider(Collider& c, bool leaving = true);
    void refreshCollider(Collider& c);
    // From the destructor: hooks may not have run, and the hierarchy may be half gone, so nothing
    // here reads a transform.
    void colliderDestroyed(Collider& c);

    void addRigidbody(Rigidbody& rb);
    void removeRigidbody(Rigidbody& rb);
    void rigidbodyDestroyed(Rigidbody& rb);
    // Re-reads the rigid body's fields: a change of isKinematic re-registers its colliders.
    void applyRigidbody(Rigidbody& rb);
    glm::vec3 velocityOf(const Rigidbody& rb) const;
    void setVelocity(Rigidbody& rb, glm::vec3 v);
    void addImpulse(Rigidbody& rb, glm::vec3 impulse);

    // Bodies in the world, static and moving: one a collider or rigid body.
    size_t bodyCount() const { return bodies_.size(); }

    void syncTransforms();
    void step(float seconds);
    void clear();
    // The scene whose moved list says which colliders to sync; without one, every body is looked at.
    void follow(Scene* scene) {
        scene_ = scene;
        ++plans_;
    }

    glm::vec3 gravity() const;
    void setGravity(glm::vec3 g);

    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      LayerMask mask, bool hitTriggers) const;
    CollisionFlags move(CharacterController& controller, glm::vec3 motion);

    void ignoreLayerCollision(int a, int b, bool ignore);
    bool layersCollide(int a, int b) const;
    void ignoreCollision(const Collider& a, const Collider& b, bool ignore);
    // The layer table and the ignored pairs, for two colliders.
    bool collidersMeet(const Collider& a, const Collider& b) const;
    // Whether Bullet may look at this pair at all: one side moving, and some pair of their
    // colliders meets.
    bool pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;

    // Gives a static collider's Bullet object the pose it was moved to, if not done yet: before
    // anything reads the object (a pair with a moving body, a ray, a sweep, a box query).
    void bringUpToDate(btCollisionObject& object) override;

    static PhysicsBody* bodyOf(const btCollisionObject* o) {
        return static_cast<PhysicsBody*>(o->getUserPointer());
    }

private:
    struct PairKey {
        const Collider* a;
        const Collider* b;
        bool trigger;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const {
            auto h = std::hash<const void*>{};
            return h(k.a) * 31u ^ h(k.b) ^ (k.trigger ? 0x9e3779b9u : 0u);
        }
    };
    struct Touch {
        PairKey key;
        Ref<Collider> a;
        Ref<Collider> b;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};  // from b towards a
        glm::vec3 velocityA{0.0f};
        glm::vec3 velocityB{0.0f};
        int missing = 0;  // steps since a collision last had contact points
    };
    static PairKey keyOf(const Collider* a, const Collider* b, bool trigger) {
        return a < b ? PairKey{a, b, trigger} : PairKey{b, a, trigger};
    }
    // The places of pairs in a list of touches, found by the pair. Open addressing in one array
    // kept from step to step, emptied by a new stamp rather than a sweep: once it has room for the
    // scene's touches, a step allocates nothing for it.
    class PairIndex {
    public:
        static constexpr size_t kNone = static_cast<size_t>(-1);
        void clear();
        size_t find(const PairKey& key) const;  // kNone when absent
        bool contains(const PairKey& key) const { return find(key) != kNone; }
        // Keeps the place of a pair that it does not hold yet.
        void insert(const PairKey& key, size_t place);

    private:
        struct Slot {
            PairKey key{};
            std::uint32_t place = 0;
            std::uint32_t stamp = 0;  // empty unless it is the index's stamp
        };
        size_t home(const PairKey& key) const;
        void grow();
        std::vector<Slot> slots_;  // a power of two long, never more than half full
        std::uint32_t stamp_ = 1;
        size_t count_ = 0;
    };
    // An event waiting to go out once every pair of the step has been looked at.
    struct TouchEvent {
        enum class Kind { Enter, Stay, Exit, Hit };
        Kind kind;
        Ref<Collider> self;
        Ref<Collider> other;
        Collision collision;
    };

    void know(Collider& c);
    PhysicsBody* addBody(std::unique_ptr<PhysicsBody> body, const Placed& placed);
    void removeBody(PhysicsBody* body);
    // Takes the body's object out of Bullet's world, or a static one's box out of the broadphase.
    void leaveWorld(PhysicsBody& body);
    void makeSingle(Collider& c, Rigidbody* rb);
    void makeDynamic(Rigidbody& rb);
    // Makes a dynamic body's shape from its children again (re-made at their new scale when asked),
    // keeping its pose and velocity.
    void rebuildShape(PhysicsBody& body, bool reshape = false);
    void applyMass(PhysicsBody& body);
    void applyGravity(PhysicsBody& body);
    // Re-registers every collider that this rigid body moves or used to move.
    void reregisterUnder(Rigidbody& rb, std::vector<Collider*> extra = {});
    static std::vector<Collider*> detachChildren(PhysicsBody& body);
    // A single collider's sync: a changed trigger flag makes it again, a changed centre places it,
    // and then syncPose.
    void syncSingle(size_t slot, std::vector<Collider*>& refresh, bool& movedStatic);
    // Places a single collider where its transform now stands, if it moved.
    void syncPose(size_t slot, std::vector<Collider*>& refresh, bool& movedStatic, bool force = false);
    void syncDynamic(PhysicsBody& body, std::vector<PhysicsBody*>& rebuild, std::vector<Collider*>& refresh);
    void writeBack();
    // The pairs touching after a step, with their places in nowIndex_, which sendEvents reads.
    void gatherTouches(std::vector<Touch>& now);
    void sendEvents(std::vector<Touch>& now);
    void dropTouches(const Collider& c);
    void indexTouches();  // touchIndex_ made again from touching_
    void wakeAll();
    glm::vec3 velocityAtImpact(const PhysicsBody& body) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<PhysicsBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    // What the sync reads of every body at every step, side by side in bodies_' order: a step over
    // a reserve of resting colliders then reads their colliders' flags and no body of theirs, each
    // of which lies in an allocation of its own.
    struct SyncEntry {
        const Collider* collider = nullptr;  // single bodies
        glm::vec3 center{0.0f};              // the collider's centre the body was given
        bool trigger = false;
        bool dynamic = false;  // looked at every step, like controllers
        bool controller = false;
    };
    // A single body's place in its transform's chain of bodies, and whether the moved list synced
    // it this step; apart from the entries, so that the walk from the moved list touches a few
    // bytes for each body and no entry.
    struct Link {
        int next = -1;          // the next body on the same transform
        int nextFollower = -1;  // the next body that follows the same parent (Transform's plan)
        bool synced = false;
    };
    void linkSlot(size_t slot);
    void unlinkSlot(size_t slot);
    // Syncs the single colliders of a moved object and of those under it that are not listed.
    void syncMoved(Transform& t, std::vector<Collider*>& refresh, bool& movedStatic);
    // Asks for the entries of a moved object's bodies and followers, without waiting for them.
    void prefetchEntries(const Transform& t) const;
    // Works out which bodies under a moved object follow its pose (Transform::physicsFollowers_).
    void planFollowers(Transform& t);
    // Places a body that follows its parent's pose, from the local pose its entry keeps.
    void syncFollower(size_t slot, const Transform& parent, std::vector<Collider*>& refresh,
                      bool& movedStatic);
    // Puts a single collider at a new pose of its object, if it moved.
    void place(size_t slot, glm::vec3 p, glm::quat r, bool& movedStatic, bool force);
    std::vector<SyncEntry> sync_;
    std::vector<Placed> placed_;  // in sync_'s order
    std::vector<Link> links_;     // in sync_'s order
    std::vector<Rigidbody*> rigidbodies_;
    std::unordered_set<Collider*> known_;  // colliders that point back here
    std::unordered_set<Rigidbody*> knownRigidbodies_;
    std::array<std::uint32_t, 32> layerMasks_;
    std::unordered_set<PairKey, PairHash> ignored_;  // trigger flag unused: always false
    std::vector<Touch> touching_;                    // in the order they began
    PairIndex touchIndex_;                           // places in touching_
    // What a step works with and lets go of, kept so that a steady step allocates nothing. Handlers
    // called from sendEvents may step the world again: the events and receivers, walked while
    // they run, are swapped out into locals for the walk and back after it.
    std::vector<Touch> now_;      // the pairs touching after this step, in Bullet's order
    PairIndex nowIndex_;          // places in now_
    std::vector<float> depth_;    // in now_'s order: the deepest point's distance
    std::vector<Touch> ordered_;  // the next touching_, made beside it
    std::vector<TouchEvent> events_;
    std::vector<Ref<Behaviour>> receivers_;
    std::vector<Collider*> refresh_;     // the sync's colliders to make again
    std::vector<PhysicsBody*> rebuild_;  // the sync's bodies whose shapes to make again
    Scene* scene_ = nullptr;
    // Counts the changes of bodies and of the followed scene's hierarchy: a transform's plan of
    // followers made at another count is made again before it is used.
    std::uint32_t plans_ = 1;
    std::uint64_t seenHierarchy_ = 0;
};

}  // namespace ws
