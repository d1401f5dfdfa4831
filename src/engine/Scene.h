// The loaded scene: every scene object of the running scene and those kept across loads, the
// lists of behaviours that update, and the lifecycle bookkeeping that the frame loop drives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/StringHash.h"

namespace ws {

class Runtime;

class Scene {
public:
    explicit Scene(Runtime& runtime);
    ~Scene();
    Scene(const Scene&) = delete;

    Runtime& runtime() const { return *runtime_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    // A new object, active, at the origin, under parent (a root when null).
    SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
    // Marks the object and its children; they go at the end of the frame, or after the given
    // seconds of game time.
    void destroy(SceneObject* object, double afterSeconds = 0.0);
    void destroy(Behaviour* component);
    // Keeps a root object (and its children) when the next scene loads.
    void keepAcrossLoads(SceneObject* object);

    // An object by a path of names from a root, joined by '/'; inactive objects included.
    SceneObject* find(std::string_view path) const;
    SceneObject* findWithTag(std::string_view tag) const;  // active objects only
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    std::vector<SceneObject*> roots() const;
    // Objects by the ids their scene file gave them ("#id" in scripts and bindings).
    SceneObject* byId(std::string_view id) const;
    void setId(const std::string& id, SceneObject* object);
    std::string idOf(const SceneObject* object) const;  // empty when it has none
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_)
            if (!o->destroyRequested() && (includeInactive || o->activeInHierarchy()))
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_)
            if (!o->destroyRequested() && (includeInactive || o->activeInHierarchy()))
                for (T* t : o->getComponents<T>())
                    out.push_back(t);
        return out;
    }

    // While a build is open (a scene or template being made), new behaviours do not wake; closing
    // the outermost build wakes and enables everything it made, before anything starts.
    void beginBuild();
    void endBuild();
    // Closes the outermost build by removing what it made, with no hooks (a bad file, a check).
    void discardBuild();

    // Frame steps, called by the Runtime in the order written there.
    void runStarts();
    void runFixedUpdates();
    void runUpdates();
    void runDestroys();
    // Destroys every object not kept across loads, with their hooks, and names the new scene. Called
    // with a build open, it keeps what that build made: the scene that replaces the old one.
    void clearForLoad(std::string name, int buildIndex);
    // Live behaviours that have an update, started or about to start.
    size_t updatingCount() const { return liveUpdaters_; }
    // Of those, the ones the frame calls: started and not idle.
    size_t updateListSize() const { return updaters_.size() - updaterHoles_; }

    // The objects whose own pose or parent changed since the list was last cleared, each once;
    // destroyed ones read null. The objects under each moved with it but are not listed for it.
    // Physics reads it at each fixed step.
    const std::vector<Transform*>& moved() const { return moved_; }
    void clearMoved();
    // Takes one listed object off the list as it is read; clearTakenMoved() then empties the list
    // without a second visit to each, whose transform a reader of a whole herd no longer has at hand.
    static void takeMoved(Transform& t);
    void clearTakenMoved() { moved_.clear(); }
    // Counts the changes of who is whose child (a re-parenting, an object made under another or
    // destroyed), so that physics knows when its ways down from a moved object are out of date.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }

    // Counts the changes of watched objects (Transform::watch): their poses, their lists of
    // children, their destruction. While it stays the same, what a reader copied from a watched
    // object still holds.
    std::uint64_t watchedChanges() const { return watchedChanges_; }

private:
    friend class SceneObject;
    friend class Behaviour;
    friend class Transform;

    void noteMoved(Transform& t);
    void noteWatchedChange() { ++watchedChanges_; }
    // Counts the removal of an object that is watched or is a watched object's child.
    void noteLeaving(const Transform& t);
    void forgetMoved(Transform& t);
    void attached(Behaviour& b);
    void wake(Behaviour& b);
    void becomeLive(Behaviour& b);
    void leaveLive(Behaviour& b);
    void joinUpdates(Behaviour& b);
    void idleChanged(Behaviour& b);
    void destroyNow(SceneObject& object);
    void destroyComponentNow(Behaviour& b);
    void compact(std::vector<Behaviour*>& list, int Behaviour::*slot);
    void runUpdatesLookingAhead(size_t count);

    Runtime* runtime_;
    std::string name_;
    int buildIndex_ = -1;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Behaviour*> updaters_;
    std::vector<Behaviour*> fixedUpdaters_;
    size_t updaterHoles_ = 0;
    size_t fixedHoles_ = 0;
    size_t liveUpdaters_ = 0;
    // Set once a behaviour that reads its pose each frame joins the updates (a creature's mind):
    // from then on the update walk looks ahead for it.
    bool lookAhead_ = false;
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<Ref<SceneObject>> pendingDestroys_;
    std::vector<Ref<Behaviour>> pendingComponentDestroys_;
    struct TimedDestroy {
        Ref<SceneObject> object;
        double due;
    };
    std::vector<TimedDestroy> timedDestroys_;
    StringMap<Ref<SceneObject>> ids_;  // hashed: every reference of a script or a build looks one up
    int buildDepth_ = 0;
    std::vector<Ref<SceneObject>> built_;
    std::vector<Transform*> moved_;
    std::uint64_t watchedChanges_ = 0;
    std::uint64_t hierarchyVersion_ = 0;
    std::vector<SceneObject*> destroyedScratch_;  // destroyNow's, kept between calls
    std::vector<SceneObject*> stackScratch_;
};

}  // namespace ws
