// Pose arithmetic and the hierarchy. World poses are kept and worked out again, parent first, the
// first time they are read after a change above or at the object.
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace ws {
namespace {

float wrapDegrees(float a) {
    float w = std::fmod(a, 360.0f);
    if (w < 0.0f) w += 360.0f;
    if (w >= 360.0f - 1e-4f) w = 0.0f;
    if (std::fabs(w) < 1e-4f) w = 0.0f;
    return w;
}

}  // namespace

glm::quat eulerToQuat(glm::vec3 d) {
    glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 quatToEuler(glm::quat q) {
    // R = Ry * Rx * Rz; read the angles from its matrix.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row].
    float sinX = -m[2][1];
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::fabs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put all of the turn into Y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    return {wrapDegrees(deg.x), wrapDegrees(deg.y), wrapDegrees(deg.z)};
}

glm::vec3 Transform::localEulerAngles() const {
    return quatToEuler(localRotation_);
}
void Transform::setLocalEulerAngles(glm::vec3 degrees) {
    localRotation_ = eulerToQuat(degrees);
    changed();
}

void Transform::changed() {
    // The objects under this one are not visited: each sees the change when its pose is next read
    // (or physics walks down to it), which spares a walking creature's head a visit every frame.
    dirty_ = true;
    listChange();
}

void Transform::listChange() {
    if (movedSlot_ < 0) owner_->scene().noteMoved(*this);
    if (watched_) owner_->scene().noteWatchedChange();
}

bool Transform::setRootPose(const glm::vec3* p, const glm::quat* q) {
    // A root's world pose is its local pose. Where it is up to date, a move or turn of the root
    // keeps it so, as the next read would have worked it out (a walking creature thus reads its
    // pose each frame without working it out again); the version counts it for the children.
    if (parent_ || dirty_) return false;
    if (p) localPosition_ = worldPosition_ = *p;
    if (q) localRotation_ = worldRotation_ = *q;
    ++version_;
    listChange();
    return true;
}

void Transform::watch() const {
    // All the way up every time: a watched object moved under a new parent leaves that one unmarked
    // until a reader watches it again (the move itself was counted).
    for (const Transform* t = this; t; t = t->parent_)
        t->watched_ = true;
}

void Transform::refresh() const {
    const bool uniform = localScale_.x == localScale_.y && localScale_.y == localScale_.z;
    if (!parent_) {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        uniformChain_ = uniform;
    } else {
        const Transform& p = *parent_;
        if (p.stale()) p.refresh();
        parentVersion_ = p.version_;
        worldRotation_ = p.worldRotation_ * localRotation_;
        worldScale_ = p.worldScale_ * localScale_;
        // Under uniform scales a parent's pose is a plain translate-rotate-scale, and the child's
        // position needs no matrix; a non-uniform scale above a turned child shears, which only
        // the matrix product gets right.
        worldPosition_ = p.uniformChain_
                             ? p.worldPosition_ + p.worldRotation_ * (p.worldScale_ * localPosition_)
                             : glm::vec3(p.localToWorld() * glm::vec4(localPosition_, 1.0f));
        uniformChain_ = uniform && p.uniformChain_;
    }
    dirty_ = false;
    ++version_;
}

glm::mat4 Transform::localToWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

glm::vec3 Transform::eulerAngles() const {
    return quatToEuler(rotation());
}

glm::vec3 Transform::transformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

void Transform::setPosition(glm::vec3 p) {
    if (setRootPose(&p, nullptr)) return;
    if (!parent_) {
        localPosition_ = p;
    } else {
        const Transform& t = *parent_;
        if (t.stale()) t.refresh();
        localPosition_ = t.uniformChain_ && t.worldScale_.x != 0.0f
                             ? glm::inverse(t.worldRotation_) * (p - t.worldPosition_) / t.worldScale_.x
                             : t.inverseTransformPoint(p);
    }
    changed();
}

void Transform::setRotation(glm::quat q) {
    q = glm::normalize(q);
    if (setRootPose(nullptr, &q)) return;
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    changed();
}

void Transform::setEulerAngles(glm::vec3 degrees) {
    setRotation(eulerToQuat(degrees));
}

void Transform::setPositionAndRotation(glm::vec3 p, glm::quat q) {
    setPosition(p);
    setRotation(q);
}

void Transform::translate(glm::vec3 delta, bool inWorld) {
    setPosition(position() + (inWorld ? delta : rotation() * delta));
}

void Transform::rotate(glm::vec3 eulerDegrees, bool inWorld) {
    glm::quat r = eulerToQuat(eulerDegrees);
    if (inWorld)
        setRotation(r * rotation());
    else
        setLocalRotation(localRotation_ * r);
}

void Transform::rotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
    glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    // quatLookAtLH points +Z at the direction, which is our forward axis.
    if (std::fabs(glm::dot(dir, glm::normalize(worldUp))) > 0.9999f) worldUp = glm::vec3(0, 0, 1);
    setRotation(glm::quatLookAtLH(dir, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    if (parent && parent->isChildOf(*this)) return;  // would make a loop
    glm::vec3 pos = position();
    glm::quat rot = rotation();
    glm::vec3 scale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    bool wasActive = owner_->activeInHierarchy();
    ++owner_->scene().hierarchyVersion_;
    // The order of a watched object's children is watched too (a patrol walks them by index).
    if ((parent_ && parent_->watched_) || (parent && parent->watched_)) owner_->scene().noteWatchedChange();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    changed();
    if (keepWorldPose) {
        glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        localScale_ = scale / parentScale;
        setPosition(pos);
        setRotation(rot);
    }
    owner_->hierarchyChanged(wasActive);
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->object().name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

}  // namespace ws
