// Level selection: the modes and their progress, the chosen level's instruction and reward, the
// once-a-day daily mission, the gun requirement check, and the launch that hands the chosen level to
// the gameplay scene.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Calendar.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/Sequence.h"
#include "engine/Ui.h"
#include "menus/levels/LevelRecords.h"

namespace ws {

class Registry;

class MyLevelSelection : public Behaviour {
public:
    std::vector<Level> GameLevels;  // entry i is the mode of LevelType i
    Ref<Text> CurrentScore;         // optional: the coin balance
    Ref<Text> ScoreText;            // reward of the selected level
    Ref<Text> Instruction_Field;
    Ref<SceneObject> InsPnl;
    Ref<SceneObject> SuggestionPanel;
    Ref<Text> SuggestionText;
    Ref<Button> DailyMissionBtn;  // its first child's image shows whether today's mission is open
    std::string ChangeGunText;
    std::string UpgradeGunText;
    std::string SceneToload;
    // Opens a mode's strip as the scene starts (unless a mission's "next" reopens one): the mode last
    // launched, or the first with a strip when that was the daily mission, so the screen never opens
    // on an empty strip.
    bool openLastPlayed = false;

    int Lvl_Type = 0;    // selected mode
    int C_Level = 0;     // selected level
    int ReqGunType = 0;  // the player's gun, from "P_Type"
    int ReqGunLvl = 0;   // and its level, from "P_Level"
    int G_Type = 0;      // the mode to reopen after a mission's "next"
    float TestC_lvl = 0.0f;
    Date TodaysDate;
    Date OldDate;
    std::string sampleData;  // the date text last written or read

    static MyLevelSelection* ins(Runtime& rt) { return rt.instances().get<MyLevelSelection>(); }

    void onWake() override;
    void onStart() override;

    void selectMissionType(int x);
    void SetLevel(int val);
    void NextLevel();
    void PreviousLevel();
    void StartLevel();
    bool CheckGunRequirements();
    void ReadyAndLaunch();
    void GoToInApp();
    void GoToMainMenu();

private:
    friend void registerLevelSelectionTypes(Registry& r);

    Sequence SetInformation();
    void Set_Info();

    void applyDailyRule();
    void setDailyButton(bool open);
    int lastPlayedMode();
    Level* mode(int index);
    GunRequirements* levelInfo(int modeIndex, int level);
    LevelButton* button(int level);
};

}  // namespace ws
