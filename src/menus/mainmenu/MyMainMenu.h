// The main menu: its panel and small dialogs (play choices, name entry, exit, rating, bonus offer,
// sound toggle), the coin balance, and the routes that leave the main-menu scene from here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/Sequence.h"
#include "engine/Ui.h"

namespace ws {

class Registry;
class gameStartPoint;

class MyMainMenu : public Behaviour {
public:
    Ref<SceneObject> MainPanel;
    Ref<SceneObject> Rate;
    Ref<SceneObject> chooseGame;
    Ref<SceneObject> MsgPnl;  // shown when the city route is locked
    Ref<SceneObject> Exit;
    Ref<SceneObject> ChoosePlayerPnl;
    Ref<SceneObject> getBonusPnl;
    Ref<SceneObject> NamePnl;
    Ref<Text> PlayerName;       // the name being edited in NamePnl
    Ref<Text> PlayerNameInApp;  // the name as the shop face shows it
    Ref<Button> volumeBtn;
    Ref<Text> ScoreText;
    std::vector<std::shared_ptr<Sprite>> volImg{2};  // 0 while sound is off, 1 while it is on

    // Links, so that a release can change them without touching code. An empty link opens nothing.
    std::string developerPageLink = "https://play.google.com/store/apps/developer?id=Wildshot+Games";
    std::string rateLink;

    Ref<gameStartPoint> start;  // the scene's face switch, looked up on wake
    static MyMainMenu* instance(Runtime& rt) { return rt.instances().get<MyMainMenu>(); }

    void onWake() override;
    void onStart() override;
    void onUpdate() override;

    void play();
    void ChoosePlayerAndPlay(int x);
    void PlayGame();
    void PlayFreeMode();
    void PlayInCity(bool Go);
    void playDemo();
    void ExitWindow();
    void Exityes();
    void ExitNo();
    void RateNow();
    void Ratelater();
    void rateUrl();
    void moregames();
    void triggerAudio();
    void YesToBonus();
    void NoToBonus();
    void ExitPnl();
    void ChangeName();
    void SaveName();

private:
    friend void registerMainMenuTypes(Registry& r);

    // Reached only through scene bindings; the menu itself never calls them.
    Sequence playTheGame();
    void getReward();

    void showCoins();
    void openShopFace();
};

}  // namespace ws
