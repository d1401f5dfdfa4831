// A scene object: a named node of a scene with a transform, a tag, a layer, an active flag and the
// behaviours attached to it. Objects are created and destroyed through their Scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace ws {

class Scene;
class Runtime;

class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Activating wakes behaviours that never woke and enables the enabled ones; deactivating disables
    // them and ends the timed sequences that run on this object and its children.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const;
    Scene& scene() const { return *scene_; }
    Runtime& runtime() const;

    // True from destroy() on; the object goes away at the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }
    bool keptAcrossLoads() const { return keptAcrossLoads_; }

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c), BehaviourTraits::of<T>());
        return raw;
    }
    // Attaches a component made elsewhere (the content loader), with its update flags.
    Behaviour* attach(std::unique_ptr<Behaviour> c, BehaviourTraits traits);

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->object().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->object().getComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : getComponents<T>())
            out.push_back(t);
        for (Transform* child : transform_.children())
            child->object().collectInChildren(out, includeInactive);
    }
    // Brings behaviours in step after this object's active-in-hierarchy state may have changed.
    void hierarchyChanged(bool wasActive);
    void propagateActivation(bool nowActive);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    bool keptAcrossLoads_ = false;
    // Beside the transform, so that a behaviour asking for the game time each frame (every creature
    // of a herd) reads a line that its pose brought in already.
    Scene* scene_;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Behaviour>> components_;
};

// Read by every creature each frame, so kept where the compiler sees them.
inline Transform& Behaviour::transform() const {
    return object_->transform();
}
inline Scene& Behaviour::scene() const {
    return object_->scene();
}

template <class T>
T* Behaviour::getComponent() const {
    return object_->getComponent<T>();
}
template <class T>
T* Behaviour::getComponentInChildren(bool includeInactive) const {
    return object_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Behaviour::getComponentInParent() const {
    return object_->getComponentInParent<T>();
}

}  // namespace ws
