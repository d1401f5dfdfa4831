// The counting rule of kills.
#include "mission/KillRules.h"

#include "mission/QuestManager.h"

namespace ws {

// Decides which deaths and falls count, and passes counted ones to the mission controller.
// countKill and targetDown raise enemyDead before CheckQuestProgress, because that check compares
// the new count with the goal. failureNotice is the timed path to a lost mission and ends in
// QuestFail.
bool countsForTarget(const std::string& target, const std::string& objectName) {
    return target.find("Hunt") != std::string::npos || objectName.find(target) != std::string::npos ||
           target.find(objectName) != std::string::npos;
}

bool targetCounts(int missionIndex, bool isCage) {
    // Both sides must agree: in mission 12 a cage gives true == true and a target false == true;
    // in mission 3 it is the other way round.
    return isCage == (missionIndex == kCageMission);
}

void countKill(QuestManager& qm) {
    qm.enemyDead += 1;
    qm.CheckQuestProgress();
}

void targetDown(QuestManager& qm, bool isCage) {
    if (targetCounts(qm.currentQuest, isCage)) qm.enemyDead += 1;
    qm.CheckQuestProgress();
}

Sequence failureNotice(const Ref<QuestManager>& qmRef, const Ref<SceneObject>& noticeRef, bool vehicle,
                       const Ref<SceneObject>& blastRef) {
    // The parameters are references, and the caller's objects may change or go during the waits,
    // so the sequence keeps its own copies.
    const Ref<QuestManager> qm = qmRef;
    const Ref<SceneObject> notice = noticeRef;
    const Ref<SceneObject> blast = blastRef;
    if (!qm) co_return;
    if (qm->GameBtns) qm->GameBtns->setActive(false);
    co_await wait(1.0);

    // Tested again after each wait, because the controller may have gone with its scene meanwhile.
    if (!qm) co_return;
    if (!vehicle && qm->GameBtns) qm->GameBtns->setActive(false);
    if (vehicle && blast) blast->setActive(true);
    if (notice && !qm->ended()) notice->setActive(true);
    co_await wait(4.0);

    if (!qm) co_return;
    if (notice) notice->setActive(false);
    qm->QuestFail(false);
}

}  // namespace ws
