// Kill adjudication: what a creature's death means for the mission.
#include "mission/DeathController.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "kit/CreatureAI.h"
#include "kit/CreatureDamage.h"
#include "mission/GameplayLink.h"
#include "mission/KillRules.h"
#include "mission/QuestManager.h"
#include "platform/MinimapMarker.h"

namespace ws {

// Sorts a death by the creature's faction and passes the result to the mission controller. OnDie
// is the entry: faction 1 starts one of two sequences that fail the mission, factions 2 and 3 go
// to Killed_Enemy, and other values change nothing beyond the minimap marker. These paths need CD
// and QM, which resolve fills, and they end in removeBody, except that Killed_Enemy stops early
// without a controller.
void DeathController::onStart() {
    resolve();
}

// The creature may die before this behaviour has started (a spawned creature shot at once).
void DeathController::resolve() {
    // A reference that is already set is kept, so repeated calls cost little and a link made in
    // the scene wins over the search.
    if (!CD) {
        CreatureDamage* found = gameObject().getComponent<CreatureDamage>();
        if (!found) found = gameObject().getComponentInParent<CreatureDamage>();
        CD = found;
    }
    if (!QM) QM = QuestManager::ins(runtime());
}

int DeathController::faction() {
    CreatureAI* ai = CD ? CD->creatureAI() : nullptr;
    // 0 stands for no damage component or no AI, and OnDie's default case then leaves the body in
    // place.
    return ai ? ai->faction : 0;
}

void DeathController::OnDie() {
    resolve();
    if (auto* marker = getComponent<MinimapMarker>()) marker->isActive = false;
    switch (faction()) {
        case 1:
            startSequence(IsVehicle ? DestroyVehicle() : Killed_Innocent());
            break;
        case 2:
        case 3:
            Killed_Enemy();
            break;
        default:
            break;
    }
}

void DeathController::hideHealthBar() {
    if (auto* bar = getComponent<HealthBarView>(); bar && bar->barObject())
        bar->barObject()->setActive(false);
}

void DeathController::removeBody() {
    // CD may sit on a parent, so its object is the whole creature, while this one may be just a
    // part of it.
    SceneObject* body = CD ? &CD->gameObject() : &gameObject();
    scene().destroy(body, DestroyTime);
}

void DeathController::Killed_Enemy() {
    resolve();
    if (!QM) return;
    if (QM->TutorialPnl && QM->TutorialPnl->activeInHierarchy()) {
        hideHealthBar();
        if (QM->TutorialPnl && QM->TutorialPnl->activeInHierarchy())
            if (auto* tutorial = QM->TutorialPnl->getComponent<TutorialEnding>()) tutorial->TutoialEnd();
    } else {
        // Copied before the test because the kill is judged by the name: with target "Wolf", an
        // object "Deer (1)" earns the reward below but is not counted.
        TargetName = QM->CurrentLevel.Target;
        bool counts = countsForTarget(TargetName, gameObject().name());
        hideHealthBar();
        if (counts) countKill(*QM);
    }
    // The winning kill's 100 is added after countKill may have started levelUp, yet still in time,
    // since QuestCompleted reads RewardScore only after levelUp's waits. A tutorial kill adds it
    // too.
    if (QM) QM->RewardScore += kHuntedKillReward;
    removeBody();
}

Sequence DeathController::Killed_Innocent() {
    const Ref<SceneObject> notice = QM ? QM->InnocentKilled : Ref<SceneObject>();
    const Ref<SceneObject> noBlast;
    // The notice takes 1 + 4 seconds, so with DestroyTime at 5 the body leaves about 10 seconds
    // after the death.
    co_await failureNotice(QM, notice, false, noBlast);
    removeBody();
}

Sequence DeathController::DestroyVehicle() {
    const Ref<SceneObject> notice = QM ? QM->VehicleDestroyed : Ref<SceneObject>();
    co_await failureNotice(QM, notice, true, VehicleBlast);
    removeBody();
}

}  // namespace ws
