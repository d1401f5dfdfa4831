// Registration of the mission controller and its records for content files, bindings and scripts.
#include "mission/MissionTypes.h"

#include "engine/Registry.h"
#include "kit/PlayerController.h"
#include "kit/WeaponSet.h"
#include "mission/PauseControl.h"
#include "mission/QuestManager.h"

namespace ws {

// Ties the names that content files, bindings and scripts use to the members of the mission's
// classes. Two plain records come first, then the controller whose tables hold them, then the
// pause keys. A chained call adds a field with its description, an operation, or a required mark,
// which belongs to the field just before it and has to stay directly behind that field when
// entries are moved. The name strings are independent of the C++ identifiers, so a member can be
// renamed in code while its string stays, but a changed string no longer matches content written
// with the old one.
void registerMissionTypes(Registry& r) {
    // A mission's number is its place in the table, so inserting a record shifts the later ones
    // and what stored progress points at. Setplayer copies EnemyKillInLevel and TimeToComplete
    // into the controller, so changing them in CurrentLevel afterwards does not move the running
    // goal or clock. Level also gives the player's start position and rotation, and its first
    // child is the vehicle, so inRide has no effect on a Level without children. With
    // EnemyKillInLevel at 0 the target panel stays hidden and the first progress check already
    // meets the goal, as 0 >= 0.
    r.record<LevelInfo>("LevelInfo")
        .field("Level", &LevelInfo::Level, "the mission's level root")
        .field("Target", &LevelInfo::Target, "what the player must kill")
        .field("EnemyKillInLevel", &LevelInfo::EnemyKillInLevel, "number of kills the mission requires")
        .field("TimeToComplete", &LevelInfo::TimeToComplete,
               "time limit; 0 or less means the mission has no clock")
        .field("inRide", &LevelInfo::inRide,
               "the player rides the level's first child (a vehicle on a path) instead of walking");

    // startupChecks goes through these entries in order and plays the first whose UseInLevel
    // equals the mission index and whose ForMode equals the mode, so a second entry for the same
    // mission is not reached. Both must match: UseInLevel 0 with ForMode Arctic plays in the first
    // Arctic mission but not in the first Jungle one, although both modes use the Levels table.
    // The search is skipped while the tutorial is still due. The cut-scene goes active at once,
    // the instructions follow one second later, and StartGame hides it.
    r.record<cutSceneManager>("cutSceneManager")
        .field("ForMode", &cutSceneManager::ForMode, "mode whose mission shows the cut-scene")
        .field("UseInLevel", &cutSceneManager::UseInLevel, "0-based mission index that shows it")
        .field("CutScene", &cutSceneManager::CutScene, "the cut-scene itself; active while it plays");

    // Part of this list is running state, not input from the scene. onWake replaces World,
    // currentQuest, RewardScore, pId, texId and enemyDead, Setplayer fills KillsInLevel and
    // TimeToComplete, and StartGame sets TimeLeft for a timed mission, so content written to these
    // does not last. With Test on, the four test settings go into the stored keys first and are
    // read back the normal way. The goal is met when enemyDead, the running count, reaches
    // KillsInLevel, the number required. levelUp, PlayerDie and HitInfo are sequences with waits;
    // the other operations are plain calls.
    r.component<QuestManager>("QuestManager")
        .field("Player", &QuestManager::Player,
               "the player rig: carries the first-person kit's player controller and weapon set among its "
               "children")
        .required()
        .field("Levels", &QuestManager::Levels,
               "the campaign's missions (Jungle or Arctic: each scene holds its own campaign)")
        .field("HeliLevels", &QuestManager::HeliLevels, "the helicopter mode's missions")
        .field("DailyMissions", &QuestManager::DailyMissions, "the daily missions' table")
        .field("CutScenes", &QuestManager::CutScenes, "cut-scene entries; may be empty")
        .field("TutorialPnl", &QuestManager::TutorialPnl,
               "tutorial panel; carries the tutorial behaviour `Tutorial`")
        .required()
        .field("InstructionPanel", &QuestManager::InstructionPanel,
               "mission instructions with a confirm control bound to `StartGame`")
        .required()
        .field("GameBtns", &QuestManager::GameBtns,
               "the in-play control overlay (the player's on-screen controls)")
        .required()
        .field("MoveControls", &QuestManager::MoveControls, "walking controls; hidden in ride missions")
        .field("mapPnl", &QuestManager::mapPnl, "minimap panel, shown only while playing")
        .required()
        .field("TargetPnl", &QuestManager::TargetPnl,
               "target read-out; its first child carries a text showing the target's name")
        .required()
        .field("TimerPnl", &QuestManager::TimerPnl, "clock read-out")
        .field("GamePlayBanner", &QuestManager::GamePlayBanner, "outcome and pause panels")
        .required()
        .field("pausePanel", &QuestManager::pausePanel, "outcome and pause panels")
        .required()
        .field("SuccessPanel", &QuestManager::SuccessPanel, "outcome and pause panels")
        .required()
        .field("FailurePanel", &QuestManager::FailurePanel, "outcome and pause panels")
        .required()
        .field("RevivePanel", &QuestManager::RevivePanel, "outcome and pause panels")
        .required()
        .field("GetTimePnl", &QuestManager::GetTimePnl, "outcome and pause panels")
        .required()
        .field("InnocentKilled", &QuestManager::InnocentKilled, "failure notices")
        .required()
        .field("VehicleDestroyed", &QuestManager::VehicleDestroyed, "failure notices")
        .required()
        .field("niceShotPnl", &QuestManager::niceShotPnl, "shot praise panels")
        .required()
        .field("PerfectShotPnl", &QuestManager::PerfectShotPnl, "shot praise panels")
        .required()
        .field("EnemyHP_Obj", &QuestManager::EnemyHP_Obj, "enemy health read-out")
        .required()
        .field("EnemyHP_Name", &QuestManager::EnemyHP_Name, "enemy health read-out")
        .required()
        .field("EnemyHP_Bar", &QuestManager::EnemyHP_Bar, "enemy health read-out")
        .required()
        .field("LevelDiscriptionField", &QuestManager::LevelDiscriptionField,
               "instruction panel: goal line, target name, reward")
        .required()
        .field("TargetNameField", &QuestManager::TargetNameField,
               "instruction panel: goal line, target name, reward")
        .required()
        .field("RewardField", &QuestManager::RewardField, "instruction panel: goal line, target name, reward")
        .required()
        .field("TargetText", &QuestManager::TargetText,
               "progress read-out: kills counted, \" - \", kills required")
        .required()
        .field("TimerText", &QuestManager::TimerText, "clock text")
        .required()
        .field("scoreOnSuccess", &QuestManager::scoreOnSuccess,
               "coins shown on the success and failure panels")
        .required()
        .field("scoreOnFail", &QuestManager::scoreOnFail, "coins shown on the success and failure panels")
        .required()
        .field("C_Amo", &QuestManager::C_Amo, "ammunition read-out")
        .required()
        .field("HitText", &QuestManager::HitText, "hit and points message")
        .required()
        .field("pauseBtn", &QuestManager::pauseBtn, "pause control; interactable only while playing")
        .required()
        .field("DblRwrd", &QuestManager::DblRwrd, "double-reward control on the success panel")
        .required()
        .field("water", &QuestManager::water, "hidden from waking until the mission starts")
        .field("NewWeaponScript", &QuestManager::NewWeaponScript,
               "if the scene leaves it empty, it is looked up among `Player`'s children the first time the "
               "player is placed, and kept")
        .field("SceneToLoad", &QuestManager::SceneToLoad,
               "scene loaded when the player goes on to the next mission")
        .field("Test", &QuestManager::Test,
               "play the scene in the designer's test mode, with the settings below")
        .field("MissionType", &QuestManager::MissionType, "test mode: the mode played")
        .field("ForTestLevel", &QuestManager::ForTestLevel, "test mode: the mission index played")
        .field("withGun", &QuestManager::withGun, "test mode: the gun type")
        .field("GunLevel", &QuestManager::GunLevel, "test mode: the gun level")
        .field("World", &QuestManager::World, "the mode of the mission being played")
        .field("currentQuest", &QuestManager::currentQuest,
               "the mission's index in the mode's table; goes up on success")
        .field("CurrentLevel", &QuestManager::CurrentLevel, "the mission record being played")
        .field("RewardScore", &QuestManager::RewardScore,
               "coins the mission pays; starts at \"Points\" and grows with kills")
        .field("pId", &QuestManager::pId, "the weapon slot to equip: \"P_Type\" + 1")
        .field("texId", &QuestManager::texId, "the gun level, from \"P_Level\"")
        .field("KillsInLevel", &QuestManager::KillsInLevel, "kills counted so far")
        .field("enemyDead", &QuestManager::enemyDead, "whether the last counted creature has died")
        .field("TimeToComplete", &QuestManager::TimeToComplete, "the mission's time limit in seconds")
        .field("TimeLeft", &QuestManager::TimeLeft, "seconds left on the clock")
        .field("StopTime", &QuestManager::StopTime, "whether the clock is stopped")
        .field("OkPressed", &QuestManager::OkPressed, "whether the player has confirmed the instructions")
        .field("isCompleted", &QuestManager::isCompleted, "whether the mission was won")
        .field("Failed", &QuestManager::Failed, "whether the mission was lost")
        .field("inCutScene", &QuestManager::inCutScene, "whether a cut-scene is playing")
        .field("cutSceneNo", &QuestManager::cutSceneNo, "the cut-scene entry playing")
        .field("FPS_Component", &QuestManager::FPS_Component,
               "the player's controller, found when the player is placed")
        .field("ad", &QuestManager::ad, "the scene's advertising placements")
        .op("StartGame", &QuestManager::StartGame)
        .op("GetMoreTime", &QuestManager::GetMoreTime)
        .op("AddMoreTime", &QuestManager::AddMoreTime)
        .op("levelUp", &QuestManager::levelUp)
        .op("QuestCompleted", &QuestManager::QuestCompleted)
        .op("QuestFail", &QuestManager::QuestFail)
        .op("PlayerDie", &QuestManager::PlayerDie)
        .op("RevivePlayer", &QuestManager::RevivePlayer)
        .op("WatchVideoForReviveAndReward", &QuestManager::WatchVideoForReviveAndReward)
        .op("DoubleReward", &QuestManager::DoubleReward)
        .op("Pause", &QuestManager::Pause)
        .op("Resume", &QuestManager::Resume)
        .op("NextQuest", &QuestManager::NextQuest)
        .op("RetryQuest", &QuestManager::RetryQuest)
        .op("GotoHome", &QuestManager::GotoHome)
        .op("GoToCollection", &QuestManager::GoToCollection)
        .op("GotoInApp", &QuestManager::GotoInApp)
        .op("ResetGame", &QuestManager::ResetGame)
        .op("CheckQuestProgress", &QuestManager::CheckQuestProgress)
        .op("HitInfo", &QuestManager::HitInfo)
        .op("TagPlayer", &QuestManager::TagPlayer)
        .op("afterdeath", &QuestManager::afterdeath);

    // The class copes without either field: an unset mission is looked up on the same object when
    // the component wakes, and with no panels listed nothing takes Escape away. If no controller
    // is found, canPause and paused both answer false and the keys do nothing. The two operations
    // just read state, so a binding or script can ask without starting or ending a pause. An entry
    // of panelsOver counts while it is active in the hierarchy, not merely present, and an empty
    // entry is passed over.
    r.component<PauseControl>("PauseControl")
        .field("mission", &PauseControl::mission,
               "the mission controller paused; its own object's when unset")
        .field("panelsOver", &PauseControl::panelsOver,
               "panels opened over the pause panel; while one shows, Escape is left to it")
        .op("canPause", &PauseControl::canPause)
        .op("paused", &PauseControl::paused);
}

}  // namespace ws
