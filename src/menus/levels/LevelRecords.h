// The designer's records of level selection: one per game mode, and one per level of a mode with
// its instruction, reward and the gun it asks for.
#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "menus/levels/LevelButton.h"
#include "state/LevelType.h"

namespace ws {

struct GunRequirements {
    Ref<LevelButton> LevelBtn;
    std::string Instruction;
    int Score = 0;              // coin reward, handed over as "Points"
    int ReqGunType = 0;         // counted from 1: the shop's gun type plus 1
    int RecGunLevel = 0;        // the lowest skin number of that gun that will do
    std::string ReqGunTypeMsg;  // names the gun after the change-gun suggestion
};

struct Level {
    Ref<SceneObject> LevelSelectionObject;  // the mode's level strip
    LevelType Type = LevelType::Jungle;
    int CurrentLevel = 0;                    // highest unlocked level, from the store
    int MaxLevel = 0;                        // the mode's last level; levels run 0 to MaxLevel
    Ref<Image> ImageProgressBar;             // optional
    std::vector<GunRequirements> LevelInfo;  // index = level number
};

}  // namespace ws
