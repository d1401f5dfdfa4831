// Registration of the start-up and loading screens, the consent panel and the hit sounds, and of the
// game modes as content files name them.
#include <string>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Render.h"
#include "engine/Ui.h"
#include "menus/startup/BulletsHUD.h"
#include "menus/startup/GameLaunchChecker.h"
#include "menus/startup/NeverSleep.h"
#include "menus/startup/SoundManager.h"
#include "menus/startup/loading.h"
#include "menus/startup/loadingStart.h"
#include "menus/startup/privacy.h"
#include "menus/MenuTypes.h"
#include "state/LevelType.h"

namespace ws {
void registerStartupTypes(Registry& r) {
    r.enumeration<LevelType>(
        "LevelType",
        {{"Jungle", 0}, {"Arctic", 1}, {"DailyMissions", 2}, {"HeliMode", 3}, {"TrainingLevels", 4}});

    r.component<loadingStart>("loadingStart")
        .field("loadingBar", &loadingStart::loadingBar)
        .field("fillBar", &loadingStart::fillBar)
        .field("fillSpeed", &loadingStart::fillSpeed)
        .field("isComplete", &loadingStart::isComplete)
        .field("PrivacyPolicy", &loadingStart::PrivacyPolicy)
        .op("PrivacyPolicyLink", &loadingStart::PrivacyPolicyLink);

    r.component<GameLaunchChecker>("GameLaunchChecker")
        .readOnly<bool>("isFirstLaunched",
                        [](const GameLaunchChecker& c) { return GameLaunchChecker::isFirstLaunched(c.runtime()); });

    r.component<NeverSleep>("NeverSleep");

    r.component<BulletsHUD>("BulletsHUD")
        .field("TipsPnl", &BulletsHUD::TipsPnl)
        .field("TipsText", &BulletsHUD::TipsText)
        .field("Tips", &BulletsHUD::Tips)
        .readOnly<float>("bulletWidth", [](const BulletsHUD&) { return BulletsHUD::bulletWidth; })
        .field("magSize", &BulletsHUD::magSize)
        .field("fg", &BulletsHUD::fg)
        .field("matFG", &BulletsHUD::matFG)
        .field("lvlType", &BulletsHUD::lvlType)
        .field("C_Lvl", &BulletsHUD::C_Lvl);

    r.component<loading>("loading")
        .field("tipsPnl", &loading::tipsPnl)
        .field("tipsTextField", &loading::tipsTextField)
        .field("Tips", &loading::Tips);

    r.component<privacy>("privacy")
        .field("priv_Policy", &privacy::priv_Policy)
        .field("PrivacyPolicy", &privacy::PrivacyPolicy)
        .op("link", &privacy::link)
        .op("Agree", &privacy::Agree)
        .op("Exit", &privacy::Exit);

    r.component<SoundManager>("SoundManager")
        .field("MetalSound", &SoundManager::MetalSound)
        .field("WoodSound", &SoundManager::WoodSound)
        .field("GrassSound", &SoundManager::GrassSound)
        .field("TreeSound", &SoundManager::TreeSound)
        .field("BuildingHitSound", &SoundManager::BuildingHitSound)
        .field("CarHitSound", &SoundManager::CarHitSound)
        .field("AS", &SoundManager::AS)
        .op("PlaySound", &SoundManager::PlaySound);
}

}  // namespace ws
