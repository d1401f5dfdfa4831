// The object pool.
#include "kit/ObjectPool.h"

#include "engine/Content.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace ws {

// Keeps one list of copies per entry, made_ running parallel to entries, and reads a copy's own
// active flag as the mark of being free. That is why giveBack only deactivates: take finds the
// copy by that flag later, and calls make when none is free.
void ObjectPool::onStart() {
    made_.resize(entries.size());
    for (int n = 0; n < static_cast<int>(entries.size()); ++n)
        for (int i = 0; i < preload; ++i)
            if (SceneObject* o = make(n, transform().position(), glm::quat(1, 0, 0, 0))) o->setActive(false);
}

SceneObject* ObjectPool::take(int entry, glm::vec3 position, glm::quat rotation) {
    if (entry < 0 || entry >= static_cast<int>(entries.size()) || !entries[static_cast<size_t>(entry)]) {
        log::error(gameObject().name() + ": ObjectPool has no entry " + std::to_string(entry));
        return nullptr;
    }
    // take may be called before onStart, or after entries has grown; the index below needs a list
    // for this entry.
    if (made_.size() < entries.size()) made_.resize(entries.size());
    auto& copies = made_[static_cast<size_t>(entry)];
    // This must come before the loop, which follows each reference without a null check.
    std::erase_if(copies, [](const Ref<SceneObject>& r) { return !r || r->destroyRequested(); });
    for (const Ref<SceneObject>& r : copies) {
        if (r->activeSelf()) continue;
        r->transform().setParent(nullptr);  // an arrow comes back from whatever it stuck in
        r->transform().setPositionAndRotation(position, rotation);
        // Activated only once it is in place: Projectile::onEnable records the position as the
        // start of its next sweep.
        r->setActive(true);
        return r.get();
    }
    return make(entry, position, rotation);
}

void ObjectPool::giveBack(SceneObject& object) {
    object.setActive(false);
}

int ObjectPool::freeCount(int entry) const {
    if (entry < 0 || entry >= static_cast<int>(made_.size())) return 0;
    int n = 0;
    // Being const, the count passes over destroyed copies instead of erasing them as take does.
    for (const Ref<SceneObject>& r : made_[static_cast<size_t>(entry)])
        if (r && !r->destroyRequested() && !r->activeSelf()) ++n;
    return n;
}

SceneObject* ObjectPool::make(int entry, glm::vec3 position, glm::quat rotation) {
    const Template& t = *entries[static_cast<size_t>(entry)];
    SceneObject* o = runtime().content().instantiate(t, scene(), nullptr, position, rotation);
    if (!o) return nullptr;  // the loader has logged why
    made_[static_cast<size_t>(entry)].push_back(o);
    return o;
}

}  // namespace ws
