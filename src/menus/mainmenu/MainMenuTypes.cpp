// Registration of the main menu's component types for content files, bindings and scripts.
#include "engine/Registry.h"
#include "menus/mainmenu/MyMainMenu.h"
#include "menus/mainmenu/gameStartPoint.h"
#include "menus/MenuTypes.h"

namespace ws {

void registerMainMenuTypes(Registry& r) {
    r.component<gameStartPoint>("gameStartPoint")
        .field("MainMenu", &gameStartPoint::MainMenu)
        .field("InApp", &gameStartPoint::InApp)
        .op("gotoMainMenu", &gameStartPoint::gotoMainMenu)
        .op("gotoInApp", &gameStartPoint::gotoInApp);

    r.component<MyMainMenu>("MyMainMenu")
        .field("MainPanel", &MyMainMenu::MainPanel)
        .field("Rate", &MyMainMenu::Rate)
        .field("chooseGame", &MyMainMenu::chooseGame)
        .field("MsgPnl", &MyMainMenu::MsgPnl)
        .field("Exit", &MyMainMenu::Exit)
        .field("ChoosePlayerPnl", &MyMainMenu::ChoosePlayerPnl)
        .field("getBonusPnl", &MyMainMenu::getBonusPnl)
        .field("NamePnl", &MyMainMenu::NamePnl)
        .field("PlayerName", &MyMainMenu::PlayerName)
        .field("PlayerNameInApp", &MyMainMenu::PlayerNameInApp)
        .field("volumeBtn", &MyMainMenu::volumeBtn)
        .field("ScoreText", &MyMainMenu::ScoreText)
        .field("volImg", &MyMainMenu::volImg)
        .field("developerPageLink", &MyMainMenu::developerPageLink)
        .field("rateLink", &MyMainMenu::rateLink)
        .field("start", &MyMainMenu::start)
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
}

}  // namespace ws
