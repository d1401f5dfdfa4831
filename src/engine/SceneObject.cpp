// Scene objects: activation and the attachment of behaviours. The lifecycle bookkeeping itself
// lives in Scene, which owns the lists the frame loop walks.
#include "engine/SceneObject.h"

#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace ws {

SceneObject::SceneObject(Scene& scene, std::string name) : name_(std::move(name)), scene_(&scene) {}

SceneObject::~SceneObject() = default;

Runtime& SceneObject::runtime() const {
    return scene_->runtime();
}

SceneObject* SceneObject::parent() const {
    return transform_.parent() ? &transform_.parent()->object() : nullptr;
}

bool SceneObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->object().activeSelf_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    hierarchyChanged(wasActive);
}

void SceneObject::hierarchyChanged(bool wasActive) {
    bool now = activeInHierarchy();
    if (now != wasActive && !destroyRequested_) propagateActivation(now);
}

void SceneObject::propagateActivation(bool nowActive) {
    if (scene_->buildDepth_ > 0) return;  // the build wakes what it made when it closes
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        Behaviour& b = *components_[i];
        if (b.destroyRequested_) continue;
        if (nowActive) {
            if (!activeInHierarchy()) return;  // a hook switched us off again
            if (!b.woken_) scene_->wake(b);
            if (b.enabled_ && activeInHierarchy()) scene_->becomeLive(b);
        } else {
            scene_->leaveLive(b);
            runtime().sequencer().stopHost(b);
        }
    }
    auto& kids = transform_.children();
    for (size_t i = 0; i < kids.size(); ++i) {
        SceneObject& child = kids[i]->object();
        if (child.activeSelf_) child.propagateActivation(nowActive);
    }
}

Behaviour* SceneObject::attach(std::unique_ptr<Behaviour> c, BehaviourTraits traits) {
    Behaviour* raw = c.get();
    raw->object_ = this;
    raw->traits_ = traits;
    components_.push_back(std::move(c));
    scene_->attached(*raw);
    return raw;
}

}  // namespace ws
