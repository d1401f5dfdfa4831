// The loading router: the bullet bar's timing and the table from mode and level to gameplay scene.
#include "menus/startup/BulletsHUD.h"

#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "state/HandOverKeys.h"
#include "state/LevelType.h"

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

const char* gameplaySceneFor(int type, int level) {
    switch (type) {
        case static_cast<int>(LevelType::Jungle):
            return "Jungle";
        case static_cast<int>(LevelType::Arctic):
            return "Arctic";
        case static_cast<int>(LevelType::DailyMissions):
            return level % 2 != 0 ? "Arctic" : "Jungle";
        case static_cast<int>(LevelType::HeliMode):
            return level == 1 || level == 2 || level == 4 ? "Arctic" : "Jungle";
        default:
            return nullptr;
    }
}

void BulletsHUD::GoToScene(int type) {
    if (const char* scene = gameplaySceneFor(type, C_Lvl)) {
        runtime().loadScene(scene);
        return;
    }
    // No gameplay scene plays this mode; the player must not be left on the loading screen.
    log::warn("Loading: no gameplay scene for \"LevelType\" " + std::to_string(type) +
              ", going back to \"MainMenu\"");
    runtime().loadScene("MainMenu");
}

}  // namespace ws
