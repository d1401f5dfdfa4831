// The one-time mission hint: choosing it, showing it after a while and remembering it once closed.
#include "gameplay/tutorial/extraInfoInsideGame.h"

#include "engine/PrefStore.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "mission/QuestManager.h"

namespace ws {

namespace {

// Keyed by place in Info, so position 2 gives "info2". CheckIfInfoAvailable reads the key and
// CloseInfo writes it, and both must build it here to agree.
std::string seenKey(int position) {
    return "info" + std::to_string(position);
}

}  // namespace

void extraInfoInsideGame::onStart() {
    if (QuestManager* qm = QuestManager::ins(runtime())) CheckIfInfoAvailable(qm->currentQuest);
}

// The first entry whose levelNo matches decides and the search ends there, so a second hint for
// the same mission is never reached. With no match nothing starts and Level keeps its value.
void extraInfoInsideGame::CheckIfInfoAvailable(int no) {
    for (size_t i = 0; i < Info.size(); ++i) {
        if (Info[i].levelNo != no) continue;
        Level = static_cast<int>(i);
        // A key that was never saved reads as 0, which counts as not yet seen.
        if (runtime().prefs().getInt(seenKey(Level), 0) == 1)
            gameObject().setActive(false);
        else
            startSequence(GiveInfo(Level));
        return;
    }
}

Sequence extraInfoInsideGame::GiveInfo(int no) {
    co_await wait(waitTime);
    if (no < 0 || no >= static_cast<int>(Info.size())) co_return;
    // Closing stores the flag of the hint on show.
    Level = no;
    const extraInfo& hint = Info[static_cast<size_t>(no)];
    // Paired with TagPlayer(1) in CloseInfo, which has to run to undo it.
    if (QuestManager* qm = QuestManager::ins(runtime())) qm->TagPlayer(0);
    if (infoPnl) infoPnl->setActive(true);
    if (hint.Hand) hint.Hand->setActive(true);
    if (InfoField) InfoField->setText(hint.instruction);
}

void extraInfoInsideGame::CloseInfo() {
    if (QuestManager* qm = QuestManager::ins(runtime())) qm->TagPlayer(1);
    gameObject().setActive(false);
    if (infoPnl) infoPnl->setActive(false);
    if (Level >= 0 && Level < static_cast<int>(Info.size()) && Info[static_cast<size_t>(Level)].Hand)
        Info[static_cast<size_t>(Level)].Hand->setActive(false);
    if (InfoField) InfoField->setText("");
    // The 1 stored here is the value CheckIfInfoAvailable compares with.
    runtime().prefs().setInt(seenKey(Level), 1);
}

}  // namespace ws
