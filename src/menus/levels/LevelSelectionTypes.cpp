// Registration of level selection's component types and records for content files, bindings and
// scripts.
#include <functional>

#include "engine/Registry.h"
#include "menus/MenuTypes.h"
#include "menus/levels/CenterScrollItems.h"
#include "menus/levels/LevelButton.h"
#include "menus/levels/LevelRecords.h"
#include "menus/levels/MyLevelSelection.h"

namespace ws {

namespace {

// A date travels in content and scripts as YYYY-MM-DD; text that is not one leaves the date as it was.
std::function<void(MyLevelSelection&, std::string)> setDate(Date MyLevelSelection::*member) {
    // Captures which date member to set, so one helper serves both `TodaysDate` and `OldDate`. The
    // result has the setter form that `property` takes below.
    return [member](MyLevelSelection& s, std::string text) {
        // parseIso gives an empty optional for text it cannot read, and the assignment is then
        // skipped without a log line.
        if (std::optional<Date> d = Date::parseIso(text)) s.*member = *d;
    };
}

// The counterpart of setDate, giving ISO text whatever the device's culture. The "Date" preference
// is different: applyDailyRule writes that one as the culture's short date, so the two texts are
// not interchangeable.
std::function<std::string(const MyLevelSelection&)> getDate(Date MyLevelSelection::*member) {
    return [member](const MyLevelSelection& s) { return (s.*member).iso(); };
}

}  // namespace

// The quoted names are what content files, bindings and scripts refer to. A C++ member can be
// renamed freely as long as its string stays, while changing a string breaks whatever uses it.
void registerLevelSelectionTypes(Registry& r) {
    // Start a glide through CenterOnItem rather than by writing `ChangePosition`: it also loads
    // the private `gliding_` from the view's current position, and without that the strip would
    // jump to where the last glide left off. `Dist` covers the horizontal axis only; 0.25 still to
    // go reads as 250, and the glide ends once it lies within -1 to 1.
    r.component<CenterScrollItems>("CenterScrollItems")
        .field("maskTransform", &CenterScrollItems::maskTransform,
               "the visible window of the view; set in the scene or found when it wakes")
        .field("mScrollRect", &CenterScrollItems::mScrollRect, "the scroll view on the same object")
        .field("mScrollTransform", &CenterScrollItems::mScrollTransform, "the scroll view's rectangle")
        .field("mContent", &CenterScrollItems::mContent, "the scroll view's content")
        .field("ChangePosition", &CenterScrollItems::ChangePosition,
               "a glide toward `newNormalizedPosition` is running")
        .field("newNormalizedPosition", &CenterScrollItems::newNormalizedPosition,
               "target normalized scroll position")
        .field("Dist", &CenterScrollItems::Dist, "last measured remaining distance, times 1000")
        .op("CenterOnItem", &CenterScrollItems::CenterOnItem);

    // `LevelNo` must match the record's index because a click passes it to SetLevel, which looks
    // the level up in `LevelInfo` by that number. SelectLevel is private and has no op, so scripts
    // select a level through MyLevelSelection's SetLevel instead.
    r.component<LevelButton>("LevelButton")
        .field("LevelNo", &LevelButton::LevelNo,
               "the level number, counted from 0; equal to the record's index in `LevelInfo`")
        .field("LevelText", &LevelButton::LevelText, "shows `LevelNo` + 1")
        .field("Stars", &LevelButton::Stars, "shown on unlocked, unselected buttons")
        .field("SelectEffect", &LevelButton::SelectEffect, "shown on the selected button")
        .field("LockIcon", &LevelButton::LockIcon, "shown on locked buttons")
        .field("myRectTransform", &LevelButton::myRectTransform, "the button's own rectangle, cached")
        .op("SetButton", &LevelButton::SetButton)
        .op("SnapChildToCenter", &LevelButton::SnapChildToCenter);

    // Only the gun type is shifted by one. A `ReqGunType` of 3 is compared with, and handed over
    // as, shop type 2, whereas a `RecGunLevel` of 2 means skin number 2 as it stands and accepts
    // any higher one.
    r.record<GunRequirements>("GunRequirements")
        .field("LevelBtn", &GunRequirements::LevelBtn, "the level's button on the strip")
        .field("Instruction", &GunRequirements::Instruction, "instruction text shown for the level")
        .field("Score", &GunRequirements::Score, "coin reward of the level, handed over as \"Points\"")
        .field("ReqGunType", &GunRequirements::ReqGunType,
               "required gun type counted from 1: the shop's gun type number plus 1")
        .field("RecGunLevel", &GunRequirements::RecGunLevel,
               "required minimum gun level; a gun's level is its skin number in the shop")
        .field("ReqGunTypeMsg", &GunRequirements::ReqGunTypeMsg,
               "appended to the change-gun suggestion, naming the required gun");

    // `MaxLevel` is inclusive: 9 means ten levels, so `LevelInfo` needs ten records. The progress
    // bar shows `CurrentLevel` / `MaxLevel`, so level 3 of 9 fills a third. A `CurrentLevel` set
    // in content does not last, since onStart replaces it from the store. It may stand above
    // `MaxLevel` until selectMissionType brings it back, to the last level for a campaign or to 0
    // for the daily mission.
    r.record<Level>("Level")
        .field("LevelSelectionObject", &Level::LevelSelectionObject,
               "the mode's level strip; shown while the mode is selected")
        .field("Type", &Level::Type, "the mode")
        .field("CurrentLevel", &Level::CurrentLevel,
               "highest unlocked level, loaded from the store when the scene starts")
        .field("MaxLevel", &Level::MaxLevel, "number of the mode's last level (levels run 0 to `MaxLevel`)")
        .field("ImageProgressBar", &Level::ImageProgressBar, "progress bar of the mode")
        .field("LevelInfo", &Level::LevelInfo, "one record per level; index = level number");

    // Entries of `GameLevels` must follow the order of LevelType, because `Lvl_Type` serves both
    // as index and as mode number. Writing `Lvl_Type` or `C_Level` directly moves no highlight and
    // shows no strip; selectMissionType and SetLevel do that. onStart overwrites `ReqGunType`,
    // `ReqGunLvl` and `G_Type` from the store, and leaves the last mode's progress in `TestC_lvl`.
    // CheckGunRequirements is more than a query: it writes the gun hand-over keys and may open the
    // suggestion panel. ReadyAndLaunch called by itself skips that check, which StartLevel makes
    // first.
    r.component<MyLevelSelection>("MyLevelSelection")
        .field("GameLevels", &MyLevelSelection::GameLevels, "the modes")
        .field("CurrentScore", &MyLevelSelection::CurrentScore, "coin balance")
        .field("ScoreText", &MyLevelSelection::ScoreText, "reward of the selected level")
        .field("Instruction_Field", &MyLevelSelection::Instruction_Field, "instruction of the selected level")
        .field("InsPnl", &MyLevelSelection::InsPnl,
               "the instruction panel holding `Instruction_Field` and `ScoreText`")
        .field("SuggestionPanel", &MyLevelSelection::SuggestionPanel, "the gun suggestion")
        .field("SuggestionText", &MyLevelSelection::SuggestionText, "the gun suggestion")
        .field("DailyMissionBtn", &MyLevelSelection::DailyMissionBtn,
               "opens the daily mission; its first child carries an image tinted to show availability")
        .field("ChangeGunText", &MyLevelSelection::ChangeGunText,
               "suggestion texts for a wrong gun type and a too-low gun level")
        .field("UpgradeGunText", &MyLevelSelection::UpgradeGunText,
               "suggestion texts for a wrong gun type and a too-low gun level")
        .field("SceneToload", &MyLevelSelection::SceneToload,
               "scene loaded to play the chosen level (the route table of)")
        .field("openLastPlayed", &MyLevelSelection::openLastPlayed,
               "opens the strip of the mode last launched (else the first campaign's) as the scene starts")
        .field("Lvl_Type", &MyLevelSelection::Lvl_Type, "the selected mode")
        .field("C_Level", &MyLevelSelection::C_Level, "the selected level")
        .field("ReqGunType", &MyLevelSelection::ReqGunType, "the player's gun type, from \"P_Type\"")
        .field("ReqGunLvl", &MyLevelSelection::ReqGunLvl, "the player's gun level, from \"P_Level\"")
        .field("G_Type", &MyLevelSelection::G_Type, "the mode to reopen after a mission's \"next\"")
        .field("TestC_lvl", &MyLevelSelection::TestC_lvl, "a level to open while testing the scene")
        .property<std::string>("TodaysDate", getDate(&MyLevelSelection::TodaysDate),
                               setDate(&MyLevelSelection::TodaysDate),
                               "today's date, as the daily mission compares it")
        .property<std::string>("OldDate", getDate(&MyLevelSelection::OldDate),
                               setDate(&MyLevelSelection::OldDate),
                               "the date the daily mission was last won, from \"D_Mission\"")
        .field("sampleData", &MyLevelSelection::sampleData, "the date text last written or read")
        .op("selectMissionType", &MyLevelSelection::selectMissionType)
        .op("SetLevel", &MyLevelSelection::SetLevel)
        .op("NextLevel", &MyLevelSelection::NextLevel)
        .op("PreviousLevel", &MyLevelSelection::PreviousLevel)
        .op("StartLevel", &MyLevelSelection::StartLevel)
        .op("CheckGunRequirements", &MyLevelSelection::CheckGunRequirements)
        .op("ReadyAndLaunch", &MyLevelSelection::ReadyAndLaunch)
        .op("GoToInApp", &MyLevelSelection::GoToInApp)
        .op("GoToMainMenu", &MyLevelSelection::GoToMainMenu);
}

}  // namespace ws
