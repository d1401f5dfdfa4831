// The lifecycle of behaviours: wake, enable, start, update, disable, destroy. Lists are walked by
// index up to the size they had when the walk began, so behaviours added during a step join from
// the next one, and removed ones leave a hole that is closed after the walk.
#include "engine/Scene.h"

#include <algorithm>
#include <cstdint>

#include "engine/Prefetch.h"
#include "engine/Runtime.h"

namespace ws {

Scene::Scene(Runtime& runtime) : runtime_(&runtime) {}

Scene::~Scene() {
    // Tear-down without hooks: the runtime is going away.
    for (auto& o : objects_) {
        for (auto& c : o->components_)
            runtime_->sequencer().stopHost(*c);
    }
}

SceneObject* Scene::createObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = object.get();
    objects_.push_back(std::move(object));
    if (parent) raw->transform().setParent(&parent->transform(), false);
    if (buildDepth_ > 0) built_.emplace_back(raw);
    return raw;
}

void Scene::noteMoved(Transform& t) {
    t.movedSlot_ = static_cast<int>(moved_.size());
    moved_.push_back(&t);
}

void Scene::noteLeaving(const Transform& t) {
    // Whatever is watched below a removed object has the object itself watched, as watching marks
    // every object above.
    if (t.watched_ || (t.parent_ && t.parent_->watched_)) noteWatchedChange();
}

void Scene::forgetMoved(Transform& t) {
    if (t.movedSlot_ < 0) return;
    moved_[static_cast<size_t>(t.movedSlot_)] = nullptr;
    t.movedSlot_ = -1;
}

void Scene::takeMoved(Transform& t) {
    t.movedSlot_ = -1;
}

void Scene::clearMoved() {
    for (Transform* t : moved_)
        if (t) t->movedSlot_ = -1;
    moved_.clear();
}

void Scene::beginBuild() {
    ++buildDepth_;
}

void Scene::endBuild() {
    if (--buildDepth_ > 0) return;
    std::vector<Ref<SceneObject>> made;
    made.swap(built_);
    for (auto& ref : made) {
        SceneObject* o = ref.get();
        if (!o || o->destroyRequested() || !o->activeInHierarchy()) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Behaviour& b = *o->components_[i];
            if (b.destroyRequested_) continue;
            if (!b.woken_) wake(b);
            if (b.enabled_ && o->activeInHierarchy()) becomeLive(b);
        }
    }
    // The list keeps its room for the next build, unless a wake built again (a template instantiated).
    made.clear();
    if (built_.empty()) built_.swap(made);
}

void Scene::discardBuild() {
    if (--buildDepth_ > 0) return;
    std::vector<Ref<SceneObject>> made;
    made.swap(built_);
    for (auto& ref : made) {
        SceneObject* o = ref.get();
        if (!o) continue;
        noteLeaving(o->transform_);
        if (Transform* p = o->transform_.parent(); p && !p->object().destroyRequested_) {
            ++hierarchyVersion_;
            auto& siblings = p->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), &o->transform_), siblings.end());
        }
        o->destroyRequested_ = true;
    }
    for (auto& ref : made)
        if (SceneObject* o = ref.get()) {
            forgetMoved(o->transform_);
            for (auto& c : o->components_)
                c->detachRefs();
            o->detachRefs();
        }
    std::erase_if(objects_, [](const auto& o) { return !o->anchor()->target; });
}

void Scene::attached(Behaviour& b) {
    if (buildDepth_ > 0) {
        if (built_.empty() || built_.back().get() != b.object_) built_.emplace_back(b.object_);
        return;
    }
    if (!b.object_->activeInHierarchy()) return;
    wake(b);
    if (b.enabled_ && b.object_->activeInHierarchy()) becomeLive(b);
}

void Scene::wake(Behaviour& b) {
    b.woken_ = true;
    b.onWake();
}

void Scene::becomeLive(Behaviour& b) {
    if (b.live_ || b.destroyRequested_) return;
    b.live_ = true;
    if (b.traits_.updates) ++liveUpdaters_;
    if (b.started_)
        joinUpdates(b);
    else
        pendingStarts_.emplace_back(&b);
    b.onEnable();
}

// Only started behaviours are on the update lists, so the walks need not look at each one's state.
void Scene::joinUpdates(Behaviour& b) {
    if (b.traits_.updates && !b.idle_ && b.updateSlot_ < 0) {
        b.updateSlot_ = static_cast<int>(updaters_.size());
        updaters_.push_back(&b);
        if (b.readsPose_) lookAhead_ = true;
    }
    if (b.traits_.fixedUpdates && b.fixedSlot_ < 0) {
        b.fixedSlot_ = static_cast<int>(fixedUpdaters_.size());
        fixedUpdaters_.push_back(&b);
    }
}

// Only a live, started behaviour is on the lists; the others join them as they would have.
void Scene::idleChanged(Behaviour& b) {
    if (!b.idle_) {
        if (b.live_ && b.started_) joinUpdates(b);
    } else if (b.updateSlot_ >= 0) {
        updaters_[static_cast<size_t>(b.updateSlot_)] = nullptr;
        b.updateSlot_ = -1;
        ++updaterHoles_;
    }
}

void Scene::leaveLive(Behaviour& b) {
    if (!b.live_) return;
    b.live_ = false;
    if (b.traits_.updates) --liveUpdaters_;
    if (b.updateSlot_ >= 0) {
        updaters_[static_cast<size_t>(b.updateSlot_)] = nullptr;
        b.updateSlot_ = -1;
        ++updaterHoles_;
    }
    if (b.fixedSlot_ >= 0) {
        fixedUpdaters_[static_cast<size_t>(b.fixedSlot_)] = nullptr;
        b.fixedSlot_ = -1;
        ++fixedHoles_;
    }
    b.onDisable();
}

void Scene::compact(std::vector<Behaviour*>& list, int Behaviour::*slot) {
    size_t out = 0;
    for (Behaviour* b : list) {
        if (!b) continue;
        b->*slot = static_cast<int>(out);
        list[out++] = b;
    }
    list.resize(out);
}

void Scene::runStarts() {
    // Starting may enable more behaviours; they start in the same pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* b = pendingStarts_[i].get();
        if (!b || b->started_ || !b->live_) continue;
        b->started_ = true;
        b->onStart();
        if (b->live_) joinUpdates(*b);
    }
    pendingStarts_.clear();
}

void Scene::runFixedUpdates() {
    const size_t count = fixedUpdaters_.size();
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = fixedUpdaters_[i]) b->onFixedUpdate();
    if (fixedHoles_ > 0) {
        compact(fixedUpdaters_, &Behaviour::fixedSlot_);
        fixedHoles_ = 0;
    }
}

// A scene with no behaviour that reads its pose each frame (a menu) walks its updates plainly.
void Scene::runUpdates() {
    const size_t count = updaters_.size();
    if (!lookAhead_) {
        for (size_t i = 0; i < count; ++i)
            if (Behaviour* b = updaters_[i]) b->onUpdate();
    } else {
        runUpdatesLookingAhead(count);
    }
    if (updaterHoles_ > 0) {
        compact(updaters_, &Behaviour::updateSlot_);
        updaterHoles_ = 0;
    }
}

// A frame of thousands of behaviours (a herd of creatures) waits on memory more than on work: each
// behaviour and its object lie in allocations of their own, cold since the frame before. While
// one runs, the walk asks for the behaviour a few places on; and where the one halfway there
// reads its pose each frame, whose first line has come in by then, for the rest of it and its
// object's pose.
void Scene::runUpdatesLookingAhead(size_t count) {
    constexpr size_t kAhead = 8;
    constexpr std::uintptr_t kBehaviourBytes = 256;
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count)
            if (const Behaviour* next = updaters_[i + kAhead]) __builtin_prefetch(next);
        if (i + kAhead / 2 < count)
            if (const Behaviour* near = updaters_[i + kAhead / 2]; near && near->readsPose_) {
                prefetch(near, kBehaviourBytes);
                const SceneObject& o = *near->object_;
                prefetch(&o.scene_, sizeof(o.scene_) + sizeof(o.transform_));
            }
        if (Behaviour* b = updaters_[i]) b->onUpdate();
    }
}

void Scene::destroy(SceneObject* object, double afterSeconds) {
    if (!object || object->destroyRequested_) return;
    if (afterSeconds > 0.0) {
        timedDestroys_.push_back({object, runtime_->time().time() + afterSeconds});
        return;
    }
    object->destroyRequested_ = true;
    pendingDestroys_.emplace_back(object);
}

void Scene::destroy(Behaviour* component) {
    if (!component || component->destroyRequested_) return;
    pendingComponentDestroys_.emplace_back(component);
}

void Scene::keepAcrossLoads(SceneObject* object) {
    if (object) object->transform().root()->object().keptAcrossLoads_ = true;
}

void Scene::runDestroys() {
    if (!timedDestroys_.empty()) {
        const double now = runtime_->time().time();
        std::vector<TimedDestroy> due;
        std::erase_if(timedDestroys_, [&](const TimedDestroy& d) {
            if (d.due > now + 1e-9 && d.object) return false;  // slack: frame deltas do not add up exactly
            if (d.object) due.push_back(d);
            return true;
        });
        for (auto& d : due)
            destroy(d.object.get());
    }
    // onDestroy hooks may destroy more; keep going until nothing is left.
    bool objectsWent = false;
    while (!pendingDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        std::vector<Ref<Behaviour>> components;
        components.swap(pendingComponentDestroys_);
        for (auto& ref : components)
            if (Behaviour* b = ref.get()) destroyComponentNow(*b);
        std::vector<Ref<SceneObject>> objects;
        objects.swap(pendingDestroys_);
        for (auto& ref : objects)
            if (SceneObject* o = ref.get()) {
                destroyNow(*o);
                objectsWent = true;
            }
    }
    // Most frames destroy nothing; walking every object then would cost more than the updates.
    if (objectsWent) std::erase_if(objects_, [](const auto& o) { return !o->anchor()->target; });
}

void Scene::destroyComponentNow(Behaviour& b) {
    b.destroyRequested_ = true;
    leaveLive(b);
    runtime_->sequencer().stopHost(b);
    if (b.woken_) b.onDestroy();
    auto& list = b.object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &b; });
    if (it != list.end()) list.erase(it);
}

void Scene::destroyNow(SceneObject& object) {
    // The lists are the scene's own, lent out while in use (a destroy hook may destroy again), so
    // that a load that clears a scene of many objects does not allocate two lists for each.
    std::vector<SceneObject*> subtree = std::move(destroyedScratch_);
    std::vector<SceneObject*> stack = std::move(stackScratch_);
    subtree.clear();
    stack.assign(1, &object);
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        o->destroyRequested_ = true;
        for (auto it = o->transform_.children().rbegin(); it != o->transform_.children().rend(); ++it)
            stack.push_back(&(*it)->object());
    }
    for (SceneObject* o : subtree)
        for (auto& c : o->components_) {
            leaveLive(*c);
            runtime_->sequencer().stopHost(*c);
        }
    for (SceneObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Behaviour& c = *o->components_[i];
            c.destroyRequested_ = true;
            if (c.woken_) c.onDestroy();
        }
    noteLeaving(object.transform_);
    if (Transform* p = object.transform_.parent()) {
        ++hierarchyVersion_;
        auto& siblings = p->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object.transform_), siblings.end());
        object.transform_.parent_ = nullptr;
    }
    // Memory goes in the sweep at the end of runDestroys; from now on every Ref reads empty.
    for (SceneObject* o : subtree) {
        forgetMoved(o->transform_);
        for (auto& c : o->components_)
            c->detachRefs();
        o->detachRefs();
    }
    destroyedScratch_ = std::move(subtree);
    stackScratch_ = std::move(stack);
}

void Scene::clearForLoad(std::string name, int buildIndex) {
    // With a build open, what it made so far is the scene coming in: it stays.
    std::vector<const SceneObject*> incoming;
    incoming.reserve(built_.size());
    for (const auto& ref : built_)
        if (const SceneObject* o = ref.get()) incoming.push_back(o);
    std::sort(incoming.begin(), incoming.end());
    for (const auto& o : objects_) {
        SceneObject* root = o.get();
        if (!root->parent() && !root->keptAcrossLoads_ && !root->destroyRequested_ &&
            !std::binary_search(incoming.begin(), incoming.end(), root)) {
            root->destroyRequested_ = true;
            pendingDestroys_.emplace_back(root);
        }
    }
    timedDestroys_.clear();
    runDestroys();
    std::erase_if(ids_, [](const auto& entry) { return !entry.second; });
    name_ = std::move(name);
    buildIndex_ = buildIndex;
}

SceneObject* Scene::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& o : objects_) {
        if (o->parent() || o->destroyRequested() || o->name() != first) continue;
        if (Transform* t = o->transform().find(rest)) return &t->object();
    }
    return nullptr;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->destroyRequested() && o->tag() == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (!o->destroyRequested() && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

SceneObject* Scene::byId(std::string_view id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second.get();
}

// An object given several ids is named by the first in alphabetical order, whatever the table's order.
std::string Scene::idOf(const SceneObject* object) const {
    const std::string* first = nullptr;
    for (const auto& [id, ref] : ids_)
        if (ref.get() == object && (!first || id < *first)) first = &id;
    return first ? *first : std::string();
}

void Scene::setId(const std::string& id, SceneObject* object) {
    ids_[id] = object;
}

std::vector<SceneObject*> Scene::roots() const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (!o->parent()) out.push_back(o.get());
    return out;
}

}  // namespace ws
