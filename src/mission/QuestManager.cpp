// The mission controller: set-up from the handed-over keys, the clock, the outcome, and the kill
// count. Sequences read like the steps a player sees; waits are in game time unless said otherwise.
#include "mission/QuestManager.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"
#include "kit/WeaponSet.h"
#include "mission/GameplayLink.h"
#include "platform/AdService.h"
#include "platform/PathFollower.h"
#include "services/ads/RewardedVideo.h"
#include "services/analytics/AnalyticsReporter.h"
#include "state/HandOverKeys.h"
#include "state/Wallet.h"

namespace ws {

namespace {

// Plays one mission from the stored keys to its payout. onWake reads mode, mission index, reward
// and weapon, then startupChecks leads to the tutorial, a cut-scene or LoadLevel, and StartGame
// opens play once the instructions are confirmed. From then on onUpdate runs the clock, and kills
// reach CheckQuestProgress, which through levelUp ends in QuestCompleted, while deaths, notices
// and a declined time offer end in QuestFail. isCompleted and Failed mark the end and stop the
// clock. Offers, pause and sequences share one time scale, so a path that stops time needs a
// partner that restarts it.
constexpr int kFailureCoins = 250;
constexpr int kReviveCost = 1000;
// Seconds that AddMoreTime puts on the clock in place of what was left; the read-out then shows
// "01:00".
constexpr float kMoreTime = 60.0f;

// A null reference is skipped, here and in the helpers below, so a scene may leave a panel out.
void show(const Ref<SceneObject>& object, bool visible) {
    if (object) object->setActive(visible);
}

bool shown(const Ref<SceneObject>& object) {
    // Reads the object's own switch, so an object under a hidden parent still counts as shown.
    return object && object->activeSelf();
}

void write(const Ref<Text>& text, std::string value) {
    if (text) text->setText(std::move(value));
}

void setInteractable(const Ref<Button>& button, bool on) {
    if (button) button->interactable = on;
}

std::string modeName(LevelType mode) {
    return levelTypeName(mode);
}

}  // namespace

std::string clockText(float seconds) {
    // Both parts round down: 125.9 seconds gives 2 minutes and 5 seconds, and the ":0" pads it to
    // "02:05".
    const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    const int secs = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
    return "0" + std::to_string(minutes) + (secs <= 9 ? ":0" : ":") + std::to_string(secs);
}

// ---- waking and set-up ----

void QuestManager::onWake() {
    // RetryQuest reloads the scene without touching the time scale, so a retry from the stopped
    // pause panel relies on this reset.
    runtime().time().setTimeScale(1.0f);
    runtime().instances().set(this);
    MissionLink::setCurrent(*this, *this);
    show(mapPnl, true);
    show(water, false);

    PrefStore& prefs = runtime().prefs();
    // Test mode overwrites the stored keys before they are read, so the set-up below is the same
    // for both ways of playing.
    if (Test) {
        keys::LevelType.write(prefs, MissionType);
        keys::CurrentLevel.write(prefs, ForTestLevel);
        prefs.setString("Info", "Test");
        keys::Points.write(prefs, 1500);
        keys::P_Type.write(prefs, withGun);
        keys::P_Level.write(prefs, GunLevel);
    }
    const int mode = keys::LevelType.read(prefs);
    // The cast accepts a number that names no mode; table then returns null and the check below
    // sends the player to the menu.
    World = static_cast<LevelType>(mode);
    currentQuest = keys::CurrentLevel.read(prefs);
    RewardScore = keys::Points.read(prefs);
    // The stored gun type counts from 0 and the slots used here from 1, so type 0 equips slot 1.
    pId = keys::P_Type.read(prefs) + 1;
    texId = keys::P_Level.read(prefs);

    if (Player) FPS_Component = Player->getComponentInChildren<PlayerController>(true);
    enemyDead = 0;
    // Stays off until StartGame, which also keeps PauseControl from pausing over the instructions.
    setInteractable(pauseBtn, false);

    // A mode or mission this scene has no record for goes back to the menu instead of playing
    // an empty mission.
    std::vector<LevelInfo>* missions = table(World);
    if (!missions || currentQuest < 0 || currentQuest >= static_cast<int>(missions->size())) {
        log::warn("Mission: no mission " + std::to_string(currentQuest) + " of mode " + std::to_string(mode) +
                  " in scene \"" + scene().name() + "\"; back to \"MainMenu\"");
        runtime().loadScene("MainMenu");
        return;
    }
    // Not reached when the mission is unknown, so StartGame does nothing while the menu loads.
    missionKnown_ = true;
    // A copy: later changes to CurrentLevel do not reach the table.
    CurrentLevel = (*missions)[static_cast<size_t>(currentQuest)];

    startupChecks();
    if (AnalyticsReporter* reporter = AnalyticsReporter::Ins(runtime()))
        reporter->LogLevelStart(currentQuest, modeName(World));
}

void QuestManager::onStart() {
    show(mapPnl, false);
}

std::vector<LevelInfo>* QuestManager::table(LevelType mode) {
    switch (mode) {
        case LevelType::Jungle:
        case LevelType::Arctic:
            return &Levels;
        case LevelType::DailyMissions:
            return &DailyMissions;
        case LevelType::HeliMode:
            return &HeliLevels;
        default:
            return nullptr;
    }
}

void QuestManager::startupChecks() {
    show(TargetPnl, false);
    show(Player, false);
    // A value other than 1 counts as not finished; test mode goes past the tutorial.
    if (runtime().prefs().getInt("Tutorial", 0) != 1 && !Test) {
        show(TutorialPnl, true);
        return;
    }
    for (size_t i = 0; i < CutScenes.size(); ++i) {
        if (CutScenes[i].UseInLevel == currentQuest && CutScenes[i].ForMode == World) {
            // Tells StartGame to hide the cut-scene and to call Setplayer, which LoadLevel does on
            // the path without a cut-scene.
            inCutScene = true;
            cutSceneNo = static_cast<int>(i);
            startSequence(CutSceneController(cutSceneNo));
            return;
        }
    }
    LoadLevel();
}

Sequence QuestManager::CutSceneController(int i) {
    // The wait below is in game time and would not end at scale 0.
    runtime().time().setTimeScale(1.0f);
    show(GameBtns, false);
    show(CutScenes[static_cast<size_t>(i)].CutScene, true);
    co_await wait(1.0);
    writeInstruction();
}

void QuestManager::LoadLevel() {
    runtime().time().setTimeScale(1.0f);
    show(GameBtns, false);
    Setplayer();
    writeInstruction();
    isCompleted = false;
}

void QuestManager::enableEnemyActivation(bool enable) {
    if (!CurrentLevel.Level) return;
    for (EnemyActivation* activator : CurrentLevel.Level->getComponents<EnemyActivation>())
        activator->setActivation(enable);
}

void QuestManager::Setplayer() {
    SceneObject* level = CurrentLevel.Level.get();
    if (Player && level) {
        Player->transform().setRotation(level->transform().rotation());
        Player->transform().setPosition(level->transform().position());
    }
    TimeToComplete = CurrentLevel.TimeToComplete;
    KillsInLevel = CurrentLevel.EnemyKillInLevel;
    // The activators are held off before the level goes active, so its creatures do not wake
    // behind the instructions.
    enableEnemyActivation(false);
    if (level) level->setActive(true);
    show(Player, true);

    if (CurrentLevel.inRide && Player && level && level->transform().childCount() > 0) {
        // Done after the player has been placed at the level's start, so the ride begins from
        // there.
        Player->transform().setParent(level->transform().child(0));
        show(MoveControls, false);
    }

    if (!NewWeaponScript && Player) NewWeaponScript = Player->getComponentInChildren<WeaponSet>(true);
    if (WeaponSet* weapons = NewWeaponScript.get()) {
        weapons->firstSlot = pId;
        // The bounds test guards the readying alone: with three weapons, slots 0 to 2, a pId of 3
        // is still set as firstSlot but no gun is prepared.
        if (pId >= 0 && pId < static_cast<int>(weapons->weapons.size()) && weapons->weapons[pId]) {
            if (auto* ready = weapons->weapons[pId]->getComponent<GunReadying>()) ready->ReadyGunNow(texId);
        }
    }
}

void QuestManager::writeInstruction() {
    show(InstructionPanel, true);
    write(RewardField, std::to_string(RewardScore));
    // Uses the same "Hunt" test as countsForTarget: a hunt for 5 reads "Animals" and "Get 5
    // Kills", a mission for "Deer" reads "Deer" and "Kill 5".
    if (CurrentLevel.Target.find("Hunt") != std::string::npos) {
        write(TargetNameField, "Animals");
        write(LevelDiscriptionField, "Get " + std::to_string(CurrentLevel.EnemyKillInLevel) + " Kills");
    } else {
        write(TargetNameField, CurrentLevel.Target);
        write(LevelDiscriptionField, "Kill " + std::to_string(CurrentLevel.EnemyKillInLevel));
    }
}

void QuestManager::writeClock() {
    write(TimerText, clockText(TimeLeft));
}

void QuestManager::StartGame() {
    if (!missionKnown_) return;
    keys::FromGame.write(runtime().prefs(), 0);
    show(mapPnl, true);
    show(InstructionPanel, false);
    if (inCutScene) {
        show(CutScenes[static_cast<size_t>(cutSceneNo)].CutScene, false);
        Setplayer();
    }
    if (TimerPnl) {
        // A mission without a limit hides the panel, and onUpdate takes the hidden panel as the
        // sign that no clock runs.
        if (TimeToComplete > 0.0f) {
            show(TimerPnl, true);
            TimeLeft = TimeToComplete;
            writeClock();
        } else {
            show(TimerPnl, false);
        }
    }
    if (KillsInLevel >= 1) {
        show(TargetPnl, true);
        if (TargetPnl && TargetPnl->transform().childCount() > 0) {
            if (auto* name = TargetPnl->transform().child(0)->object().getComponent<Text>())
                name->setText(CurrentLevel.Target.empty() ? "Hunt" : CurrentLevel.Target);
        }
        write(TargetText, std::to_string(enemyDead) + " - " + std::to_string(KillsInLevel));
    }
    if (SceneObject* level = CurrentLevel.Level.get()) {
        // Setplayer leaves the level active with its activators off, so the else branch is what
        // wakes the creatures.
        if (!level->activeSelf())
            level->setActive(true);
        else
            enableEnemyActivation(true);
    }
    show(GameBtns, true);
    setInteractable(pauseBtn, true);
    OkPressed = true;
    show(water, true);

    if (World != LevelType::DailyMissions && CurrentLevel.inRide && CurrentLevel.Level &&
        CurrentLevel.Level->transform().childCount() > 0) {
        if (auto* path = CurrentLevel.Level->transform().child(0)->object().getComponent<PathFollower>())
            path->startMoving();
        show(MoveControls, false);
    }
}

// ---- the running mission ----

void QuestManager::onUpdate() {
    if (TimerPnl && TimerPnl->activeSelf() && !isCompleted && !Failed) {
        // Hiding the controls also holds the clock, so it stands still during notices, the win
        // sequence and the player's death.
        if (!StopTime && shown(GameBtns) && !shown(TutorialPnl)) {
            TimeLeft -= runtime().time().deltaTime();
            writeClock();
            // Time is up as soon as less than one second is left: 0.9 rounds down to 0.
            if (std::floor(TimeLeft) <= 0.0f) {
                TimeLeft = 0.0f;
                write(TimerText, "00 : 00");
            }
        }
        if (TimeLeft <= 0.0f && !StopTime) {
            // Set before the offer so that it opens once; while it is set the countdown rests, and
            // AddMoreTime clears it.
            StopTime = true;
            GetMoreTime(true);
        }
    }
    if (FPS_Component && !isCompleted && !Failed && OkPressed && shown(Player)) {
        if (Weapon* weapon = FPS_Component->currentWeapon())
            write(C_Amo, std::to_string(weapon->roundsLeft) + " / " + std::to_string(weapon->magazineSize));
    }
}

void QuestManager::GetMoreTime(bool GetNow) {
    runtime().time().setTimeScale(0.0f);
    if (GetNow) {
        show(GetTimePnl, true);
        show(GameBtns, false);
        show(mapPnl, false);
    } else {
        show(GetTimePnl, false);
        // The refusal leaves time stopped and relies on QuestFail to start it again.
        QuestFail(false);
    }
}

void QuestManager::AddMoreTime() {
    TimeLeft = kMoreTime;
    StopTime = false;
    show(GetTimePnl, false);
    show(GameBtns, true);
    show(mapPnl, true);
    runtime().time().setTimeScale(1.0f);
}

Sequence QuestManager::levelUp(float x) {
    show(GameBtns, false);
    show(mapPnl, false);
    // CheckQuestProgress starts this sequence again for a kill beyond the goal. The flag is set
    // before the first wait, so the later runs end here and the reward is paid once.
    if (isCompleted) co_return;
    isCompleted = true;
    // With the 0.5 that CheckQuestProgress passes, the success panel comes 0.5 + 1.5 = 2 seconds
    // after the winning kill.
    co_await wait(x);
    show(TargetPnl, false);
    co_await wait(1.5);
    // A ride ends on foot, at the campaign's first start.
    if (Player && Player->transform().parent()) {
        Player->transform().setParent(nullptr);
        if (!Levels.empty() && Levels[0].Level)
            Player->transform().setPosition(Levels[0].Level->transform().position());
    }
    QuestCompleted();
}

void QuestManager::QuestCompleted() {
    // Raised before saving, so the key holds the index of the next mission: winning index 4 stores
    // 5, unless a higher number is already there.
    ++currentQuest;
    setInteractable(pauseBtn, false);
    // Replaying an earlier mission never takes progress back.
    PrefStore& prefs = runtime().prefs();
    const std::string key = modeKey(World);
    if (currentQuest > prefs.getInt(key, 0)) prefs.setInt(key, currentQuest);
    if (World == LevelType::DailyMissions) prefs.setInt("D_Mission", 1);
    show(GamePlayBanner, false);
    show(SuccessPanel, true);
    walletOf(runtime()).add(RewardScore);
    write(scoreOnSuccess, std::to_string(RewardScore));
    if (AnalyticsReporter* reporter = AnalyticsReporter::Ins(runtime()))
        reporter->LogLevelComplete(currentQuest, modeName(World));
}

void QuestManager::QuestFail(bool revive) {
    // A mission ends once: a failure after the end (or during the success sequence) pays nothing
    // and shows nothing.
    if (ended()) return;
    // The first call with revive true stops time and makes the offer. A call while the offer
    // shows, or one with revive false, goes on to the failure.
    if (!shown(RevivePanel) && revive) {
        runtime().time().setTimeScale(0.0f);
        show(RevivePanel, true);
        show(FailurePanel, false);
        show(mapPnl, false);
        show(GameBtns, false);
        return;
    }
    runtime().time().setTimeScale(1.0f);
    show(RevivePanel, false);
    show(GamePlayBanner, false);
    show(FailurePanel, true);
    write(scoreOnFail, std::to_string(kFailureCoins));
    // Stops the clock and the ammunition read-out in onUpdate, and keeps later kills from winning
    // the mission.
    Failed = true;

    WeaponSet* weapons = NewWeaponScript.get();
    // The weapon set may not have been looked up yet, so the player's controller serves as the
    // second source.
    if (!weapons && FPS_Component) weapons = FPS_Component->weaponSet.get();
    if (Weapon* weapon = FPS_Component ? FPS_Component->currentWeapon() : nullptr) {
        // The weapon is marked droppable before dropWeapon is called below.
        weapon->droppable = true;
        if (weapon->muzzleFlash)
            if (auto* flash = weapon->muzzleFlash->getComponent<Renderer>()) flash->setEnabled(false);
    }
    if (weapons) {
        weapons->dropOnDeath = true;
        weapons->dropWeapon(weapons->currentSlot);
    }

    walletOf(runtime()).add(kFailureCoins);
    if (AnalyticsReporter* reporter = AnalyticsReporter::Ins(runtime()))
        reporter->LogLevelFail(currentQuest, modeName(World));
}

Sequence QuestManager::PlayerDie() {
    if (ended()) co_return;  // a death after the end changes nothing
    show(GameBtns, false);
    if (FPS_Component) FPS_Component->bulletInAction = true;
    runtime().time().setTimeScale(0.1f);
    // Game time runs at a tenth here, so these 0.6 seconds last about 6 seconds for the player.
    co_await wait(0.6);
    runtime().time().setTimeScale(1.0f);
    if (FPS_Component) FPS_Component->bulletInAction = false;
    co_await wait(0.25);
    QuestFail(false);
}

void QuestManager::RevivePlayer(bool useCash) {
    if (ended()) return;  // the failure panel offers no revive
    Wallet& wallet = walletOf(runtime());
    if (useCash) {
        // Coins pay for the offer only while it shows: a late press (a second tap, say) is not
        // charged a second time.
        if (!shown(RevivePanel) || wallet.balance() < kReviveCost) return;
        wallet.add(-kReviveCost);
    }
    // From here on, undoes what QuestFail did when it opened the offer, for a paid and a free
    // revive alike.
    runtime().time().setTimeScale(1.0f);
    // The amount exceeds a full bar: with a maximum of 100 it is 175.
    if (FPS_Component) FPS_Component->heal(static_cast<int>(std::floor(FPS_Component->maxHitPoints)) + 75);
    setInteractable(pauseBtn, true);
    show(RevivePanel, false);
    show(GameBtns, true);
    show(mapPnl, true);
}

void QuestManager::WatchVideoForReviveAndReward(int val) {
    // Kept in a member because the callback runs later and picks the reward by it: 1 revives
    // without coins, 2 doubles the reward, 3 adds time.
    ad = val;
    showRewardedAd(runtime(), [this] {
        switch (ad) {
            case 3:
                AddMoreTime();
                break;
            case 2:
                DoubleReward();
                break;
            case 1:
                RevivePlayer(false);
                break;
            default:
                break;
        }
    });
}

void QuestManager::DoubleReward() {
    // QuestCompleted has already paid RewardScore once, so the same amount is added again: a
    // reward of 400 brings 800 in all, which is what the panel then shows.
    walletOf(runtime()).add(RewardScore);
    RewardScore *= 2;
    write(scoreOnSuccess, std::to_string(RewardScore));
    if (DblRwrd) DblRwrd->gameObject().setActive(false);
}

void QuestManager::Pause() {
    show(GamePlayBanner, false);
    show(pausePanel, true);
    if (auto* ads = runtime().service<AdService>()) ads->showMRec(AdPosition::BottomLeft);
    // Together with the visible pause panel this makes canPause false; Resume reverses both.
    setInteractable(pauseBtn, false);
    show(mapPnl, false);
    show(GameBtns, false);
    runtime().time().setTimeScale(0.0f);
}

void QuestManager::Resume() {
    runtime().time().setTimeScale(1.0f);
    if (auto* ads = runtime().service<AdService>()) ads->hideMRec();
    show(GamePlayBanner, true);
    show(mapPnl, true);
    show(GameBtns, true);
    setInteractable(pauseBtn, true);
    show(pausePanel, false);
}

// ---- leaving the scene ----

void QuestManager::NextQuest() {
    OkPressed = false;
    show(SuccessPanel, false);
    runtime().time().setTimeScale(1.0f);
    // A daily mission has no next one to load, so the player goes home.
    if (World == LevelType::DailyMissions) {
        GotoHome();
        return;
    }
    PrefStore& prefs = runtime().prefs();
    prefs.setInt("GotoCol", 0);
    keys::S_Name.write(prefs, 0);
    keys::FromGame.write(prefs, 1);
    // Hands the mode on to the scene named by SceneToLoad.
    keys::GameType.write(prefs, static_cast<int>(World));
    runtime().loadScene(SceneToLoad);
}

// Does not touch the time scale, so its callers restore it first.
void QuestManager::leaveToMainMenu() {
    keys::S_Name.write(runtime().prefs(), 0);
    keys::FromGame.write(runtime().prefs(), 0);
    runtime().loadScene("MainMenu");
}

void QuestManager::GotoHome() {
    runtime().time().setTimeScale(1.0f);
    show(FailurePanel, false);
    show(SuccessPanel, false);
    leaveToMainMenu();
}

void QuestManager::GoToCollection() {
    runtime().time().setTimeScale(1.0f);
    show(FailurePanel, false);
    show(SuccessPanel, false);
    runtime().prefs().setInt("GotoCol", 1);
    leaveToMainMenu();
}

void QuestManager::GotoInApp() {
    runtime().time().setTimeScale(1.0f);
    leaveToMainMenu();
}

void QuestManager::RetryQuest() {
    // onWake reads the keys afresh, so the same mission starts again and RewardScore falls back to
    // the stored points without the kills' rewards.
    runtime().loadScene(scene().name());
}

void QuestManager::ResetGame() {
    runtime().prefs().setInt("CurrentQuest", 0);
    RetryQuest();
}

// ---- kills and messages ----

void QuestManager::CheckQuestProgress() {
    if (shown(TargetPnl) && KillsInLevel >= 1)
        write(TargetText, std::to_string(enemyDead) + " - " + std::to_string(KillsInLevel));
    // The goal is measured against this mode's own table, so helicopter and daily missions past
    // the campaign's length can be won too.
    const std::vector<LevelInfo>* missions = table(World);
    // Reaching the goal is enough, so two kills at once that go from 4 to 6 of 5 still win. After
    // a success currentQuest is one higher and may lie past the table's end, which fails the size
    // test.
    if (missions && currentQuest < static_cast<int>(missions->size()) && enemyDead >= KillsInLevel && !Failed)
        startSequence(levelUp(0.5f));
}

Sequence QuestManager::HitInfo(std::string pos) {
    if (!HitText) co_return;
    // A named copy, so that the text can be tested again after the wait.
    Ref<Text> text = HitText;
    SceneObject& message = text->gameObject();
    // A message still showing is taken down and emptied first, so the new hit appears as a fresh
    // one.
    if (message.activeSelf()) {
        message.setActive(false);
        text->setText("");
    }
    message.setActive(true);
    text->setText(pos);
    co_await wait(2.0);
    // An earlier hit's end also hides a later hit's message.
    if (text) text->gameObject().setActive(false);
}

void QuestManager::TagPlayer(int /*val*/) {}

void QuestManager::afterdeath() {
    if (EnemyHP_Bar) EnemyHP_Bar->setFillAmount(0.0f);
}

}  // namespace ws
