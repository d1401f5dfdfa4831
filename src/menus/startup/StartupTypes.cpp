// Registration of the start-up and loading screens, the consent panel and the hit sounds, and of the
// game modes as content files name them.
#include <string>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Render.h"
#include "engine/Ui.h"
#include "menus/MenuTypes.h"
#include "menus/startup/BulletsHUD.h"
#include "menus/startup/GameLaunchChecker.h"
#include "menus/startup/NeverSleep.h"
#include "menus/startup/SoundManager.h"
#include "menus/startup/loading.h"
#include "menus/startup/loadingStart.h"
#include "menus/startup/privacy.h"
#include "state/LevelType.h"

namespace ws {
// Ties the start-up components and the game modes to the names that content uses for them. Most
// entries bind a string straight to a member, while values without a member to point at are
// exposed read-only through a small function. Several of the fields are working state that the
// components overwrite once they start, so a value given in content does not always last.
void registerStartupTypes(Registry& r) {
    // These numbers are written by hand, apart from the LevelType enumerators that
    // gameplaySceneFor switches on, so the two have to agree. TrainingLevels has no case there, so
    // the loading screen sends that mode back to "MainMenu".
    r.enumeration<LevelType>(
        "LevelType",
        {{"Jungle", 0}, {"Arctic", 1}, {"DailyMissions", 2}, {"HeliMode", 3}, {"TrainingLevels", 4}});

    // onStart sets isComplete and onUpdate clears it on a full bar, which makes the next scene
    // load once. fillSpeed has to be above zero for that to happen: at 0.5, a bar starting empty
    // takes two seconds.
    r.component<loadingStart>("loadingStart")
        .field("loadingBar", &loadingStart::loadingBar, "the bar's group; shown when the scene starts")
        .field("fillBar", &loadingStart::fillBar, "the bar; its fill runs from its scene value to 1")
        .field("fillSpeed", &loadingStart::fillSpeed, "fill added per second of game time; set in the scene")
        .field("isComplete", &loadingStart::isComplete,
               "true while the bar is filling, cleared when the bar is full")
        .field("PrivacyPolicy", &loadingStart::PrivacyPolicy, "link to the privacy policy; set in the scene")
        .op("PrivacyPolicyLink", &loadingStart::PrivacyPolicyLink);

    // Computed on each read from a note held by the runtime, so it turns true once the keys are
    // reset and stays so across scene loads.
    r.component<GameLaunchChecker>("GameLaunchChecker")
        .readOnly<bool>(
            "isFirstLaunched",
            [](const GameLaunchChecker& c) { return GameLaunchChecker::isFirstLaunched(c.runtime()); },
            "whether this is the application's first start in this run");

    r.component<NeverSleep>("NeverSleep");

    // With magSize 20 the bar ends at 19 bullets, 19 * 16 = 304 units wider, after 18 waits of
    // 0.05 s and a last one of 0.25 s. lvlType and C_Lvl are overwritten from the stored keys
    // before the route is chosen.
    r.component<BulletsHUD>("BulletsHUD")
        .field("TipsPnl", &BulletsHUD::TipsPnl, "tip panel")
        .field("TipsText", &BulletsHUD::TipsText, "tip text")
        .field("Tips", &BulletsHUD::Tips, "the tips")
        .readOnly<float>(
            "bulletWidth", [](const BulletsHUD&) { return BulletsHUD::bulletWidth; },
            "width added to the bar per bullet")
        .field("magSize", &BulletsHUD::magSize, "bullet count that ends the filling; default 20")
        .field("fg", &BulletsHUD::fg, "the bar's foreground; it widens by `bulletWidth` per bullet")
        .field("matFG", &BulletsHUD::matFG,
               "the foreground's material; its main texture, one bullet, is tiled once per bullet across "
               "the width")
        .field("lvlType", &BulletsHUD::lvlType, "mode, read from \"LevelType\"")
        .field("C_Lvl", &BulletsHUD::C_Lvl, "level, read from \"CurrentLevel\"");

    r.component<loading>("loading")
        .field("tipsPnl", &loading::tipsPnl, "the tip panel")
        .field("tipsTextField", &loading::tipsTextField, "the text that shows a tip")
        .field("Tips", &loading::Tips, "the tips, one shown at random");

    r.component<privacy>("privacy")
        .field("priv_Policy", &privacy::priv_Policy, "the consent panel")
        .field("PrivacyPolicy", &privacy::PrivacyPolicy, "the policy's address, http or https")
        .op("link", &privacy::link)
        .op("Agree", &privacy::Agree)
        .op("Exit", &privacy::Exit);

    // onStart replaces AS with the object's own audio source. Row order in clipFor matters:
    // "StreetLight" also contains "tree", and sounds metallic only because the metal row is tried
    // first.
    r.component<SoundManager>("SoundManager")
        .field("MetalSound", &SoundManager::MetalSound, "sound of a bullet striking metal")
        .field("WoodSound", &SoundManager::WoodSound, "sound of a bullet striking wood")
        .field("GrassSound", &SoundManager::GrassSound, "sound of a bullet striking grass")
        .field("TreeSound", &SoundManager::TreeSound, "sound of a bullet striking a tree")
        .field("BuildingHitSound", &SoundManager::BuildingHitSound, "sound of a bullet striking a building")
        .field("CarHitSound", &SoundManager::CarHitSound, "sound of a bullet striking a car")
        .field("AS", &SoundManager::AS, "the audio source that plays the hit sounds")
        .op("PlaySound", &SoundManager::PlaySound);
}

}  // namespace ws
