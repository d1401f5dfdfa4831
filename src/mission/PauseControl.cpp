// Escape and focus loss through the mission controller's own Pause and Resume.
#include "mission/PauseControl.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "mission/QuestManager.h"

namespace ws {

// Turns key presses and focus loss into the controller's Pause and Resume. It keeps no pause flag:
// paused reads the pause panel and canPause the pause button, so pauses made by the on-screen
// button are seen as well.
void PauseControl::onWake() {
    if (!mission) mission = getComponent<QuestManager>();
}

void PauseControl::onUpdate() {
    const Input& in = runtime().input();
    if (!in.actionDown(Action::Back) && !in.actionDown(Action::Pause)) return;
    for (const Ref<SceneObject>& panel : panelsOver)
        if (panel && panel->activeInHierarchy()) return;
    // mission needs no null test here, because both questions answer false without a controller.
    if (paused())
        mission->Resume();
    else if (canPause())
        mission->Pause();
}

void PauseControl::onApplicationPause(bool pausedNow) {
    // Handles the loss alone; coming back does not resume.
    if (pausedNow && canPause()) mission->Pause();
}

bool PauseControl::canPause() const {
    const QuestManager* qm = mission.get();
    // The controller switches this button off outside play, which blocks the keys too.
    return qm && qm->pauseBtn && qm->pauseBtn->interactable &&
           qm->pauseBtn->gameObject().activeInHierarchy() && !paused();
}

bool PauseControl::paused() const {
    const QuestManager* qm = mission.get();
    return qm && qm->pausePanel && qm->pausePanel->activeInHierarchy();
}

}  // namespace ws
