// Registration of level selection's component types and records for content files, bindings and
// scripts.
#include <functional>

#include "engine/Registry.h"
#include "menus/levels/CenterScrollItems.h"
#include "menus/levels/LevelButton.h"
#include "menus/levels/LevelRecords.h"
#include "menus/levels/MyLevelSelection.h"
#include "menus/MenuTypes.h"

namespace ws {

namespace {

// A date travels in content and scripts as YYYY-MM-DD; text that is not one leaves the date as it was.
std::function<void(MyLevelSelection&, std::string)> setDate(Date MyLevelSelection::*member) {
    return [member](MyLevelSelection& s, std::string text) {
        if (std::optional<Date> d = Date::parseIso(text)) s.*member = *d;
    };
}

std::function<std::string(const MyLevelSelection&)> getDate(Date MyLevelSelection::*member) {
    return [member](const MyLevelSelection& s) { return (s.*member).iso(); };
}

}  // namespace

void registerLevelSelectionTypes(Registry& r) {
    r.component<CenterScrollItems>("CenterScrollItems")
        .field("maskTransform", &CenterScrollItems::maskTransform)
        .field("mScrollRect", &CenterScrollItems::mScrollRect)
        .field("mScrollTransform", &CenterScrollItems::mScrollTransform)
        .field("mContent", &CenterScrollItems::mContent)
        .field("ChangePosition", &CenterScrollItems::ChangePosition)
        .field("newNormalizedPosition", &CenterScrollItems::newNormalizedPosition)
        .field("Dist", &CenterScrollItems::Dist)
        .op("CenterOnItem", &CenterScrollItems::CenterOnItem);

    r.component<LevelButton>("LevelButton")
        .field("LevelNo", &LevelButton::LevelNo)
        .field("LevelText", &LevelButton::LevelText)
        .field("Stars", &LevelButton::Stars)
        .field("SelectEffect", &LevelButton::SelectEffect)
        .field("LockIcon", &LevelButton::LockIcon)
        .field("myRectTransform", &LevelButton::myRectTransform)
        .op("SetButton", &LevelButton::SetButton)
        .op("SnapChildToCenter", &LevelButton::SnapChildToCenter);

    r.record<GunRequirements>("GunRequirements")
        .field("LevelBtn", &GunRequirements::LevelBtn)
        .field("Instruction", &GunRequirements::Instruction)
        .field("Score", &GunRequirements::Score)
        .field("ReqGunType", &GunRequirements::ReqGunType)
        .field("RecGunLevel", &GunRequirements::RecGunLevel)
        .field("ReqGunTypeMsg", &GunRequirements::ReqGunTypeMsg);

    r.record<Level>("Level")
        .field("LevelSelectionObject", &Level::LevelSelectionObject)
        .field("Type", &Level::Type)
        .field("CurrentLevel", &Level::CurrentLevel)
        .field("MaxLevel", &Level::MaxLevel)
        .field("ImageProgressBar", &Level::ImageProgressBar)
        .field("LevelInfo", &Level::LevelInfo);

    r.component<MyLevelSelection>("MyLevelSelection")
        .field("GameLevels", &MyLevelSelection::GameLevels)
        .field("CurrentScore", &MyLevelSelection::CurrentScore)
        .field("ScoreText", &MyLevelSelection::ScoreText)
        .field("Instruction_Field", &MyLevelSelection::Instruction_Field)
        .field("InsPnl", &MyLevelSelection::InsPnl)
        .field("SuggestionPanel", &MyLevelSelection::SuggestionPanel)
        .field("SuggestionText", &MyLevelSelection::SuggestionText)
        .field("DailyMissionBtn", &MyLevelSelection::DailyMissionBtn)
        .field("ChangeGunText", &MyLevelSelection::ChangeGunText)
        .field("UpgradeGunText", &MyLevelSelection::UpgradeGunText)
        .field("SceneToload", &MyLevelSelection::SceneToload)
        .field("Lvl_Type", &MyLevelSelection::Lvl_Type)
        .field("C_Level", &MyLevelSelection::C_Level)
        .field("ReqGunType", &MyLevelSelection::ReqGunType)
        .field("ReqGunLvl", &MyLevelSelection::ReqGunLvl)
        .field("G_Type", &MyLevelSelection::G_Type)
        .field("TestC_lvl", &MyLevelSelection::TestC_lvl)
        .property<std::string>("TodaysDate", getDate(&MyLevelSelection::TodaysDate),
                               setDate(&MyLevelSelection::TodaysDate))
        .property<std::string>("OldDate", getDate(&MyLevelSelection::OldDate),
                               setDate(&MyLevelSelection::OldDate))
        .field("sampleData", &MyLevelSelection::sampleData)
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
