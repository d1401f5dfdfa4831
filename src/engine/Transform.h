// Where a scene object stands: its pose relative to its parent, and the hierarchy of objects.
// Axes: +X right, +Y up, +Z forward. Euler angles are degrees, applied Z, then X, then Y, and read
// back in [0, 360).
//
// The world pose is kept and only worked out again after a change of the local pose or of any
// parent's. A change marks the object alone, never the objects under it: each object remembers
// which version of its parent's world pose it was worked out from, and a read finds out from its
// parents whether that is still the one. A change also puts the object on the scene's list of what
// moved, which physics reads (with what lies under each) instead of looking at every body.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace ws {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *owner_; }

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const;
    void setLocalPosition(glm::vec3 p) {
        localPosition_ = p;
        changed();
    }
    void setLocalRotation(glm::quat q) {
        localRotation_ = glm::normalize(q);
        changed();
    }
    void setLocalScale(glm::vec3 s) {
        localScale_ = s;
        changed();
    }
    void setLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 position() const {
        if (stale()) refresh();
        return worldPosition_;
    }
    glm::quat rotation() const {
        if (stale()) refresh();
        return worldRotation_;
    }
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const {
        if (stale()) refresh();
        return worldScale_;
    }
    void setPosition(glm::vec3 p);
    void setRotation(glm::quat q);
    void setEulerAngles(glm::vec3 degrees);
    void setPositionAndRotation(glm::vec3 p, glm::quat q);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localToWorld() const;
    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::vec3 inverseTransformPoint(glm::vec3 world) const;
    glm::vec3 transformDirection(glm::vec3 local) const { return rotation() * local; }

    void translate(glm::vec3 delta, bool inWorld = false);
    void rotate(glm::vec3 eulerDegrees, bool inWorld = false);
    void rotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
    void lookAt(glm::vec3 target, glm::vec3 worldUp = glm::vec3(0, 1, 0));

    Transform* parent() const { return parent_; }
    Transform* root();
    // Re-parents; by default the world pose stays as it was. nullptr makes the object a root.
    void setParent(Transform* parent, bool keepWorldPose = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const { return children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    // A descendant by a path of child names joined by '/'; nullptr when absent.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& other) const;  // itself or a descendant of other

    // Whether this object is on the scene's list of what moved (Scene::moved()): its own pose or its
    // parent changed. Objects under it moved too, but are not listed for it.
    bool onMovedList() const { return movedSlot_ >= 0; }

    // Marks this object and every one above it as watched: from then on a change of their poses or
    // of their lists of children, and their destruction, count in Scene::watchedChanges(). A reader
    // that keeps a copy of a world pose (a patrolling creature keeps its waypoint's) watches it, and
    // while that count stays the same its copy still holds, without a look at the object itself.
    void watch() const;

private:
    friend class Scene;
    friend class PhysicsWorldImpl;
    // Marks this object: its world pose stale, and on the moved list.
    void changed();
    // Puts the object on the moved list, and counts the change where it is watched.
    void listChange();
    // Sets a root's pose and its world pose together, if that is up to date; false otherwise.
    bool setRootPose(const glm::vec3* position, const glm::quat* rotation);
    // Whether the kept world pose is out of date: this object changed, or a parent's world pose is
    // not the one it was worked out from. A walk up the parents, which are few.
    bool stale() const {
        return dirty_ || (parent_ && (parent_->version_ != parentVersion_ || parent_->stale()));
    }
    void refresh() const;

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    // The world pose as last worked out; out of date while stale().
    mutable glm::vec3 worldPosition_{0.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    mutable bool uniformChain_ = true;  // this object's and every parent's scale are uniform
    mutable bool dirty_ = false;        // the local pose or the parent changed since
    mutable bool watched_ = false;      // see watch(); never cleared, as a spare count costs little
    bool physicsCovered_ = false;       // physics' plan below (physicsFollowers_) covers every child
    // Counts the world poses worked out, so that children see that theirs came from an older one.
    mutable std::uint64_t version_ = 0;
    mutable std::uint64_t parentVersion_ = 0;  // the parent's version this world pose came from
    int movedSlot_ = -1;                       // place in the scene's moved list
    // The physics world's first body for a collider of this object (a place in its sync array,
    // which links the others), -1 for none: a moved object finds its bodies without a search.
    int physicsSlot_ = -1;
    // Physics' way down to the colliders of this object's children, made when the object first
    // moves and kept while the world's bodies and the scene's hierarchy stay as they were: when
    // every child is a leaf whose colliders are static, those bodies follow this object's pose
    // from what the world keeps of them (a creature's head placed from its creature), and no
    // child is read.
    std::uint32_t physicsPlan_ = 0;  // the world's count of plans this one was made at; 0 none
    int physicsFollowers_ = -1;      // the first of those bodies, -1 for none
};

// Euler angles (degrees, Z then X then Y) to a rotation and back; the angles come back in [0, 360).
glm::quat eulerToQuat(glm::vec3 degrees);
glm::vec3 quatToEuler(glm::quat q);

}  // namespace ws
