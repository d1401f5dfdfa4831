// Questions asked of the Bullet world between steps: ray casts, and the character controller's
// collide-and-slide move, which sweeps its capsule through the world.
#include <algorithm>
#include <cmath>

#include "engine/PhysicsWorldImpl.h"
#include "engine/SceneObject.h"

namespace ws {
namespace {

constexpr int kMoveIterations = 4;  // hit, slide, slide again: enough for a corner

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The nearest hit that passes the layer mask (by the layer of the hit collider's object) and,
// unless asked, is not a trigger. Most candidates are turned away before any shape is tested.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, LayerMask layers, bool triggers)
        : ClosestRayResultCallback(from, to), mask(layers), hitTriggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsBody* body =
            PhysicsWorldImpl::bodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (body->trigger && !hitTriggers) return false;
        if (mask == kAllLayers || body->kind == PhysicsBody::Kind::Dynamic) return true;  // children: below
        return (mask & layerBit(body->collider->gameObject().layer())) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const PhysicsBody* body = PhysicsWorldImpl::bodyOf(r.m_collisionObject);
        Collider* c = body->colliderAt(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        if (!c || (mask != kAllLayers && !(mask & layerBit(c->gameObject().layer()))))
            return m_closestHitFraction;
        hit = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    LayerMask mask;
    bool hitTriggers;
    Collider* hit = nullptr;
};

// The nearest surface in the capsule's way: what this controller may meet, not a trigger, and
// facing against the motion (a surface it slides along or leaves is not in the way).
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const PhysicsWorldImpl& w, const PhysicsBody& s, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), world(w), self(s), direction((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == self.object.get() || PhysicsWorldImpl::bodyOf(other)->trigger) return false;
        return world.pairAllowed(self.object.get(), other);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.length2() < 1e-12f || n.normalized().dot(direction) > -1e-4f) return m_closestHitFraction;
        const PhysicsBody* body = PhysicsWorldImpl::bodyOf(r.m_hitCollisionObject);
        if (body->kind == PhysicsBody::Kind::Dynamic) {
            const Collider* c =
                body->colliderAt(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
            if (!c || !world.collidersMeet(*self.collider, *c)) return m_closestHitFraction;
        }
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    const PhysicsWorldImpl& world;
    const PhysicsBody& self;
    btVector3 direction;
};

}  // namespace

std::optional<RaycastHit> PhysicsWorldImpl::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                    LayerMask mask, bool hitTriggers) const {
    const float length = glm::length(direction);
    if (!(length > 1e-12f) || !(maxDistance > 0.0f) || !finite(origin) || !finite(direction))
        return std::nullopt;
    const glm::vec3 dir = direction / length;
    // Nothing lies beyond the world's bounds: a ray of any length ends there, which keeps the hit
    // fraction precise for "as far as it goes".
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    const btVector3 o = toBt(origin);
    const btVector3 a = (o - lo).absolute();
    const btVector3 b = (o - hi).absolute();
    const btVector3 corner(std::max(a.x(), b.x()), std::max(a.y(), b.y()), std::max(a.z(), b.z()));
    const float reach = std::min(maxDistance, corner.length() + 1.0f);
    const btVector3 to = o + toBt(dir * reach);
    RayCallback cb(o, to, mask, hitTriggers);
    world_->rayTest(o, to, cb);
    if (!cb.hasHit() || !cb.hit) return std::nullopt;
    RaycastHit hit;
    hit.collider = cb.hit;
    hit.object = &cb.hit->gameObject();
    hit.transform = &cb.hit->transform();
    hit.point = toGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * reach;
    return hit;
}

CollisionFlags PhysicsWorldImpl::move(CharacterController& cc, glm::vec3 motion) {
    CollisionFlags flags;
    cc.grounded_ = false;
    PhysicsBody* body = cc.body_;
    if (!body || !finite(motion)) return flags;
    auto* shape = static_cast<btConvexShape*>(body->shape.get());
    Transform& t = cc.transform();
    const glm::vec3 offset = t.rotation() * (cc.center * t.lossyScale());
    glm::vec3 pos = t.position() + offset;  // the capsule's centre
    const float skin = std::max(cc.skinWidth, 0.001f);
    const float cosSlope = std::cos(glm::radians(std::clamp(cc.slopeLimit, 0.0f, 90.0f)));
    glm::vec3 remaining = motion;
    for (int i = 0; i < kMoveIterations; ++i) {
        const float len = glm::length(remaining);
        if (len < 1e-6f) break;
        const glm::vec3 dir = remaining / len;
        // Swept a skin further than asked, so that ground a skin below still counts as touched.
        const btTransform from(btQuaternion::getIdentity(), toBt(pos));
        const btTransform to(btQuaternion::getIdentity(), toBt(pos + dir * (len + skin)));
        SweepCallback cb(*this, *body, from.getOrigin(), to.getOrigin());
        world_->convexSweepTest(shape, from, to, cb, 0.0f);
        if (!cb.hasHit()) {
            pos += remaining;
            break;
        }
        const float travel = std::clamp(cb.m_closestHitFraction * (len + skin) - skin, 0.0f, len);
        pos += dir * travel;
        const glm::vec3 n = glm::normalize(toGlm(cb.m_hitNormalWorld));
        glm::vec3 rest = dir * (len - travel);
        if (n.y >= cosSlope - 1e-4f) {
            flags.below = true;
            if (dir.y < 0.0f) cc.grounded_ = true;
            // The ground carries the controller: it does not slide down what it can stand on,
            // and walking uphill follows the surface.
            rest.y = 0.0f;
            if (const float into = glm::dot(rest, n); into < 0.0f) rest -= n * into;
        } else if (n.y <= -cosSlope) {
            flags.above = true;
            rest -= n * glm::dot(rest, n);
        } else {
            flags.sides = true;
            rest -= n * glm::dot(rest, n);
            // A slope too steep to stand on turns the motion aside but never lifts it.
            if (rest.y > 0.0f && motion.y <= 0.0f) {
                rest.y = 0.0f;
                glm::vec3 flat(n.x, 0.0f, n.z);
                if (glm::length(flat) > 1e-4f) {
                    flat = glm::normalize(flat);
                    if (const float into = glm::dot(rest, flat); into < 0.0f) rest -= flat * into;
                }
            }
        }
        remaining = rest;
    }
    t.setPosition(pos - offset);
    placed_[body->slot].position = t.position();
    body->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(pos)));
    world_->updateSingleAabb(body->object.get());
    return flags;
}

}  // namespace ws
