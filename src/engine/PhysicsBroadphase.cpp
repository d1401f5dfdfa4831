// Two box trees, one pair cache: static colliders are never searched against each other.
#include "engine/PhysicsBroadphase.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <algorithm>
#include <cmath>

namespace ws {
namespace {

// A static collider's group and mask (as the world gives them) say that it never meets another
// static one; only such proxies go into the static tree, so no pair is lost by not searching it
// against itself.
bool staticOnly(int group, int mask) {
    return group == btBroadphaseProxy::StaticFilter && (mask & btBroadphaseProxy::StaticFilter) == 0;
}

// Every overlap of two different leaves becomes a pair; the cache applies the group masks.
struct PairFinder : btDbvt::ICollide {
    using btDbvt::ICollide::Process;
    explicit PairFinder(btOverlappingPairCache& cache) : pairs(cache) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        if (a == b) return;
        pairs.addOverlappingPair(static_cast<btBroadphaseProxy*>(a->data),
                                 static_cast<btBroadphaseProxy*>(b->data));
    }
    btOverlappingPairCache& pairs;
};

PhysicsBroadphase::Bounds boundsOf(const btVector3& lo, const btVector3& hi) {
    return {{lo.x(), lo.y(), lo.z()}, {hi.x(), hi.y(), hi.z()}};
}

bool contains(const PhysicsBroadphase::Bounds& outer, const PhysicsBroadphase::Bounds& inner) {
    for (int i = 0; i < 3; ++i)
        if (inner.lo[i] < outer.lo[i] || inner.hi[i] > outer.hi[i]) return false;
    return true;
}

bool overlaps(const PhysicsBroadphase::Bounds& a, const PhysicsBroadphase::Bounds& b) {
    for (int i = 0; i < 3; ++i)
        if (a.lo[i] > b.hi[i] || a.hi[i] < b.lo[i]) return false;
    return true;
}

// Hands each leaf a query reaches to Bullet's callback (rays, sweeps, box tests), its object
// brought up to date first: the callback tests the object's shape at its pose.
struct LeafVisitor : btDbvt::ICollide {
    using btDbvt::ICollide::Process;
    LeafVisitor(btBroadphaseAabbCallback& query, PoseKeeper* poses) : callback(query), keeper(poses) {}
    void Process(const btDbvtNode* leaf) override {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        if (keeper) keeper->bringUpToDate(*static_cast<btCollisionObject*>(proxy->m_clientObject));
        callback.process(proxy);
    }
    btBroadphaseAabbCallback& callback;
    PoseKeeper* keeper;
};

}  // namespace

int PhysicsBroadphase::treeOf(const btDbvtProxy& proxy) {
    return staticOnly(proxy.m_collisionFilterGroup, proxy.m_collisionFilterMask) ? kStatics : kMovers;
}

PhysicsBroadphase::PhysicsBroadphase() : pairs_(std::make_unique<btHashedOverlappingPairCache>()) {}

PhysicsBroadphase::~PhysicsBroadphase() = default;

int PhysicsBroadphase::boxOf(const btBroadphaseProxy* proxy) {
    return static_cast<const Box*>(proxy)->index;
}

btBroadphaseProxy* PhysicsBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int,
                                                  void* userPtr, int collisionFilterGroup,
                                                  int collisionFilterMask, btDispatcher*) {
    auto* proxy = new Box(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->m_uniqueId = ++lastId_;
    if (freeBoxes_.empty()) {
        proxy->index = static_cast<int>(boxes_.size());
        boxes_.emplace_back();
    } else {
        proxy->index = freeBoxes_.back();
        freeBoxes_.pop_back();
    }
    BoxState& state = boxes_[static_cast<size_t>(proxy->index)];
    state.box = boundsOf(aabbMin, aabbMax);
    state.stage = step_;
    state.proxy = proxy;
    const int tree = treeOf(*proxy);
    proxy->leaf = trees_[tree].insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
    ++inserted_[tree];
    leafMoved(state);
    return proxy;
}

void PhysicsBroadphase::destroyProxy(btBroadphaseProxy* base, btDispatcher* dispatcher) {
    auto* proxy = static_cast<Box*>(base);
    trees_[treeOf(*proxy)].remove(proxy->leaf);
    pairs_->removeOverlappingPairsContainingProxy(proxy, dispatcher);
    boxes_[static_cast<size_t>(proxy->index)].proxy = nullptr;
    freeBoxes_.push_back(proxy->index);
    delete proxy;
}

void PhysicsBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher*) {
    moveBox(boxOf(proxy), aabbMin, aabbMax);
}

void PhysicsBroadphase::moveBox(int index, const btVector3& aabbMin, const btVector3& aabbMax) {
    BoxState& state = boxes_[static_cast<size_t>(index)];
    const Bounds box = boundsOf(aabbMin, aabbMax);
    const Bounds previous = state.box;
    if (!(box == previous)) state.stage = step_;
    state.box = box;
    if (contains(state.leaf, box)) return;  // most moves: the leaf and its pairs stay
    btDbvtProxy& proxy = *state.proxy;
    btDbvt& tree = trees_[treeOf(proxy)];
    const btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    if (overlaps(state.leaf, box)) {
        // A move: the leaf grows ahead in the direction of travel, and by a quarter of the box's
        // size on every side, so that a walker that turns a corner or passes over a rise stays
        // inside it too; it stays as it is while the box is still inside it. Ahead it reaches as
        // far as the box's last move would take it in kStepsAhead steps (up to kFarthestAhead),
        // or by its own size if that is further: a creature's small head, which moves as fast as
        // its body, then re-enters the tree about as seldom.
        const btVector3 size = aabbMax - aabbMin;
        btVector3 ahead = size * (0.5f * prediction_);
        for (int i = 0; i < 3; ++i) {
            const float step = box.lo[i] - previous.lo[i];
            ahead[i] = std::max(ahead[i], std::min(std::fabs(step) * kStepsAhead, kFarthestAhead));
            if (step < 0.0f) ahead[i] = -ahead[i];
        }
        tree.update(proxy.leaf, const_cast<btDbvtVolume&>(volume), ahead,
                    std::max(gDbvtMargin, kSideMargin * size.length()));
    } else {
        tree.update(proxy.leaf, const_cast<btDbvtVolume&>(volume));  // a jump: as good as a new leaf
        ++inserted_[treeOf(proxy)];
    }
    leafMoved(state);
}

void PhysicsBroadphase::leafMoved(BoxState& state) {
    state.leaf = boundsOf(state.proxy->leaf->volume.Mins(), state.proxy->leaf->volume.Maxs());
    findPairs(*state.proxy);
}

void PhysicsBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    const Bounds& box = boxes_[static_cast<size_t>(boxOf(proxy))].box;
    aabbMin = btVector3(box.lo[0], box.lo[1], box.lo[2]);
    aabbMax = btVector3(box.hi[0], box.hi[1], box.hi[2]);
}

void PhysicsBroadphase::findPairs(btDbvtProxy& proxy) {
    PairFinder finder(*pairs_);
    btDbvt& movers = trees_[kMovers];
    movers.collideTTpersistentStack(movers.m_root, proxy.leaf, finder);
    if (treeOf(proxy) == kMovers) {
        btDbvt& statics = trees_[kStatics];
        statics.collideTTpersistentStack(statics.m_root, proxy.leaf, finder);
    }
}

void PhysicsBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                                btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                                const btVector3& aabbMax) {
    LeafVisitor visitor(rayCallback, keeper_);
    for (btDbvt& tree : trees_)
        tree.rayTestInternal(tree.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse,
                             rayCallback.m_signs, rayCallback.m_lambda_max, aabbMin, aabbMax, rayStack_,
                             visitor);
}

void PhysicsBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                 btBroadphaseAabbCallback& callback) {
    LeafVisitor visitor(callback, keeper_);
    const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (btDbvt& tree : trees_)
        tree.collideTV(tree.m_root, box, visitor);
}

void PhysicsBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    ++step_;
    // Leaves put in one by one in the order of the scene (a level's colliders as it loads, a
    // herd in rings, a herd put on the ground at its first step) make a deep tree, hundreds of
    // levels instead of fifteen for 20,000 leaves, and every search and re-insertion walks it. A
    // tree that took many leaves since it was last built is built again from the top; a little
    // rebalancing per step keeps it shallow as its leaves move.
    for (int t = 0; t < 2; ++t) {
        btDbvt& tree = trees_[t];
        if (inserted_[t] > kRebuildAfter && inserted_[t] * 4 > tree.m_leaves) {
            tree.optimizeTopDown(2);
            inserted_[t] = 0;
        }
        tree.optimizeIncremental(1);
    }
    btBroadphasePairArray& pairs = pairs_->getOverlappingPairArray();
    for (int i = 0; i < pairs.size();) {
        auto* a = static_cast<Box*>(pairs[i].m_pProxy0);
        auto* b = static_cast<Box*>(pairs[i].m_pProxy1);
        fitResting(*a);
        fitResting(*b);
        if (overlaps(boxes_[static_cast<size_t>(a->index)].leaf, boxes_[static_cast<size_t>(b->index)].leaf))
            ++i;
        else
            pairs_->removeOverlappingPair(a, b, dispatcher);  // the last pair takes its place
    }
}

void PhysicsBroadphase::fitResting(const Box& proxy) {
    BoxState& state = boxes_[static_cast<size_t>(proxy.index)];
    if (step_ - state.stage < kRestingSteps || state.leaf == state.box) return;
    state.leaf = state.box;
    btDbvtVolume volume = btDbvtVolume::FromMM(btVector3(state.box.lo[0], state.box.lo[1], state.box.lo[2]),
                                               btVector3(state.box.hi[0], state.box.hi[1], state.box.hi[2]));
    trees_[treeOf(proxy)].update(proxy.leaf, volume);
}

void PhysicsBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    const btDbvtNode* statics = trees_[kStatics].m_root;
    const btDbvtNode* movers = trees_[kMovers].m_root;
    btDbvtVolume bounds;
    if (statics && movers)
        Merge(statics->volume, movers->volume, bounds);
    else if (statics || movers)
        bounds = (statics ? statics : movers)->volume;
    else
        bounds = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
    aabbMin = bounds.Mins();
    aabbMax = bounds.Maxs();
}

}  // namespace ws
