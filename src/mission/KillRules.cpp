// The counting rule of kills.
#include "mission/KillRules.h"

#include "mission/QuestManager.h"

namespace ws {

bool countsForTarget(const std::string& target, const std::string& objectName) {
    return target.find("Hunt") != std::string::npos || objectName.find(target) != std::string::npos ||
           target.find(objectName) != std::string::npos;
}

bool targetCounts(int missionIndex, bool isCage) {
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

}  // namespace ws
