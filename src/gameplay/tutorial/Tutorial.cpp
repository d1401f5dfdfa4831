// The first-run tutorial: steps, the practice hunt and every way back to the main menu.
#include "gameplay/tutorial/Tutorial.h"

#include "engine/PrefStore.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "gameplay/creatures/ActiveEnemyAfterTime.h"
#include "gameplay/scope/ReadyGun.h"
#include "kit/WeaponSet.h"
#include "mission/QuestManager.h"

namespace ws {

namespace {

// Step entries are designer data and may leave a hand or an explanation out.
void show(const Ref<SceneObject>& o, bool shown) {
    if (o) o->setActive(shown);
}

template <class C>
void showObjectOf(const Ref<C>& c, bool shown) {
    if (c) c->gameObject().setActive(shown);
}

}  // namespace

void Tutorial::onStart() {
    QuestManager* qm = QuestManager::ins(runtime());
    if (qm && qm->pauseBtn) qm->pauseBtn->gameObject().setActive(false);
    for (const BtnsInfo& step : ins)
        show(step.Obj, false);
    readyWeapon();
    if (qm && qm->Player && TutorialLevel) {
        const Transform& level = TutorialLevel->transform();
        qm->Player->transform().setPositionAndRotation(level.position(), level.rotation());
    }
    show(TutorialLevel, true);
    if (qm) show(qm->Player, true);
    // The practice creature waits for the hunt; the training level's activator wakes it.
    show(EnemyToKill, false);
    startSequence(TutInfo(0));
}

// The tutorial always teaches with the gun of slot 1 at its first level, whatever the shop chose.
void Tutorial::readyWeapon() {
    QuestManager* qm = QuestManager::ins(runtime());
    if (!NewWeaponScript && qm && qm->Player)
        NewWeaponScript = qm->Player->getComponentInChildren<WeaponSet>(true);
    if (!NewWeaponScript) return;
    NewWeaponScript->firstSlot = 1;
    if (NewWeaponScript->weapons.size() > 1) {
        const Ref<SceneObject>& gun = NewWeaponScript->weapons[1];
        if (gun)
            if (ReadyGun* ready = gun->getComponent<ReadyGun>()) ready->ReadyGunNow(0);
    }
}

Sequence Tutorial::TutInfo(int a) {
    const int steps = static_cast<int>(ins.size());
    if (a > 0 && a - 1 < steps) {
        show(ins[static_cast<size_t>(a - 1)].animatedHand, false);
        showObjectOf(ins[static_cast<size_t>(a - 1)].infoText, false);
        show(InfoPnl, false);
    }
    if (a >= 0 && a < steps) {
        const BtnsInfo& step = ins[static_cast<size_t>(a)];
        show(step.Obj, true);
        show(step.animatedHand, true);
        show(InfoPnl, true);
        showObjectOf(step.infoText, true);
    }
    // The next-step control comes only once the player has had a moment to read.
    co_await wait(0.5);
    show(Nextbtn, true);
}

void Tutorial::Next() {
    x += 1;
    show(Nextbtn, false);
    if (x < static_cast<int>(ins.size())) {
        startSequence(TutInfo(x));
        return;
    }
    if (!ins.empty()) {
        show(ins.back().animatedHand, false);
        showObjectOf(ins.back().infoText, false);
    }
    runtime().time().setTimeScale(1.0f);
    if (EnemyToKill)
        startPracticeHunt();
    else
        finish();
}

// The scene plays as a one-deer mission without a clock; the deer's death ends it in TutoialEnd.
void Tutorial::startPracticeHunt() {
    show(InfoPnl, false);
    bool activated = false;
    if (TutorialLevel) {
        for (ActiveEnemyAfterTime* activator : TutorialLevel->getComponents<ActiveEnemyAfterTime>()) {
            activator->setEnabled(true);
            activated = true;
        }
    }
    // A training level without an activator would leave the player hunting nothing.
    if (!activated) show(EnemyToKill, true);
    QuestManager* qm = QuestManager::ins(runtime());
    if (!qm) return;
    if (qm->TargetPnl && qm->TargetPnl->transform().childCount() > 0)
        if (Text* name = qm->TargetPnl->transform().child(0)->object().getComponent<Text>())
            name->setText("Deer");
    if (qm->TargetText) qm->TargetText->setText("0 / 1");
    qm->OkPressed = true;
    show(qm->TimerPnl, false);
}

void Tutorial::finish() {
    gameObject().setActive(false);
    runtime().prefs().setInt("Tutorial", 1);
    runtime().loadScene("MainMenu");
}

void Tutorial::SkipTutorial() {
    finish();
}

void Tutorial::TutoialEnd() {
    runtime().prefs().setInt("Tutorial", 1);
    if (QuestManager* qm = QuestManager::ins(runtime())) {
        show(qm->GameBtns, false);
        show(qm->TargetPnl, false);
    }
    startSequence(endNow());
}

Sequence Tutorial::endNow() {
    co_await wait(2.5);
    runtime().loadScene("MainMenu");
}

}  // namespace ws
