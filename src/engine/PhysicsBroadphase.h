// The physics world's broadphase: two of Bullet's dynamic box trees sharing one pair cache, one for
// static colliders and one for everything that moves on its own (rigid bodies, kinematic bodies,
// character controllers). Static colliders never meet each other, so a static collider that the
// game moves (a walking creature's body and head) is searched for pairs against the moving tree
// only: a few bodies, not the thousands of trees, rocks and other creatures around it. Rays and box
// queries look in both trees and find every collider as before.
#pragma once

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <memory>
#include <vector>

class btCollisionObject;

namespace ws {

// Hands a collision object the pose it was moved to before a query reads it: the world keeps a
// moved static collider's pose back from Bullet until something looks at it.
class PoseKeeper {
public:
    virtual void bringUpToDate(btCollisionObject& object) = 0;

protected:
    ~PoseKeeper() = default;
};

class PhysicsBroadphase : public btBroadphaseInterface {
public:
    // A box as the broadphase keeps it, smaller than Bullet's (no padding to four numbers).
    struct Bounds {
        btScalar lo[3];
        btScalar hi[3];
        bool operator==(const Bounds&) const = default;
    };

    PhysicsBroadphase();
    ~PhysicsBroadphase() override;
    PhysicsBroadphase(const PhysicsBroadphase&) = delete;
    PhysicsBroadphase& operator=(const PhysicsBroadphase&) = delete;

    // How far a moved box is stretched ahead along its motion, in its own half sizes: a box that
    // moves a little every step then stays in its tree for many steps instead of being taken out,
    // put back and searched again at each one.
    void setVelocityPrediction(float prediction) { prediction_ = prediction; }
    // Told of every object that a ray, sweep or box query reaches, before the query's callback.
    void setPoseKeeper(PoseKeeper* keeper) { keeper_ = keeper; }

    // A proxy's place in the broadphase's array of boxes, which stays while the proxy lives.
    static int boxOf(const btBroadphaseProxy* proxy);
    // The same as setAabb, by the box's place: a caller that keeps the place moves a box without
    // a read of its proxy, which lies in an allocation of its own, while it stays in its leaf.
    void moveBox(int box, const btVector3& aabbMin, const btVector3& aabbMax);

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0),
                 const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    // Drops the pairs whose boxes no longer overlap; new pairs were found as boxes moved.
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return pairs_.get(); }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return pairs_.get(); }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

private:
    enum Tree { kStatics = 0, kMovers = 1 };
    // What a move reads and writes of a proxy, one line each in an array: the box it was given, a
    // copy of its leaf's stretched box (most moves stay inside it, and that is seen without reading
    // the leaf or the proxy, which lie elsewhere in memory), and the step of its last move.
    struct alignas(64) BoxState {
        Bounds box;
        Bounds leaf;
        int stage = 0;
        btDbvtProxy* proxy = nullptr;
    };
    // Bullet's proxy with its place in the array. Its own box fields keep the box it was made with:
    // the array has the box as it is now (getAabb).
    struct Box : btDbvtProxy {
        using btDbvtProxy::btDbvtProxy;
        int index = -1;
    };
    // How many of its last moves a moved box's leaf reaches ahead, and how far at most (metres).
    static constexpr float kStepsAhead = 160.0f;
    static constexpr float kFarthestAhead = 8.0f;
    // How far a moved box's leaf reaches beyond it on every side, in lengths of its diagonal.
    static constexpr float kSideMargin = 0.25f;
    // Steps after its last move that a box counts as resting.
    static constexpr int kRestingSteps = 2;
    // Leaves inserted one by one before a tree is built again from the top.
    static constexpr int kRebuildAfter = 128;
    static int treeOf(const btDbvtProxy& proxy);
    // A box stretched ahead as it moved stays stretched once it stops, and goes on pairing with
    // bodies it does not reach. A resting box of a pair is fitted to itself again, so that pairs
    // and sweeps around a crowd that has stopped (hunters standing at the player) see it as it is.
    void fitResting(const Box& proxy);
    // Adds the pairs of a proxy whose box was just placed: against the moving tree, and for a
    // moving proxy against the static tree too.
    void findPairs(btDbvtProxy& proxy);

    // Puts the box's leaf where the tree now has it, and finds the pairs it makes there.
    void leafMoved(BoxState& state);

    btDbvt trees_[2];
    std::vector<BoxState> boxes_;
    std::vector<int> freeBoxes_;  // places in boxes_ that proxies left
    std::unique_ptr<btHashedOverlappingPairCache> pairs_;
    PoseKeeper* keeper_ = nullptr;
    float prediction_ = 0.0f;
    int lastId_ = 0;
    int inserted_[2] = {0, 0};  // leaves put in each tree since it was last built from the top
    int step_ = 0;              // counts pair updates; a box's stage holds the step of its last move
    btAlignedObjectArray<const btDbvtNode*> rayStack_;
};

}  // namespace ws
