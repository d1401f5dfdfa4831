// Registration of the main menu's component types for content files, bindings and scripts.
#include "engine/Registry.h"
#include "menus/MenuTypes.h"
#include "menus/mainmenu/DialogShade.h"
#include "menus/mainmenu/MyMainMenu.h"
#include "menus/mainmenu/gameStartPoint.h"

namespace ws {

// Gives the main menu's component types the string names by which content sets their fields and
// buttons call their handlers. Each chain ties a string to a C++ member pointer, so a member can
// be renamed freely while its string has to stay as the content spells it. At run time the types
// work together: MyMainMenu's handlers switch panels and reach the shop through gameStartPoint,
// while a DialogShade follows the dialog it sits on.
void registerMainMenuTypes(Registry& r) {
    // Both ops hide one panel before showing the other, and skip a panel left unset. MyMainMenu
    // also calls gotoInApp itself, through its `start` field.
    r.component<gameStartPoint>("gameStartPoint")
        .field("MainMenu", &gameStartPoint::MainMenu, "the main-menu panel")
        .field("InApp", &gameStartPoint::InApp, "the gun shop panel")
        .op("gotoMainMenu", &gameStartPoint::gotoMainMenu)
        .op("gotoInApp", &gameStartPoint::gotoInApp);

    // playTheGame and getReward are private; this function can name them only because MyMainMenu
    // declares it a friend. A `start` set by content is replaced when the menu wakes as the live
    // instance. ChoosePlayerAndPlay takes a number: 0 opens the shop face, any other loads
    // "Loading".
    r.component<MyMainMenu>("MyMainMenu")
        .field("MainPanel", &MyMainMenu::MainPanel, "the main menu panel")
        .field("Rate", &MyMainMenu::Rate, "rating dialog")
        .field("chooseGame", &MyMainMenu::chooseGame, "campaign / free-mode choice panel")
        .field("MsgPnl", &MyMainMenu::MsgPnl, "message shown when the city route is locked")
        .field("Exit", &MyMainMenu::Exit, "exit confirmation dialog")
        .field("ChoosePlayerPnl", &MyMainMenu::ChoosePlayerPnl, "player choice panel")
        .field("getBonusPnl", &MyMainMenu::getBonusPnl, "bonus offer panel")
        .field("NamePnl", &MyMainMenu::NamePnl, "name entry panel")
        .field("PlayerName", &MyMainMenu::PlayerName, "the name being edited in `NamePnl`")
        .field("PlayerNameInApp", &MyMainMenu::PlayerNameInApp, "the name as shown on the shop face")
        .field("volumeBtn", &MyMainMenu::volumeBtn, "sound toggle; its image shows the state")
        .field("ScoreText", &MyMainMenu::ScoreText, "coin balance in decimal")
        .field("volImg", &MyMainMenu::volImg, "index 0 shown while sound is off, index 1 while it is on")
        .field("developerPageLink", &MyMainMenu::developerPageLink, "the link to the maker's page")
        .field("rateLink", &MyMainMenu::rateLink, "the link to the game's store page")
        .field("start", &MyMainMenu::start, "the scene's face switch, looked up on wake")
        .op("play", &MyMainMenu::play)
        .op("ChoosePlayerAndPlay", &MyMainMenu::ChoosePlayerAndPlay)
        .op("PlayGame", &MyMainMenu::PlayGame)
        .op("PlayFreeMode", &MyMainMenu::PlayFreeMode)
        .op("PlayInCity", &MyMainMenu::PlayInCity)
        .op("playDemo", &MyMainMenu::playDemo)
        .op("playTheGame", &MyMainMenu::playTheGame)
        .op("ExitWindow", &MyMainMenu::ExitWindow)
        .op("Exityes", &MyMainMenu::Exityes)
        .op("ExitNo", &MyMainMenu::ExitNo)
        .op("RateNow", &MyMainMenu::RateNow)
        .op("Ratelater", &MyMainMenu::Ratelater)
        .op("rateUrl", &MyMainMenu::rateUrl)
        .op("moregames", &MyMainMenu::moregames)
        .op("triggerAudio", &MyMainMenu::triggerAudio)
        .op("YesToBonus", &MyMainMenu::YesToBonus)
        .op("NoToBonus", &MyMainMenu::NoToBonus)
        .op("ExitPnl", &MyMainMenu::ExitPnl)
        .op("getReward", &MyMainMenu::getReward)
        .op("ChangeName", &MyMainMenu::ChangeName)
        .op("SaveName", &MyMainMenu::SaveName);

    // No op is listed, because onEnable and onDisable do all the work and leave nothing for a
    // button to call.
    r.component<DialogShade>("DialogShade")
        .field("shade", &DialogShade::shade,
               "the full-window shade just before this dialog, shown and hidden with it: it dims what is "
               "beneath and takes the clicks that miss the dialog");
}

}  // namespace ws
