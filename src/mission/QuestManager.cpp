// (being written)
#include "mission/QuestManager.h"
#include "engine/Registry.h"
#include "state/GameTypes.h"

namespace ws {
void QuestManager::onWake() {}
void QuestManager::onStart() {}
void QuestManager::onUpdate() {}
void QuestManager::StartGame() {}
void QuestManager::GetMoreTime(bool /*GetNow*/) {}
void QuestManager::AddMoreTime() {}
Sequence QuestManager::levelUp(float /*x*/) { co_return; }
void QuestManager::QuestCompleted() {}
void QuestManager::QuestFail(bool /*revive*/) {}
Sequence QuestManager::PlayerDie() { co_return; }
void QuestManager::RevivePlayer(bool /*useCash*/) {}
void QuestManager::WatchVideoForReviveAndReward(int /*val*/) {}
void QuestManager::DoubleReward() {}
void QuestManager::Pause() {}
void QuestManager::Resume() {}
void QuestManager::NextQuest() {}
void QuestManager::RetryQuest() {}
void QuestManager::GotoHome() {}
void QuestManager::GoToCollection() {}
void QuestManager::GotoInApp() {}
void QuestManager::ResetGame() {}
void QuestManager::CheckQuestProgress() {}
Sequence QuestManager::HitInfo(std::string /*pos*/) { co_return; }
void QuestManager::TagPlayer(int /*val*/) {}
void QuestManager::afterdeath() {}
std::vector<LevelInfo>* QuestManager::table(LevelType /*mode*/) { return nullptr; }
void QuestManager::startupChecks() {}
Sequence QuestManager::CutSceneController(int /*i*/) { co_return; }
void QuestManager::LoadLevel() {}
void QuestManager::Setplayer() {}
void QuestManager::writeInstruction() {}
void QuestManager::writeClock() {}
void QuestManager::enableEnemyActivation(bool /*enable*/) {}
void QuestManager::leaveToMainMenu() {}
std::string clockText(float) { return {}; }
}  // namespace ws
