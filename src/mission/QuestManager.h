// The gameplay scene's mission controller: reads the mission that level selection handed over,
// places the player, shows the instructions, runs the clock, counts kills, and ends the mission in
// success or failure (with revive, more time and the double reward on the way). Every in-mission
// behaviour reaches it through `ins`; the kit reaches it through MissionLink.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/Sequence.h"
#include "engine/Ui.h"
#include "kit/GameLink.h"
#include "state/LevelType.h"

namespace ws {

class PlayerController;
class Registry;
class WeaponSet;

// One mission of a table, filled by the level designer.
struct LevelInfo {
    Ref<SceneObject>
        Level;           // the level root: its pose is the player's start; first child is a ride's vehicle
    std::string Target;  // "…Hunt…": any creature; other text: a species; empty: any, shown as "Hunt"
    int EnemyKillInLevel = 0;
    float TimeToComplete = 0.0f;  // seconds; 0 or less: no clock
    bool inRide = false;
};

// A cut-scene that plays before one mission of one mode.
struct cutSceneManager {
    LevelType ForMode = LevelType::Jungle;
    int UseInLevel = 0;
    Ref<SceneObject> CutScene;
};

class QuestManager : public Behaviour, public MissionLink {
public:
    // Scene references.
    Ref<SceneObject> Player;
    std::vector<LevelInfo> Levels;  // this scene's campaign (Jungle or Arctic)
    std::vector<LevelInfo> HeliLevels;
    std::vector<LevelInfo> DailyMissions;
    std::vector<cutSceneManager> CutScenes;
    Ref<SceneObject> TutorialPnl;
    Ref<SceneObject> InstructionPanel;
    Ref<SceneObject> GameBtns;
    Ref<SceneObject> MoveControls;  // optional
    Ref<SceneObject> mapPnl;
    Ref<SceneObject> TargetPnl;  // its first child's text names the target
    Ref<SceneObject> TimerPnl;   // optional
    Ref<SceneObject> GamePlayBanner;
    Ref<SceneObject> pausePanel;
    Ref<SceneObject> SuccessPanel;
    Ref<SceneObject> FailurePanel;
    Ref<SceneObject> RevivePanel;
    Ref<SceneObject> GetTimePnl;
    Ref<SceneObject> InnocentKilled;
    Ref<SceneObject> VehicleDestroyed;
    Ref<SceneObject> niceShotPnl;
    Ref<SceneObject> PerfectShotPnl;
    Ref<SceneObject> EnemyHP_Obj;
    Ref<Text> EnemyHP_Name;
    Ref<Image> EnemyHP_Bar;
    Ref<Text> LevelDiscriptionField;
    Ref<Text> TargetNameField;
    Ref<Text> RewardField;
    Ref<Text> TargetText;
    Ref<Text> TimerText;
    Ref<Text> scoreOnSuccess;
    Ref<Text> scoreOnFail;
    Ref<Text> C_Amo;
    Ref<Text> HitText;
    Ref<Button> pauseBtn;
    Ref<Button> DblRwrd;
    Ref<SceneObject> water;  // optional
    Ref<WeaponSet> NewWeaponScript;
    std::string SceneToLoad = "LevelSelection";

    // The designer's test mode.
    bool Test = false;
    int MissionType = 0;
    int ForTestLevel = 0;
    int withGun = 0;
    int GunLevel = 0;

    // Mission state.
    static QuestManager* ins(Runtime& rt) { return rt.instances().get<QuestManager>(); }
    LevelType World = LevelType::Jungle;
    int currentQuest = 0;
    LevelInfo CurrentLevel;
    int RewardScore = 0;
    int pId = 0;
    int texId = 0;
    int KillsInLevel = 0;
    int enemyDead = 0;
    float TimeToComplete = 0.0f;
    float TimeLeft = 30.0f;
    bool StopTime = false;
    bool OkPressed = false;
    bool isCompleted = false;
    bool Failed = false;
    bool inCutScene = false;
    int cutSceneNo = 0;
    Ref<PlayerController> FPS_Component;
    int ad = 0;

    void onWake() override;
    void onStart() override;
    void onUpdate() override;

    // Set-up.
    void StartGame();

    // Clock and outcome.
    void GetMoreTime(bool GetNow);
    void AddMoreTime();
    Sequence levelUp(float x);
    void QuestCompleted();
    void QuestFail(bool revive);
    Sequence PlayerDie() override;
    void RevivePlayer(bool useCash);
    void WatchVideoForReviveAndReward(int val);
    void DoubleReward();
    void Pause();
    void Resume();
    void NextQuest();
    void RetryQuest();
    void GotoHome();
    void GoToCollection();
    void GotoInApp();
    void ResetGame();

    // Kill tracking and messages.
    void CheckQuestProgress();
    Sequence HitInfo(std::string pos) override;
    void TagPlayer(int val);
    void afterdeath();

    // The mission has ended: failed, or its success sequence has begun.
    bool ended() const { return Failed || isCompleted; }
    // The mission table of a mode; null for a mode that has none.
    std::vector<LevelInfo>* table(LevelType mode);

    int killsCounted() const override { return enemyDead; }
    int killsRequired() const override { return KillsInLevel; }

private:
    friend void registerMissionTypes(Registry& r);

    void startupChecks();
    Sequence CutSceneController(int i);
    void LoadLevel();
    void Setplayer();
    void writeInstruction();
    void writeClock();
    void enableEnemyActivation(bool enable);
    void leaveToMainMenu();

    bool missionKnown_ = false;  // the handed-over mode and index name a record of this scene
};

// The clock text: "0" + minutes + ":" + seconds, with ":0" before a one-digit second (65 s: 01:05).
std::string clockText(float seconds);

}  // namespace ws
