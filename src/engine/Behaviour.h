// The base of every component: game behaviours, and the runtime's own widgets, animators, audio
// sources, cameras and colliders. The runtime calls the hooks in the order written in Runtime.h.
#pragma once

#include <functional>
#include <type_traits>

#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace ws {

class SceneObject;
class Transform;
class Runtime;
class Scene;
class Collider;
struct Collision;

class Behaviour;

// What a behaviour costs per frame: only those that declare an update are ever visited. Physics
// finds the colliders of a moved object by the last flag, without a cast per component.
struct BehaviourTraits {
    bool updates = false;
    bool fixedUpdates = false;
    bool collider = false;

    template <class T>
    static BehaviourTraits of();
};

class Behaviour : public Object {
public:
    Behaviour() = default;
    ~Behaviour() override = default;

    bool isCollider() const { return traits_.collider; }
    SceneObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Runtime& runtime() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Woken, enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }
    bool destroyRequested() const { return destroyRequested_; }

    // Lifecycle hooks, in the order they come.
    virtual void onWake() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onFixedUpdate() {}
    virtual void onUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Physics events, delivered after each fixed step.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onApplicationPause(bool /*paused*/) {}

    // Runs a timed sequence on this behaviour's object: it goes at once until its first wait, then
    // resumes between frames, and ends when the object is deactivated or destroyed. Returns false
    // (and logs) when the object is inactive.
    bool startSequence(Sequence sequence);
    // Ends every pending sequence that this behaviour started.
    void stopAllSequences();
    // Calls fn after the given seconds of game time; ends with the object like a sequence.
    void invoke(double seconds, std::function<void()> fn);

    // Shortcuts to the object's own lookups.
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

protected:
    // A behaviour with nothing to do in its update for a while (an animator with nothing to play)
    // leaves the frame's update list, so that thousands of idle ones cost nothing; it comes back,
    // at the end of the list, when it has work again. Its enabled state is untouched.
    void setIdle(bool idle);
    // A behaviour that reads its object's pose and much of itself every frame, as a creature's
    // mind does, says so: the frame's update walk then asks for them a few behaviours ahead, so
    // that a herd of thousands does not wait on memory creature by creature.
    void setReadsPoseEachFrame(bool reads) { readsPose_ = reads; }

private:
    friend class SceneObject;
    friend class Scene;
    friend class Sequencer;

    SceneObject* object_ = nullptr;
    BehaviourTraits traits_;
    bool enabled_ = true;
    bool woken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroyRequested_ = false;
    bool idle_ = false;
    bool readsPose_ = false;
    int updateSlot_ = -1;
    int fixedSlot_ = -1;
    int runningSequences_ = 0;
};

template <class T>
BehaviourTraits BehaviourTraits::of() {
    // A class that declares its own onUpdate has a different member type than the base's.
    return {!std::is_same_v<decltype(&T::onUpdate), void (Behaviour::*)()>,
            !std::is_same_v<decltype(&T::onFixedUpdate), void (Behaviour::*)()>,
            std::is_base_of_v<Collider, T>};
}

}  // namespace ws

// The lookups above are defined beside SceneObject.
#include "engine/SceneObject.h"
