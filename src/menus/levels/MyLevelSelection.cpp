// Level selection's controller. Choices reach the gameplay scene only through the hand-over keys
// written just before a load; progress per mode is read here and only ever clamped.
#include "menus/levels/MyLevelSelection.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Runtime.h"
#include "menus/mainmenu/Panels.h"
#include "state/HandOverKeys.h"
#include "state/Wallet.h"

namespace ws {

void MyLevelSelection::onWake() {
    runtime().instances().set(this);
}

void MyLevelSelection::onStart() {
    runtime().time().setTimeScale(1.0f);
    PrefStore& prefs = runtime().prefs();
    if (CurrentScore) writeText(CurrentScore, std::to_string(walletOf(runtime()).balance()));
    if (GameLevels.empty()) return;

    for (Level& m : GameLevels) {
        m.CurrentLevel = prefs.getInt(modeKey(m.Type));
        if (m.CurrentLevel < 0) {
            // Only a damaged save holds this; the first level stays open and the key is left alone.
            log::warn(std::string("Level selection: progress ") + std::to_string(m.CurrentLevel) +
                      " under \"" + modeKey(m.Type) + "\" is below 0; the first level is open");
            m.CurrentLevel = 0;
        }
        TestC_lvl = static_cast<float>(m.CurrentLevel);
        if (Image* bar = m.ImageProgressBar.get())
            bar->setFillAmount(TestC_lvl / static_cast<float>(m.MaxLevel));
    }
    applyDailyRule();
    ReqGunType = keys::P_Type.read(prefs);
    ReqGunLvl = keys::P_Level.read(prefs);
    showPanel(InsPnl, false);
    G_Type = keys::GameType.read(prefs);
    log::info("GameType " + std::to_string(G_Type));
    if (keys::FromGame.read(prefs) == 1) {
        // Back from a mission's "next": reopen its mode, except that a daily mission reopens Jungle.
        keys::FromGame.write(prefs, 0);
        selectMissionType(G_Type == static_cast<int>(LevelType::DailyMissions) ? 0 : G_Type);
    } else if (openLastPlayed) {
        if (int last = lastPlayedMode(); last >= 0) selectMissionType(last);
    }
}

// The mode of the last launch when it has a strip to show; the daily mission, which would launch at
// once, and a mode without a strip give way to the first mode that has one (-1: none has).
int MyLevelSelection::lastPlayedMode() {
    auto shows = [](const Level& m) { return m.Type != LevelType::DailyMissions && m.LevelSelectionObject; };
    int last = keys::LevelType.read(runtime().prefs());
    if (Level* m = mode(last); m && shows(*m)) return last;
    for (size_t i = 0; i < GameLevels.size(); ++i)
        if (shows(GameLevels[i])) return static_cast<int>(i);
    return -1;
}

// The daily mission is offered once per calendar day: "D_Mission" says whether it was done, and
// "Date" the day on which the record began, as the device's culture writes a short date.
void MyLevelSelection::applyDailyRule() {
    PrefStore& prefs = runtime().prefs();
    const Culture& culture = runtime().calendar().culture();
    TodaysDate = runtime().calendar().today();
    if (prefs.getInt("D_Mission") == 1) {
        sampleData = prefs.getString("Date");
        if (std::optional<Date> done = culture.parseShortDate(sampleData)) {
            OldDate = *done;
            bool laterDay = TodaysDate > OldDate;
            if (laterDay) prefs.setInt("D_Mission", 0);
            setDailyButton(laterDay);
            return;
        }
        // A date the culture cannot read (the device's date format changed, say) counts as an
        // earlier day, so the player is never locked out of the daily mission.
        log::warn("Level selection: \"Date\" " +
                  Json(sampleData).dump(-1, ' ', false, Json::error_handler_t::replace) + " is not a " +
                  culture.name() + " short date; the daily mission is open again");
        prefs.setInt("D_Mission", 0);
    }
    sampleData = culture.shortDate(TodaysDate);
    prefs.setString("Date", sampleData);
    OldDate = culture.parseShortDate(sampleData).value_or(TodaysDate);
    setDailyButton(true);
}

void MyLevelSelection::setDailyButton(bool open) {
    Button* daily = DailyMissionBtn.get();
    if (!daily) return;
    daily->interactable = open;
    Transform& t = daily->transform();
    if (t.childCount() == 0) return;
    if (auto* tint = t.child(0)->object().getComponent<Image>())
        tint->color = open ? daily->normalColor : daily->disabledColor;
}

void MyLevelSelection::selectMissionType(int x) {
    log::info("selectMissionType");
    Level* chosen = mode(x);
    if (!chosen) {
        log::warn("Level selection: there is no mode " + std::to_string(x) + " among " +
                  std::to_string(GameLevels.size()));
        return;
    }
    writeText(Instruction_Field, "");
    if (GunRequirements* shown = levelInfo(Lvl_Type, C_Level))
        writeText(Instruction_Field, shown->Instruction);
    if (Level* old = mode(Lvl_Type)) showPanel(old->LevelSelectionObject, false);
    Lvl_Type = x;

    PrefStore& prefs = runtime().prefs();
    if (chosen->Type == LevelType::DailyMissions) {
        // Past the last daily mission the series starts again from the first.
        if (chosen->CurrentLevel > chosen->MaxLevel) {
            prefs.setInt(modeKey(chosen->Type), 0);
            chosen->CurrentLevel = 0;
        }
        C_Level = chosen->CurrentLevel;
        StartLevel();
        return;
    }
    showPanel(chosen->LevelSelectionObject, true);
    if (chosen->CurrentLevel > chosen->MaxLevel) {
        prefs.setInt(modeKey(chosen->Type), chosen->MaxLevel);
        chosen->CurrentLevel = chosen->MaxLevel;
    }
    C_Level = chosen->CurrentLevel;
    // Levels up to the highest unlocked one are playable; that one selects itself.
    for (size_t i = 0; i < chosen->LevelInfo.size(); ++i)
        if (LevelButton* b = chosen->LevelInfo[i].LevelBtn.get())
            b->SetButton(static_cast<int>(i) <= C_Level, C_Level);
}

void MyLevelSelection::SetLevel(int val) {
    Level* m = mode(Lvl_Type);
    if (!m || !levelInfo(Lvl_Type, val)) {
        log::warn("Level selection: there is no level " + std::to_string(val) + " in mode " +
                  std::to_string(Lvl_Type));
        return;
    }
    if (val != C_Level) {
        if (LevelButton* old = button(C_Level)) {
            showPanel(old->SelectEffect, false);
            // The stars belong to unlocked buttons that are not selected.
            showPanel(old->Stars, C_Level <= m->CurrentLevel);
            old->transform().setLocalScale(glm::vec3(1.0f));
        }
        C_Level = val;
    }
    if (LevelButton* b = button(val)) b->SnapChildToCenter();
    if (LevelButton* b = button(C_Level)) {
        showPanel(b->Stars, false);
        b->transform().setLocalScale(glm::vec3(1.2f));
    }
    startSequence(SetInformation());
}

void MyLevelSelection::NextLevel() {
    if (Level* m = mode(Lvl_Type)) SetLevel(std::min(C_Level + 1, m->CurrentLevel));
}

void MyLevelSelection::PreviousLevel() {
    if (mode(Lvl_Type)) SetLevel(std::max(C_Level - 1, 0));
}

void MyLevelSelection::StartLevel() {
    Level* m = mode(Lvl_Type);
    if (!m) return;
    // The daily mission brings its own gun, so it needs no check.
    if (m->Type == LevelType::DailyMissions || CheckGunRequirements()) ReadyAndLaunch();
}

bool MyLevelSelection::CheckGunRequirements() {
    GunRequirements* r = levelInfo(Lvl_Type, C_Level);
    if (!r) {
        log::warn("Level selection: mode " + std::to_string(Lvl_Type) + " has no record for level " +
                  std::to_string(C_Level));
        return false;
    }
    PrefStore& prefs = runtime().prefs();
    int requiredType = r->ReqGunType - 1;
    if (requiredType == ReqGunType) {
        if (ReqGunLvl >= r->RecGunLevel) {
            keys::G_Type.write(prefs, ReqGunType);
            keys::G_Lvl.write(prefs, r->RecGunLevel);
            return true;
        }
        showPanel(SuggestionPanel, true);
        keys::G_Type.write(prefs, requiredType);
        keys::G_Lvl.write(prefs, r->RecGunLevel);
        writeText(SuggestionText, "");
        writeText(SuggestionText, UpgradeGunText);
        return false;
    }
    showPanel(SuggestionPanel, true);
    writeText(SuggestionText, "");
    writeText(SuggestionText, ChangeGunText + r->ReqGunTypeMsg);
    keys::G_Type.write(prefs, requiredType);
    keys::G_Lvl.write(prefs, r->RecGunLevel);
    return false;
}

void MyLevelSelection::ReadyAndLaunch() {
    GunRequirements* r = levelInfo(Lvl_Type, C_Level);
    if (!r) {
        log::warn("Level selection: mode " + std::to_string(Lvl_Type) + " has no record for level " +
                  std::to_string(C_Level) + "; nothing is launched");
        return;
    }
    PrefStore& prefs = runtime().prefs();
    keys::CurrentLevel.write(prefs, C_Level);
    prefs.setString("Info", Instruction_Field ? Instruction_Field->text : std::string());
    keys::Points.write(prefs, r->Score);
    keys::LevelType.write(prefs, Lvl_Type);
    if (Lvl_Type < static_cast<int>(LevelType::DailyMissions)) {
        // The campaigns are played with the player's own gun, already in "P_Type" and "P_Level".
        keys::G_Type.write(prefs, r->ReqGunType - 1);
        keys::G_Lvl.write(prefs, r->RecGunLevel);
    } else {
        // The other modes lend the required gun, owned or not.
        keys::P_Type.write(prefs, r->ReqGunType - 1);
        keys::P_Level.write(prefs, r->RecGunLevel);
    }
    runtime().loadScene(SceneToload);
}

void MyLevelSelection::GoToInApp() {
    runtime().time().setTimeScale(1.0f);
    showPanel(SuggestionPanel, false);
    keys::S_Name.write(runtime().prefs(), 1);
    Set_Info();
    runtime().loadScene("MainMenu");
}

void MyLevelSelection::GoToMainMenu() {
    runtime().time().setTimeScale(1.0f);
    keys::S_Name.write(runtime().prefs(), 0);
    runtime().loadScene("MainMenu");
}

Sequence MyLevelSelection::SetInformation() {
    showPanel(InsPnl, false);
    co_await wait(0.2);
    // Read the selection only now: a later selection made during the wait is the one shown.
    showPanel(InsPnl, true);
    writeText(Instruction_Field, "");
    GunRequirements* r = levelInfo(Lvl_Type, C_Level);
    if (!r) co_return;
    writeText(Instruction_Field, r->Instruction);
    if (LevelButton* b = r->LevelBtn.get()) showPanel(b->SelectEffect, true);
    writeText(ScoreText, std::to_string(r->Score));
}

void MyLevelSelection::Set_Info() {
    PrefStore& prefs = runtime().prefs();
    keys::LevelType.write(prefs, Lvl_Type);
    keys::CurrentLevel.write(prefs, C_Level);
    prefs.setString("Info", Instruction_Field ? Instruction_Field->text : std::string());
    if (GunRequirements* r = levelInfo(Lvl_Type, C_Level)) keys::Points.write(prefs, r->Score);
}

Level* MyLevelSelection::mode(int index) {
    if (index < 0 || index >= static_cast<int>(GameLevels.size())) return nullptr;
    return &GameLevels[static_cast<size_t>(index)];
}

GunRequirements* MyLevelSelection::levelInfo(int modeIndex, int level) {
    Level* m = mode(modeIndex);
    if (!m || level < 0 || level >= static_cast<int>(m->LevelInfo.size())) return nullptr;
    return &m->LevelInfo[static_cast<size_t>(level)];
}

LevelButton* MyLevelSelection::button(int level) {
    GunRequirements* r = levelInfo(Lvl_Type, level);
    return r ? r->LevelBtn.get() : nullptr;
}

}  // namespace ws
