// The second loading screen's tip and its one load.
#include "menus/startup/loading.h"

#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace ws {

// Shows a random tip if a panel is set, waits one second either way, then loads the gameplay
// scene.
void loading::onStart() {
    startSequence(WaitAndLoad());
}

Sequence loading::WaitAndLoad() {
    if (tipsPnl) {
        tipsPnl->setActive(true);
        showTips();
    }
    co_await wait(1.0);
    runtime().loadScene("GamePlay");
}

void loading::showTips() {
    // Without tips there is nothing to index, so the text keeps its scene value.
    if (!tipsTextField || Tips.empty()) return;
    int index = runtime().random().range(0, static_cast<int>(Tips.size()));
    tipsTextField->setText(Tips[static_cast<size_t>(index)]);
}

}  // namespace ws
