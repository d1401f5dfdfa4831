// The mission's in-play overlay is up exactly while the mission is played: it is hidden before
// the start, in the pause, on the outcome panels, in the bullet camera and the failure notices.
#include "app/MouseLook.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "kit/PlayerController.h"
#include "mission/QuestManager.h"

namespace ws {

bool mouseLooks(Runtime& runtime) {
    if (runtime.time().timeScale() <= 0.0f) return false;
    bool player = false;
    for (PlayerController* p : runtime.scene().findObjectsOfType<PlayerController>())
        player = player || (p->isActiveAndEnabled() && !p->isDead());
    if (!player) return false;
    const QuestManager* qm = QuestManager::ins(runtime);
    return !qm || (qm->GameBtns && qm->GameBtns->activeInHierarchy());
}

}  // namespace ws
