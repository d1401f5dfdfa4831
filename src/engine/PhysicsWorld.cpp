// The Bullet world of a runtime: colliders and rigid bodies made into Bullet objects, their poses
// kept in step with the transforms, the rules that say which pairs meet, and the trigger and
// collision events after each step. Ray casts and the character controller are in
// PhysicsQueries.cpp.
#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/PhysicsWorldImpl.h"
#include "engine/Prefetch.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace ws {
namespace {

constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kMovingGroup = btBroadphaseProxy::DefaultFilter;
constexpr float kSameLocal = 1e-5f;  // child offsets that differ less are float noise
constexpr int kCollisionGrace = 3;   // steps a collision may go without contact points
constexpr size_t kMovedAhead = 8;    // how far the sync's walk of the moved list reads ahead

// Applies the layer table and the ignored pairs to every pair at every step, so that a change
// takes effect on pairs that already touch. A pair that may no longer meet loses its contact
// points at once: the solver would otherwise go on pushing on the stale ones.
class RuleDispatcher : public btCollisionDispatcher {
public:
    RuleDispatcher(btCollisionConfiguration* config, PhysicsWorldImpl& world)
        : btCollisionDispatcher(config), world_(world) {
        setNearCallback(&RuleDispatcher::nearCallback);
    }

private:
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
        auto& self = static_cast<RuleDispatcher&>(dispatcher);
        auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (!self.world_.pairAllowed(a, b)) {
            if (pair.m_algorithm) {
                pair.m_algorithm->~btCollisionAlgorithm();
                dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
                pair.m_algorithm = nullptr;
            }
            return;
        }
        // A moved static collider is handed its pose only now, where it pairs with a moving body.
        self.world_.bringUpToDate(*static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
        self.world_.bringUpToDate(*static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }

    PhysicsWorldImpl& world_;
};

bool sameTransform(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < kSameLocal * kSameLocal &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < kSameLocal;
}

bool isController(const Collider& c) {
    return dynamic_cast<const CharacterController*>(&c) != nullptr;
}

// Where a single collider's Bullet object stands, from the pose inputs kept for it.
btTransform singlePose(const Placed& p) {
    if (p.terrain) return btTransform(btQuaternion::getIdentity(), toBt(p.position + p.center + p.offset));
    glm::vec3 origin = p.position + p.rotation * (p.center * p.scale);
    return btTransform(p.controller ? btQuaternion::getIdentity() : toBt(p.rotation), toBt(origin));
}

// A static single's box where its pose inputs put it, from the half sizes it keeps: as Bullet
// works it out for spheres and capsules; a turned box comes out up to a margin's width larger,
// which only makes the broadphase look at it a little sooner. No Bullet pose is made: a sphere
// (a creature's head) needs no turn at all, and Bullet's object is given its pose only when
// looked at.
void boxAt(const Placed& p, btVector3& lo, btVector3& hi) {
    const glm::vec3 origin = p.position + p.rotation * (p.center * p.scale);
    glm::vec3 extent = p.extent;
    if (!p.round) {
        const glm::mat3 turn = glm::mat3_cast(p.rotation);  // columns are the turned axes
        extent =
            glm::abs(turn[0]) * p.extent.x + glm::abs(turn[1]) * p.extent.y + glm::abs(turn[2]) * p.extent.z;
    }
    lo = toBt(origin - extent);
    hi = toBt(origin + extent);
}

// The pose of a collider (its shape's centre) in the world, as a compound child sees it.
btTransform colliderPose(const Collider& c) {
    const Transform& t = c.transform();
    glm::quat r = t.rotation();
    glm::vec3 origin = t.position() + r * (c.center * t.lossyScale());
    return btTransform(toBt(r), toBt(origin));
}

btTransform objectPose(const Transform& t) {
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}

float usableMass(const Rigidbody& rb) {
    return rb.mass > 0.0f && std::isfinite(rb.mass) ? rb.mass : 1.0f;
}

}  // namespace

PhysicsWorldImpl::PhysicsWorldImpl()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<RuleDispatcher>(config_.get(), *this)),
      broadphase_(std::make_unique<PhysicsBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static objects sleep and are only re-bounded when they move; a level of a thousand trees
    // should cost nothing per step.
    world_->setForceUpdateAllAabbs(false);
    // Creatures are colliders that the game moves a little every step. Stretching a moved box
    // ahead along its motion (three times its size) lets it stay in the tree for twenty steps
    // and more, even running, instead of leaving and entering it again every few steps; a box
    // that stops is fitted again where it pairs with a moving body.
    broadphase_->setVelocityPrediction(6.0f);
    broadphase_->setPoseKeeper(this);
    layerMasks_.fill(0xffffffffu);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    for (Collider* c : known_) {
        c->world_ = nullptr;
        c->body_ = nullptr;
        c->child_ = -1;
    }
    for (Rigidbody* rb : knownRigidbodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->inWorld_ = false;
    }
    for (Placed& p : placed_)
        if (p.transform) p.transform->physicsSlot_ = -1;
    for (auto& body : bodies_)
        leaveWorld(*body);
    bodies_.clear();
    sync_.clear();
    placed_.clear();
    links_.clear();
}

void PhysicsWorldImpl::know(Collider& c) {
    c.world_ = this;
    known_.insert(&c);
}

PhysicsBody* PhysicsWorldImpl::addBody(std::unique_ptr<PhysicsBody> body, const Placed& placed) {
    body->slot = bodies_.size();
    btCollisionObject* o = body->object.get();
    o->setUserPointer(body.get());
    const int group = body->moving ? kMovingGroup : kStaticGroup;
    const int mask = body->moving ? btBroadphaseProxy::AllFilter
                                  : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    if (btRigidBody* rigid = btRigidBody::upcast(o)) {
        world_->addRigidBody(rigid, group, mask);
    } else if (body->moving) {
        world_->addCollisionObject(o, group, mask);
    } else {
        // A static collider is only a box in the broadphase, outside Bullet's list of objects:
        // its step walks that list several times, and a reserve has tens of thousands of statics
        // that it has nothing to do for. Pairs, rays and sweeps find them through the broadphase.
        btVector3 lo, hi;
        o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
        o->setBroadphaseHandle(broadphase_->createProxy(lo, hi, o->getCollisionShape()->getShapeType(), o,
                                                        group, mask, dispatcher_.get()));
    }
    body->proxy = o->getBroadphaseHandle();
    SyncEntry entry;
    entry.collider = body->collider;
    entry.center = placed.center;
    entry.trigger = body->trigger;
    entry.dynamic = body->kind == PhysicsBody::Kind::Dynamic;
    entry.controller = body->controller;
    sync_.push_back(entry);
    placed_.push_back(placed);
    placed_.back().box = PhysicsBroadphase::boxOf(body->proxy);
    links_.emplace_back();
    linkSlot(sync_.size() - 1);
    bodies_.push_back(std::move(body));
    return bodies_.back().get();
}

void PhysicsWorldImpl::linkSlot(size_t slot) {
    Transform* t = placed_[slot].transform;
    if (!t) return;
    ++plans_;  // every plan of followers may name this place
    links_[slot].next = t->physicsSlot_;
    t->physicsSlot_ = static_cast<int>(slot);
}

void PhysicsWorldImpl::unlinkSlot(size_t slot) {
    Transform* t = placed_[slot].transform;
    if (!t) return;
    ++plans_;
    // A transform holds one or two bodies at most in practice: the chain is short.
    int* link = &t->physicsSlot_;
    while (*link != static_cast<int>(slot))
        link = &links_[static_cast<size_t>(*link)].next;
    *link = links_[slot].next;
    links_[slot].next = -1;
}

void PhysicsWorldImpl::leaveWorld(PhysicsBody& body) {
    btCollisionObject* o = body.object.get();
    if (btRigidBody::upcast(o) || body.moving) {
        world_->removeCollisionObject(o);
    } else if (btBroadphaseProxy* proxy = o->getBroadphaseHandle()) {
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
        broadphase_->destroyProxy(proxy, dispatcher_.get());
        o->setBroadphaseHandle(nullptr);
    }
    body.proxy = nullptr;
}

void PhysicsWorldImpl::removeBody(PhysicsBody* body) {
    leaveWorld(*body);
    const size_t slot = body->slot;
    const size_t last = sync_.size() - 1;
    // The last body takes the freed place, and its transform's chain follows it there. The
    // transform outlives its colliders, so this holds when called from a collider's destructor.
    unlinkSlot(slot);
    if (slot != last) {
        unlinkSlot(last);
        std::swap(bodies_[slot], bodies_.back());
        std::swap(sync_[slot], sync_.back());
        std::swap(placed_[slot], placed_.back());
        std::swap(links_[slot], links_.back());
        bodies_[slot]->slot = slot;
        linkSlot(slot);
    }
    bodies_.pop_back();
    sync_.pop_back();
    placed_.pop_back();
    links_.pop_back();
}

// ---- Colliders ----------------------------------------------------------------------------------

void PhysicsWorldImpl::addCollider(Collider& c) {
    know(c);
    if (c.body_ || !c.isActiveAndEnabled()) return;
    Rigidbody* rb = isController(c) ? nullptr : c.attachedRigidbody();
    if (rb && !rb->inWorld_) rb = nullptr;  // it joins when the rigid body itself is enabled
    if (rb && rb->body_ && !c.isTrigger) {
        PhysicsBody& body = *rb->body_;
        PhysicsBody::Child child;
        child.collider = &c;
        child.shape = c.makeShape();
        child.scale = c.transform().lossyScale();
        child.local = objectPose(rb->transform()).inverse() * colliderPose(c);
        body.children.push_back(std::move(child));
        c.body_ = &body;
        rebuildShape(body);
        return;
    }
    makeSingle(c, rb);
}

void PhysicsWorldImpl::makeSingle(Collider& c, Rigidbody* rb) {
    auto body = std::make_unique<PhysicsBody>();
    const bool controller = isController(c);
    body->collider = &c;
    body->controller = controller;
    body->moving = rb != nullptr || controller;
    body->kind = body->moving ? PhysicsBody::Kind::Kinematic : PhysicsBody::Kind::Static;
    body->trigger = c.isTrigger && !controller;
    body->shape = c.makeShape();
    Placed placed;
    Transform& t = c.transform();
    placed.transform = &t;
    placed.controller = controller;
    placed.moving = body->moving;
    placed.position = t.position();
    placed.center = c.center;
    if (auto* terrain = dynamic_cast<TerrainCollider*>(&c)) {
        placed.terrain = true;
        placed.offset = terrain->shapeOffset();
    } else {
        placed.rotation = t.rotation();
        placed.scale = t.lossyScale();
    }
    const btTransform pose = singlePose(placed);

    int flags = body->moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (body->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (body->moving && !body->trigger) {
        // A kinematic rigid body, so that the solver sees its motion and pushes what it meets.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, body->shape.get());
        body->object = std::make_unique<btRigidBody>(info);
    } else {
        body->object = std::make_unique<btCollisionObject>();
        body->object->setCollisionShape(body->shape.get());
    }
    btVector3 lo, hi;
    body->shape->getAabb(btTransform::getIdentity(), lo, hi);
    placed.extent = toGlm((hi - lo) * 0.5f);
    placed.round = body->shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    btCollisionObject& o = *body->object;
    o.setCollisionFlags((o.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) | flags);
    o.setWorldTransform(pose);
    o.setInterpolationWorldTransform(pose);
    o.setActivationState(body->moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    PhysicsBody* raw = addBody(std::move(body), placed);
    c.body_ = raw;
    c.child_ = -1;
}

void PhysicsWorldImpl::removeCollider(Collider& c, bool leaving) {
    if (PhysicsBody* body = c.body_) {
        c.body_ = nullptr;
        c.child_ = -1;
        if (body->kind == PhysicsBody::Kind::Dynamic) {
            std::erase_if(body->children, [&](const PhysicsBody::Child& ch) { return ch.collider == &c; });
            rebuildShape(*body);
        } else {
            removeBody(body);
        }
        wakeAll();  // what rested on it falls
    }
    if (leaving) dropTouches(c);
}

void PhysicsWorldImpl::refreshCollider(Collider& c) {
    removeCollider(c, false);
    addCollider(c);
}

void PhysicsWorldImpl::colliderDestroyed(Collider& c) {
    known_.erase(&c);
    std::erase_if(ignored_, [&](const PairKey& k) { return k.a == &c || k.b == &c; });
    dropTouches(c);
    PhysicsBody* body = c.body_;
    if (!body) return;
    c.body_ = nullptr;
    if (body->kind == PhysicsBody::Kind::Dynamic) {
        std::erase_if(body->children, [&](const PhysicsBody::Child& ch) { return ch.collider == &c; });
        rebuildShape(*body);  // from the shapes and offsets it keeps: no transform is read
    } else {
        removeBody(body);
    }
}

// ---- Rigid bodies ----------------------------------------------------------------------------

void PhysicsWorldImpl::addRigidbody(Rigidbody& rb) {
    rb.world_ = this;
    knownRigidbodies_.insert(&rb);
    if (rb.inWorld_) return;
    rb.inWorld_ = true;
    rigidbodies_.push_back(&rb);
    rb.appliedKinematic_ = rb.isKinematic;
    rb.appliedGravity_ = rb.useGravity;
    rb.appliedMass_ = rb.mass;
    if (!rb.isKinematic) makeDynamic(rb);
    reregisterUnder(rb);
}

void PhysicsWorldImpl::makeDynamic(Rigidbody& rb) {
    auto body = std::make_unique<PhysicsBody>();
    body->kind = PhysicsBody::Kind::Dynamic;
    body->moving = true;
    body->rigidbody = &rb;
    body->shape = std::make_unique<btCompoundShape>();  // no colliders yet
    const Transform& t = rb.transform();
    body->position = t.position();
    body->rotation = t.rotation();
    btRigidBody::btRigidBodyConstructionInfo info(usableMass(rb), nullptr, body->shape.get(),
                                                  btVector3(1, 1, 1));
    auto rigid = std::make_unique<btRigidBody>(info);
    const btTransform pose = objectPose(t);
    rigid->setWorldTransform(pose);
    rigid->setInterpolationWorldTransform(pose);
    rigid->setLinearVelocity(toBt(rb.velocity_));
    body->object = std::move(rigid);
    PhysicsBody* raw = addBody(std::move(body), Placed{});
    rb.body_ = raw;
    applyMass(*raw);
    applyGravity(*raw);
}

void PhysicsWorldImpl::rebuildShape(PhysicsBody& body, bool reshape) {
    // The old shapes stay alive until the body lets go of them.
    std::vector<std::unique_ptr<btCollisionShape>> old;
    old.push_back(std::move(body.shape));
    if (reshape)
        for (auto& child : body.children) {
            const glm::vec3 scale = child.collider->transform().lossyScale();
            if (scale == child.scale) continue;
            old.push_back(std::move(child.shape));
            child.shape = child.collider->makeShape();
            child.scale = scale;
        }
    for (size_t i = 0; i < body.children.size(); ++i)
        body.children[i].collider->child_ = static_cast<int>(i);
    // One collider centred on the body's own object is the body's shape itself. Bullet's compound
    // shapes lose their contact points now and then as they roll, and cost more besides.
    body.direct =
        body.children.size() == 1 && sameTransform(body.children[0].local, btTransform::getIdentity());
    btCollisionShape* shape = nullptr;
    if (body.direct) {
        shape = body.children[0].shape.get();
    } else {
        auto compound = std::make_unique<btCompoundShape>();
        for (auto& child : body.children)
            compound->addChildShape(child.local, child.shape.get());
        shape = compound.get();
        body.shape = std::move(compound);
    }
    btCollisionObject& o = *body.object;
    o.setCollisionShape(shape);
    // Pairs cached their algorithms for the old shape; they are made again at the next step.
    if (o.getBroadphaseHandle()) {
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(o.getBroadphaseHandle(),
                                                                    dispatcher_.get());
        world_->updateSingleAabb(&o);
    }
    applyMass(body);
}

void PhysicsWorldImpl::applyMass(PhysicsBody& body) {
    Rigidbody& rb = *body.rigidbody;
    auto* rigid = btRigidBody::upcast(body.object.get());
    if (!(rb.mass > 0.0f && std::isfinite(rb.mass)) && !rb.reported_) {
        rb.reported_ = true;
        log::error("Object \"" + rb.gameObject().name() +
                   "\": Rigidbody.mass: expected a number above 0, found " + std::to_string(rb.mass) +
                   "; using 1");
    }
    const float mass = usableMass(rb);
    btVector3 inertia(1.0f, 1.0f, 1.0f);
    const btCollisionShape* shape = rigid->getCollisionShape();
    if (!body.children.empty())
        shape->calculateLocalInertia(mass, inertia);
    else
        inertia *= 0.1f * mass;  // a ball of half a unit: a body without colliders still turns sanely
    rigid->setMassProps(mass, inertia);
    rigid->updateInertiaTensor();
    rb.appliedMass_ = rb.mass;
    // Fast small bodies (projectiles) would pass through thin walls in one step.
    if (!body.children.empty()) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        const float r = std::max(std::min({half.x(), half.y(), half.z()}), 0.01f);
        rigid->setCcdMotionThreshold(r);
        rigid->setCcdSweptSphereRadius(r * 0.8f);
    }
}

void PhysicsWorldImpl::applyGravity(PhysicsBody& body) {
    Rigidbody& rb = *body.rigidbody;
    auto* rigid = btRigidBody::upcast(body.object.get());
    if (rb.useGravity) {
        rigid->setFlags(rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid->setGravity(world_->getGravity());
    } else {
        rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    rigid->activate(true);
    rb.appliedGravity_ = rb.useGravity;
}

void PhysicsWorldImpl::reregisterUnder(Rigidbody& rb, std::vector<Collider*> extra) {
    std::vector<Collider*> list = rb.gameObject().getComponentsInChildren<Collider>();
    list.insert(list.end(), extra.begin(), extra.end());
    for (Collider* c : list)
        if (c->body_) removeCollider(*c, false);
    for (Collider* c : list)
        if (c->isActiveAndEnabled() && !c->body_) addCollider(*c);
}

// Empties a dynamic body; its colliders are left out of the world, for the caller to place again.
std::vector<Collider*> PhysicsWorldImpl::detachChildren(PhysicsBody& body) {
    std::vector<Collider*> out;
    for (auto& ch : body.children) {
        ch.collider->body_ = nullptr;
        ch.collider->child_ = -1;
        out.push_back(ch.collider);
    }
    body.children.clear();
    return out;
}

void PhysicsWorldImpl::removeRigidbody(Rigidbody& rb) {
    if (!rb.inWorld_) return;
    rb.inWorld_ = false;
    std::erase(rigidbodies_, &rb);
    std::vector<Collider*> extra;
    if (PhysicsBody* body = rb.body_) {
        rb.velocity_ = toGlm(btRigidBody::upcast(body->object.get())->getLinearVelocity());
        extra = detachChildren(*body);
        removeBody(body);
        rb.body_ = nullptr;
    }
    reregisterUnder(rb, extra);
    wakeAll();
}

void PhysicsWorldImpl::rigidbodyDestroyed(Rigidbody& rb) {
    knownRigidbodies_.erase(&rb);
    std::erase(rigidbodies_, &rb);
    if (PhysicsBody* body = rb.body_) {
        detachChildren(*body);
        removeBody(body);
        rb.body_ = nullptr;
    }
    rb.inWorld_ = false;
}

void PhysicsWorldImpl::applyRigidbody(Rigidbody& rb) {
    if (!rb.inWorld_) return;
    if (rb.isKinematic != rb.appliedKinematic_) {
        rb.appliedKinematic_ = rb.isKinematic;
        std::vector<Collider*> extra;
        if (PhysicsBody* body = rb.body_) {
            extra = detachChildren(*body);
            removeBody(body);
            rb.body_ = nullptr;
        }
        rb.velocity_ = glm::vec3(0.0f);  // a body let go starts at rest
        if (!rb.isKinematic) makeDynamic(rb);
        reregisterUnder(rb, extra);
        wakeAll();
    }
    if (PhysicsBody* body = rb.body_) {
        if (rb.useGravity != rb.appliedGravity_) applyGravity(*body);
        if (rb.mass != rb.appliedMass_) applyMass(*body);
    }
}

glm::vec3 PhysicsWorldImpl::velocityOf(const Rigidbody& rb) const {
    if (rb.body_) return toGlm(btRigidBody::upcast(rb.body_->object.get())->getLinearVelocity());
    return rb.velocity_;
}

void PhysicsWorldImpl::setVelocity(Rigidbody& rb, glm::vec3 v) {
    rb.velocity_ = v;
    if (rb.body_) {
        auto* rigid = btRigidBody::upcast(rb.body_->object.get());
        rigid->setLinearVelocity(toBt(v));
        rigid->activate(true);
    }
}

void PhysicsWorldImpl::addImpulse(Rigidbody& rb, glm::vec3 impulse) {
    if (!rb.body_) return;  // kinematic bodies are moved by their transform only
    auto* rigid = btRigidBody::upcast(rb.body_->object.get());
    rigid->applyCentralImpulse(toBt(impulse));
    rigid->activate(true);
}

void PhysicsWorldImpl::wakeAll() {
    for (Rigidbody* rb : rigidbodies_)
        if (rb->body_) rb->body_->object->activate(true);
}

// ---- Following the transforms ------------------------------------------------------------------

void PhysicsWorldImpl::syncSingle(size_t slot, std::vector<Collider*>& refresh, bool& movedStatic) {
    SyncEntry& e = sync_[slot];
    const Collider& c = *e.collider;
    if (!e.controller && c.isTrigger != e.trigger) {
        refresh.push_back(bodies_[slot]->collider);
        return;
    }
    const bool recentred = c.center != e.center;
    if (recentred) {  // the sync's entry keeps it too, to see the next change
        e.center = c.center;
        placed_[slot].center = c.center;
    }
    syncPose(slot, refresh, movedStatic, recentred);
}

void PhysicsWorldImpl::syncPose(size_t slot, std::vector<Collider*>& refresh, bool& movedStatic, bool force) {
    Placed& placed = placed_[slot];
    const Transform& t = *placed.transform;
    placed.localPosition = t.localPosition_;
    placed.localRotation = t.localRotation_;
    placed.localScale = t.localScale_.x;
    const glm::vec3 p = t.position();
    glm::quat r{1.0f, 0.0f, 0.0f, 0.0f};
    if (!placed.terrain) {
        r = t.rotation();
        if (t.lossyScale() != placed.scale) {
            refresh.push_back(bodies_[slot]->collider);
            return;
        }
    }
    place(slot, p, r, movedStatic, force);
}

void PhysicsWorldImpl::syncFollower(size_t slot, const Transform& parent, std::vector<Collider*>& refresh,
                                    bool& movedStatic) {
    // The child's world pose as Transform::refresh works it out under a uniform chain of scales,
    // to the last bit, so that a head placed here and one placed from its own transform agree.
    Placed& placed = placed_[slot];
    if (parent.worldScale_ * placed.localScale != placed.scale) {
        refresh.push_back(bodies_[slot]->collider);
        return;
    }
    const glm::vec3 p =
        parent.worldPosition_ + parent.worldRotation_ * (parent.worldScale_ * placed.localPosition);
    const glm::quat r = parent.worldRotation_ * placed.localRotation;
    place(slot, p, r, movedStatic, false);
}

void PhysicsWorldImpl::place(size_t slot, glm::vec3 p, glm::quat r, bool& movedStatic, bool force) {
    Placed& placed = placed_[slot];
    if (!force && p == placed.position && r == placed.rotation) return;
    placed.position = p;
    placed.rotation = r;
    if (placed.moving) {
        PhysicsBody& body = *bodies_[slot];
        body.object->setWorldTransform(singlePose(placed));
        world_->updateSingleAabb(body.object.get());
        return;
    }
    // A static collider's box goes straight to the broadphase, from the pose at hand, and Bullet's
    // object gets the pose when something looks at it. A walking herd comes here for every body
    // and head at every step, and most of them pair with nothing and meet no ray.
    placed.posePending = true;
    btVector3 lo, hi;
    if (placed.terrain)  // rarely moved, and Bullet centres its field itself
        bodies_[slot]->shape->getAabb(singlePose(placed), lo, hi);
    else
        boxAt(placed, lo, hi);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    broadphase_->moveBox(placed.box, lo - threshold, hi + threshold);
    movedStatic = true;
}

void PhysicsWorldImpl::bringUpToDate(btCollisionObject& object) {
    const PhysicsBody* body = bodyOf(&object);
    if (!body) return;
    Placed& placed = placed_[body->slot];
    if (!placed.posePending) return;
    placed.posePending = false;
    object.setWorldTransform(singlePose(placed));
}

void PhysicsWorldImpl::syncMoved(Transform& t, std::vector<Collider*>& refresh, bool& movedStatic) {
    for (int s = t.physicsSlot_; s >= 0;) {
        const size_t slot = static_cast<size_t>(s);
        Link& link = links_[slot];
        s = link.next;
        syncPose(slot, refresh, movedStatic);
        link.synced = true;
    }
    if (t.physicsPlan_ != plans_) planFollowers(t);
    if (t.physicsCovered_) {
        // No child has a collider (a camera, a weapon): nothing to sync below.
        if (t.physicsFollowers_ < 0) return;
        if (t.stale()) t.refresh();
        // A non-uniform scale above shears the children, which only the transform gets right.
        if (t.uniformChain_) {
            // A follower whose own pose changed is on the list too: its turn reads its transform
            // and keeps the local pose that this placing starts from.
            for (int s = t.physicsFollowers_; s >= 0;) {
                const size_t slot = static_cast<size_t>(s);
                Link& link = links_[slot];
                s = link.nextFollower;
                syncFollower(slot, t, refresh, movedStatic);
                link.synced = true;
            }
            return;
        }
    }
    // A listed child has its own turn on the list, with everything under it.
    for (Transform* child : t.children())
        if (!child->onMovedList()) syncMoved(*child, refresh, movedStatic);
}

void PhysicsWorldImpl::planFollowers(Transform& t) {
    t.physicsPlan_ = plans_;
    t.physicsFollowers_ = -1;
    t.physicsCovered_ = false;
    for (const Transform* child : t.children()) {
        if (!child->children().empty()) return;
        const glm::vec3 scale = child->localScale_;
        if (child->physicsSlot_ >= 0 && (scale.x != scale.y || scale.y != scale.z)) return;
        for (int s = child->physicsSlot_; s >= 0; s = links_[static_cast<size_t>(s)].next) {
            const Placed& placed = placed_[static_cast<size_t>(s)];
            if (placed.moving || placed.terrain) return;
        }
    }
    for (const Transform* child : t.children())
        for (int s = child->physicsSlot_; s >= 0;) {
            const size_t slot = static_cast<size_t>(s);
            Placed& placed = placed_[slot];
            placed.localPosition = child->localPosition_;
            placed.localRotation = child->localRotation_;
            placed.localScale = child->localScale_.x;
            links_[slot].nextFollower = t.physicsFollowers_;
            t.physicsFollowers_ = s;
            s = links_[slot].next;
        }
    t.physicsCovered_ = true;
}

void PhysicsWorldImpl::syncDynamic(PhysicsBody& body, std::vector<PhysicsBody*>& rebuild,
                                   std::vector<Collider*>& refresh) {
    const Transform& t = body.rigidbody->transform();
    const glm::vec3 p = t.position();
    const glm::quat r = t.rotation();
    auto* rigid = btRigidBody::upcast(body.object.get());
    bool bounds = false;
    if (p != body.position || r != body.rotation) {
        // The game moved the object: the body jumps there and keeps its velocity.
        const btTransform pose(toBt(r), toBt(p));
        rigid->setWorldTransform(pose);
        rigid->setInterpolationWorldTransform(pose);
        rigid->activate(true);
        body.position = p;
        body.rotation = r;
        bounds = true;
    }
    if (!body.children.empty()) {
        const btTransform inverse = btTransform(toBt(r), toBt(p)).inverse();
        bool moved = false;
        bool reshaped = false;
        for (auto& child : body.children) {
            Collider& c = *child.collider;
            if (c.isTrigger) {  // a trigger is a body of its own
                refresh.push_back(&c);
                continue;
            }
            if (c.transform().lossyScale() != child.scale) reshaped = true;
            const btTransform local = inverse * colliderPose(c);
            if (!sameTransform(local, child.local)) {
                child.local = local;
                moved = true;
            }
        }
        if (reshaped || (moved && body.direct)) {
            rebuild.push_back(&body);
        } else if (moved) {
            auto& compound = static_cast<btCompoundShape&>(*body.shape);
            for (size_t i = 0; i < body.children.size(); ++i)
                compound.updateChildTransform(static_cast<int>(i), body.children[i].local, false);
            compound.recalculateLocalAabb();
            bounds = true;
            if (body.children.size() == 1 &&
                sameTransform(body.children[0].local, btTransform::getIdentity()))
                rebuild.push_back(&body);  // centred again: its own shape will do
        }
    }
    if (bounds) world_->updateSingleAabb(rigid);
}

void PhysicsWorldImpl::prefetchEntries(const Transform& t) const {
    const int slots[] = {t.physicsSlot_, t.physicsPlan_ == plans_ ? t.physicsFollowers_ : -1};
    for (int s : slots)
        if (s >= 0 && static_cast<size_t>(s) < placed_.size())
            prefetch(&placed_[static_cast<size_t>(s)], sizeof(Placed));
}

void PhysicsWorldImpl::syncTransforms() {
    // Fields of rigid bodies that the game wrote directly.
    for (size_t i = 0; i < rigidbodies_.size(); ++i)
        applyRigidbody(*rigidbodies_[i]);
    // Kept from step to step; nothing the sync calls reaches the game's code, which could sync again.
    std::vector<Collider*>& refresh = refresh_;
    std::vector<PhysicsBody*>& rebuild = rebuild_;
    bool movedStatic = false;
    if (scene_ && scene_->hierarchyVersion() != seenHierarchy_) {
        seenHierarchy_ = scene_->hierarchyVersion();
        ++plans_;
    }
    // The single colliders of what moved come first, found from the scene's moved list through
    // each transform's chain of bodies, and those of the objects under them, which moved along but
    // are not listed: a walking herd costs what moved, not a look at every body. Each is taken off
    // the list while at hand; a child taken off before its parent's turn is looked at again then,
    // and found where it was placed.
    if (scene_) {
        // A herd's transforms lie in allocations of their own, cold since the minds moved them: the
        // walk asks for the transform a few places on, and for the entries of the one halfway
        // there, whose transform has come in by then, so that their waits overlap.
        const std::vector<Transform*>& moved = scene_->moved();
        const size_t count = moved.size();
        for (size_t i = 0; i < count; ++i) {
            if (i + kMovedAhead < count)
                if (const Transform* next = moved[i + kMovedAhead]) prefetch(next, sizeof(Transform));
            if (i + kMovedAhead / 2 < count)
                if (const Transform* near = moved[i + kMovedAhead / 2]) prefetchEntries(*near);
            if (Transform* t = moved[i]) {
                syncMoved(*t, refresh, movedStatic);
                Scene::takeMoved(*t);
            }
        }
    }
    // Then rigid bodies (few and mostly moving: each is looked at), controllers, and the colliders
    // whose trigger flag or centre the game changed, moved or not; those read from the sync's
    // array and the collider alone, not the transform or the body.
    for (size_t i = 0; i < sync_.size(); ++i) {
        const SyncEntry& e = sync_[i];
        if (e.dynamic) {
            syncDynamic(*bodies_[i], rebuild, refresh);
            continue;
        }
        // Only a body the walk synced is written to: a resting reserve's links stay as they were.
        const bool synced = links_[i].synced;
        if (synced) links_[i].synced = false;
        if ((!synced && (!scene_ || e.controller)) || e.collider->isTrigger != e.trigger ||
            e.collider->center != e.center)
            syncSingle(i, refresh, movedStatic);
    }
    if (scene_) scene_->clearTakenMoved();
    for (PhysicsBody* body : rebuild)
        rebuildShape(*body, true);
    for (Collider* c : refresh)
        if (c->body_) refreshCollider(*c);
    if (movedStatic) wakeAll();
    refresh.clear();
    rebuild.clear();
}

void PhysicsWorldImpl::writeBack() {
    for (Rigidbody* rb : rigidbodies_) {
        PhysicsBody* body = rb->body_;
        if (!body || !body->object->isActive()) continue;
        const btTransform& pose = body->object->getWorldTransform();
        Transform& t = rb->transform();
        t.setPositionAndRotation(toGlm(pose.getOrigin()), toGlm(pose.getRotation()));
        // Kept as the transform reads it back, so that only a move by the game counts as a jump.
        body->position = t.position();
        body->rotation = t.rotation();
    }
}

void PhysicsWorldImpl::step(float seconds) {
    syncTransforms();
    // A scene without a collider (a menu, a room of widgets) has nothing to step or to touch.
    if (bodies_.empty() && touching_.empty()) return;
    bool simulated = false;
    for (Rigidbody* rb : rigidbodies_)
        if (rb->body_) {
            rb->body_->impactVelocity = velocityOf(*rb);
            simulated = true;
        }
    if (simulated) {
        world_->stepSimulation(seconds, 0);
    } else {
        // Without a rigid body there is nothing to move or solve (controllers and creatures are
        // kinematic, placed by the game): only the overlaps are looked at, for triggers and touches,
        // and a scene of colliders skips the rest of the step.
        world_->getDispatchInfo().m_timeStep = seconds;
        world_->performDiscreteCollisionDetection();
    }
    writeBack();
    // The touches are all read before the first handler runs, which may step the world again.
    gatherTouches(now_);
    sendEvents(now_);
}

void PhysicsWorldImpl::clear() {
    // Everything that will not survive the load leaves in one go, so that tearing the scene down
    // costs no rebuilds; the colliders' own onDisable then finds them gone.
    auto staying = [](SceneObject& o) { return o.transform().root()->object().keptAcrossLoads(); };
    for (size_t i = 0; i < rigidbodies_.size();) {
        Rigidbody* rb = rigidbodies_[i];
        if (staying(rb->gameObject())) {
            ++i;
            continue;
        }
        if (PhysicsBody* body = rb->body_) {
            for (Collider* c : detachChildren(*body))
                dropTouches(*c);
            removeBody(body);
            rb->body_ = nullptr;
        }
        rb->inWorld_ = false;
        rigidbodies_.erase(rigidbodies_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (size_t i = 0; i < bodies_.size();) {
        PhysicsBody* body = bodies_[i].get();
        if (body->kind == PhysicsBody::Kind::Dynamic || staying(body->collider->gameObject())) {
            ++i;
            continue;
        }
        Collider* c = body->collider;
        c->body_ = nullptr;
        dropTouches(*c);
        removeBody(body);  // the last body moves into slot i
    }
}

glm::vec3 PhysicsWorldImpl::gravity() const {
    return toGlm(world_->getGravity());
}

void PhysicsWorldImpl::setGravity(glm::vec3 g) {
    world_->setGravity(toBt(g));
    wakeAll();
}

// ---- Rules --------------------------------------------------------------------------------------

void PhysicsWorldImpl::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        log::error("Physics: layers run from 0 to 31, found " + std::to_string(a) + " and " +
                   std::to_string(b));
        return;
    }
    if (ignore) {
        layerMasks_[static_cast<size_t>(a)] &= ~layerBit(b);
        layerMasks_[static_cast<size_t>(b)] &= ~layerBit(a);
    } else {
        layerMasks_[static_cast<size_t>(a)] |= layerBit(b);
        layerMasks_[static_cast<size_t>(b)] |= layerBit(a);
    }
    wakeAll();
}

bool PhysicsWorldImpl::layersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (layerMasks_[static_cast<size_t>(a)] & layerBit(b)) != 0;
}

void PhysicsWorldImpl::ignoreCollision(const Collider& a, const Collider& b, bool ignore) {
    if (&a == &b) return;
    // The colliders must tell this world when they go, so that a new collider at the same address
    // is not ignored; the API takes them const, as it changes nothing in them that callers see.
    know(const_cast<Collider&>(a));
    know(const_cast<Collider&>(b));
    if (ignore)
        ignored_.insert(keyOf(&a, &b, false));
    else
        ignored_.erase(keyOf(&a, &b, false));
    wakeAll();
}

bool PhysicsWorldImpl::collidersMeet(const Collider& a, const Collider& b) const {
    if (!layersCollide(a.gameObject().layer(), b.gameObject().layer())) return false;
    return ignored_.empty() || !ignored_.count(keyOf(&a, &b, false));
}

bool PhysicsWorldImpl::pairAllowed(const btCollisionObject* oa, const btCollisionObject* ob) const {
    const PhysicsBody* a = bodyOf(oa);
    const PhysicsBody* b = bodyOf(ob);
    if (!a || !b) return true;
    if (!a->moving && !b->moving) return false;
    if (a->kind != PhysicsBody::Kind::Dynamic && b->kind != PhysicsBody::Kind::Dynamic)
        return collidersMeet(*a->collider, *b->collider);
    // A moving body of several colliders meets the other side when any one of them does.
    auto any = [](const PhysicsBody& body, auto&& test) {
        if (body.kind != PhysicsBody::Kind::Dynamic) return test(*body.collider);
        for (const auto& ch : body.children)
            if (test(*ch.collider)) return true;
        return false;
    };
    return any(*a, [&](const Collider& ca) {
        return any(*b, [&](const Collider& cb) { return collidersMeet(ca, cb); });
    });
}

// ---- Events -------------------------------------------------------------------------------------

glm::vec3 PhysicsWorldImpl::velocityAtImpact(const PhysicsBody& body) const {
    if (body.kind == PhysicsBody::Kind::Dynamic) return body.impactVelocity;
    if (const btRigidBody* rigid = btRigidBody::upcast(body.object.get()))
        return toGlm(rigid->getLinearVelocity());
    return glm::vec3(0.0f);
}

void PhysicsWorldImpl::gatherTouches(std::vector<Touch>& now) {
    now.clear();
    nowIndex_.clear();
    depth_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        const PhysicsBody* b0 = bodyOf(m->getBody0());
        const PhysicsBody* b1 = bodyOf(m->getBody1());
        if (!b0 || !b1 || (!b0->moving && !b1->moving)) continue;
        const bool trigger = b0->trigger || b1->trigger;
        // Collisions need a body that the simulation moves; triggers any moving side.
        if (!trigger && b0->kind != PhysicsBody::Kind::Dynamic && b1->kind != PhysicsBody::Kind::Dynamic)
            continue;
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            Collider* c0 = b0->colliderAt(p.m_index0);
            Collider* c1 = b1->colliderAt(p.m_index1);
            if (!c0 || !c1 || c0 == c1 || !collidersMeet(*c0, *c1)) continue;
            const PairKey key = keyOf(c0, c1, trigger);
            const float d = p.getDistance();
            // Bullet keeps points a little apart; a trigger counts only overlap, and a collision
            // must touch to begin but stays while Bullet keeps its points, so that a body resting
            // on the ground does not land again at every step.
            if (d > 0.0f && (trigger || !touchIndex_.contains(key))) continue;
            if (const size_t at = nowIndex_.find(key); at != PairIndex::kNone) {
                if (d < depth_[at]) {
                    depth_[at] = d;
                    Touch& t = now[at];
                    const bool same = t.a.get() == c0;
                    t.point = toGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
                    t.normal = toGlm(p.m_normalWorldOnB) * (same ? 1.0f : -1.0f);
                }
                continue;
            }
            Touch t;
            t.key = key;
            t.a = c0;
            t.b = c1;
            t.point = toGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            t.normal = toGlm(p.m_normalWorldOnB);
            t.velocityA = velocityAtImpact(*b0);
            t.velocityB = velocityAtImpact(*b1);
            nowIndex_.insert(key, now.size());
            depth_.push_back(d);
            now.push_back(std::move(t));
        }
        // Bullet keeps contact points from step to step and only re-measures them along their old
        // normal, so a body passing through a trigger would seem to stay inside after it left.
        // Trigger pairs start afresh at every step instead; a sleeping pair keeps what it had.
        if (trigger && (m->getBody0()->isActive() || m->getBody1()->isActive())) m->clearManifold();
    }
}

void PhysicsWorldImpl::sendEvents(std::vector<Touch>& now) {
    // Nothing touches and nothing did: no pair begins, stays or ends.
    if (now.empty() && touching_.empty()) return;
    using Kind = TouchEvent::Kind;
    // A handler may step the world again, which sends events of its own.
    std::vector<TouchEvent> events;
    events.swap(events_);
    auto both = [&](Kind kind, const Touch& t) {
        Collision ca{nullptr, nullptr, t.point, t.normal, t.velocityA - t.velocityB};
        Collision cb{nullptr, nullptr, t.point, -t.normal, t.velocityB - t.velocityA};
        events.push_back({kind, t.a, t.b, ca});
        events.push_back({kind, t.b, t.a, cb});
    };
    for (const Touch& t : now) {
        const bool was = touchIndex_.contains(t.key);
        if (!was)
            both(t.key.trigger ? Kind::Enter : Kind::Hit, t);
        else if (t.key.trigger)
            both(Kind::Stay, t);
    }
    // Pairs that touched before keep their place, so stays go out in the order pairs began. A
    // collision that loses its points for a step or two (Bullet drops them now and then as bodies
    // roll) has not ended: it may not begin again until it has been apart a little while.
    for (Touch& t : touching_) {
        if (const size_t at = nowIndex_.find(t.key); at != PairIndex::kNone) {
            ordered_.push_back(std::move(now[at]));
        } else if (t.key.trigger) {
            both(Kind::Exit, t);
        } else if (t.missing < kCollisionGrace) {
            ++t.missing;
            ordered_.push_back(std::move(t));
        }
    }
    for (Touch& t : now)
        if (!touchIndex_.contains(t.key)) ordered_.push_back(std::move(t));
    // The same pairs in the same places (a body resting, a zone stood in) keep their index.
    const bool samePlaces = ordered_.size() == touching_.size() &&
                            std::equal(ordered_.begin(), ordered_.end(), touching_.begin(),
                                       [](const Touch& x, const Touch& y) { return x.key == y.key; });
    touching_.swap(ordered_);
    ordered_.clear();
    if (!samePlaces) indexTouches();

    // Handlers may enable, disable or destroy anything; every target is looked up afresh.
    std::vector<Ref<Behaviour>> receivers;
    receivers.swap(receivers_);
    for (TouchEvent& e : events) {
        Collider* self = e.self.get();
        Collider* other = e.other.get();
        if (!self || !other) continue;
        receivers.clear();
        for (const auto& b : self->gameObject().components())
            receivers.emplace_back(b.get());
        for (const Ref<Behaviour>& ref : receivers) {
            Behaviour* b = ref.get();
            if (!b || !b->isActiveAndEnabled() || !e.other.get()) continue;
            switch (e.kind) {
                case Kind::Enter:
                    b->onTriggerEnter(*other);
                    break;
                case Kind::Stay:
                    b->onTriggerStay(*other);
                    break;
                case Kind::Exit:
                    b->onTriggerExit(*other);
                    break;
                case Kind::Hit: {
                    Collision c = e.collision;
                    c.collider = other;
                    c.object = &other->gameObject();
                    b->onCollisionEnter(c);
                    break;
                }
            }
        }
    }
    receivers.clear();
    receivers_.swap(receivers);
    events.clear();
    events_.swap(events);
}

void PhysicsWorldImpl::dropTouches(const Collider& c) {
    const size_t before = touching_.size();
    std::erase_if(touching_, [&](const Touch& t) { return t.key.a == &c || t.key.b == &c; });
    if (touching_.size() != before) indexTouches();
}

void PhysicsWorldImpl::indexTouches() {
    touchIndex_.clear();
    for (size_t i = 0; i < touching_.size(); ++i)
        touchIndex_.insert(touching_[i].key, i);
}

// ---- The index of pairs -------------------------------------------------------------------------

void PhysicsWorldImpl::PairIndex::clear() {
    count_ = 0;
    if (++stamp_ != 0) return;
    // The stamps came round after four billion clears: every slot is emptied once.
    for (Slot& s : slots_)
        s.stamp = 0;
    stamp_ = 1;
}

size_t PhysicsWorldImpl::PairIndex::home(const PairKey& key) const {
    // Colliders lie at aligned addresses whose low bits are all alike: the products' high bits,
    // where every bit of the address counts, are folded down onto the bits the mask keeps.
    std::uint64_t h =
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key.a)) * 0x9e3779b97f4a7c15ull;
    h ^= static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key.b)) * 0xc2b2ae3d27d4eb4full;
    h ^= h >> 32;
    h ^= key.trigger ? 1u : 0u;
    return static_cast<size_t>(h) & (slots_.size() - 1);
}

size_t PhysicsWorldImpl::PairIndex::find(const PairKey& key) const {
    if (count_ == 0) return kNone;
    const size_t mask = slots_.size() - 1;
    // Never more than half full: an empty slot ends every search.
    for (size_t i = home(key);; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.stamp != stamp_) return kNone;
        if (s.key == key) return s.place;
    }
}

void PhysicsWorldImpl::PairIndex::insert(const PairKey& key, size_t place) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const size_t mask = slots_.size() - 1;
    size_t i = home(key);
    while (slots_[i].stamp == stamp_)
        i = (i + 1) & mask;
    slots_[i] = Slot{key, static_cast<std::uint32_t>(place), stamp_};
    ++count_;
}

void PhysicsWorldImpl::PairIndex::grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.resize(std::max<size_t>(16, old.size() * 2));  // every stamp 0: empty
    count_ = 0;
    for (const Slot& s : old)
        if (s.stamp == stamp_) insert(s.key, s.place);
}

}  // namespace ws
