// The proximity spot. Each entry of the player shows a random number of the group, from the first
// entry on; the draw stops one short of the list, so the last object is never shown when there are
// two or more (designers rely on it as a spare). Anything else that wanders into the sphere is
// ignored by it from then on, so only the player keeps meeting it.
#include "gameplay/world/ActivateOnCollision.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "mission/QuestManager.h"

namespace ws {

void ActivateOnCollision::onStart() {
    auto* sphere = getComponent<SphereCollider>();
    if (!sphere) {
        log::error(gameObject().name() + ": ActivateOnCollision needs a SphereCollider on its object");
        return;
    }
    QuestManager* qm = QuestManager::ins(runtime());
    if (stopCollision && qm && qm->currentQuest == dontWorkInLevel) {
        sphere->setEnabled(false);
        return;
    }
    sphere->radius = activeDistance;
    sphere->refresh();
}

void ActivateOnCollision::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    const int count = static_cast<int>(Objects.size());
    x = runtime().random().range(1, count);  // 1 to count - 1; 1 when there is one entry
    for (int i = 0; i < std::min(x, count); ++i)
        if (SceneObject* o = Objects[static_cast<size_t>(i)].get()) o->setActive(true);
}

void ActivateOnCollision::onTriggerStay(Collider& other) {
    if (other.gameObject().compareTag("Player")) return;
    if (auto* sphere = getComponent<SphereCollider>()) runtime().physics().ignoreCollision(other, *sphere);
}

void ActivateOnCollision::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    for (const Ref<SceneObject>& r : Objects)
        if (SceneObject* o = r.get(); o && o->activeSelf()) o->setActive(false);
}

}  // namespace ws
