// The loading router: the bullet bar's timing and the table from mode and level to gameplay scene.
#include "menus/startup/BulletsHUD.h"

#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "state/LevelType.h"
#include "state/HandOverKeys.h"

namespace ws {

void BulletsHUD::onStart() {
    startSequence(FillAndRoute());
}

Sequence BulletsHUD::FillAndRoute() {
    if (TipsPnl) showTips();

    // The menus may leave time stopped, and every wait below counts game time.
    runtime().time().setTimeScale(1.0f);
    lvlType = keys::LevelType.read(runtime().prefs());
    C_Lvl = keys::CurrentLevel.read(runtime().prefs());

    addBullet(1);
    // The second bullet shows in the same frame as the first.
    for (int bullets = 2; bullets < magSize; ++bullets) {
        addBullet(bullets);
        co_await wait(0.05);
    }

    co_await wait(0.25);
    GoToScene(lvlType);
}

void BulletsHUD::addBullet(int bullets) {
    if (fg) fg->sizeDelta.x += bulletWidth;
    if (matFG) matFG->setMainTextureScale({static_cast<float>(bullets), 1.0f});
}

void BulletsHUD::showTips() {
    if (!TipsPnl->activeSelf()) TipsPnl->setActive(true);
    if (!TipsText) return;
    TipsText->setText("");
    if (Tips.empty()) return;
    int index = runtime().random().range(0, static_cast<int>(Tips.size()));
    TipsText->setText("Tips: " + Tips[static_cast<size_t>(index)]);
}

void BulletsHUD::GoToScene(int type) {
    switch (type) {
        case static_cast<int>(LevelType::Jungle):
            runtime().loadScene("Jungle");
            return;
        case static_cast<int>(LevelType::Arctic):
            runtime().loadScene("Arctic");
            return;
        case static_cast<int>(LevelType::DailyMissions):
            runtime().loadScene(C_Lvl % 2 != 0 ? "Arctic" : "Jungle");
            return;
        case static_cast<int>(LevelType::HeliMode):
            runtime().loadScene(C_Lvl == 1 || C_Lvl == 2 || C_Lvl == 4 ? "Arctic" : "Jungle");
            return;
        default:
            // No gameplay scene plays this mode; the player must not be left on the loading screen.
            log::warn("Loading: no gameplay scene for \"LevelType\" " + std::to_string(type) +
                      ", going back to \"MainMenu\"");
            runtime().loadScene("MainMenu");
    }
}

}  // namespace ws
