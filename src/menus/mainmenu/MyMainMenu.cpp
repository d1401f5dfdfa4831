// The main menu's handlers. Routes leave for "Loading" or the two world selections with the keys the
// next scene reads written just before the load.
#include "menus/mainmenu/MyMainMenu.h"

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Runtime.h"
#include "menus/mainmenu/Panels.h"
#include "menus/mainmenu/PlayerName.h"
#include "menus/mainmenu/gameStartPoint.h"
#include "state/Wallet.h"

namespace ws {

void MyMainMenu::onWake() {
    // A menu kept from an earlier visit would still be live here; a destroyed one reads empty.
    MyMainMenu* current = instance(runtime());
    if (current && current != this) return;
    runtime().instances().set(this);
    runtime().prefs().setInt("demo", 0);
    runtime().app().orientation = ScreenOrientation::LandscapeLeft;
    runtime().time().setTimeScale(1.0f);
    start = scene().findObjectOfType<gameStartPoint>(true);
}

void MyMainMenu::onStart() {
    showCoins();
    std::string name = runtime().prefs().getString("PlayerName");
    if (!name.empty()) writeText(PlayerNameInApp, name);
}

void MyMainMenu::onUpdate() {
    // Escape on the main panel asks whether to leave, and a second one stays. It counts as it is let
    // go, or, from a back button that reports its press and release together, as it reads held and
    // released in one frame. The shop face, where the main panel is hidden, answers Escape with its
    // own exit dialog.
    Input& in = runtime().input();
    if (!in.actionUp(Action::Back) && !(in.key(Key::Escape) && in.keyUp(Key::Escape))) return;
    const bool asking = Exit && Exit->activeSelf();
    if (!asking && !(MainPanel && MainPanel->activeInHierarchy())) return;
    if (asking)
        ExitNo();
    else
        ExitWindow();
    // Answered here, Escape does nothing else in this frame.
    in.consume(Action::Back);
}

void MyMainMenu::play() {
    showPanel(Rate, false);
    showPanel(Exit, false);
    showPanel(MainPanel, false);
    showPanel(ChoosePlayerPnl, true);
}

void MyMainMenu::ChoosePlayerAndPlay(int x) {
    runtime().prefs().setInt("Player", x);
    if (x != 0)
        runtime().loadScene("Loading");
    else
        openShopFace();
}

void MyMainMenu::PlayGame() {
    showPanel(chooseGame, false);
    runtime().prefs().setInt("FreeMode", 0);
    runtime().prefs().setInt("Player", 0);
    openShopFace();
}

void MyMainMenu::PlayFreeMode() {
    runtime().prefs().setInt("FreeMode", 1);
    showPanel(chooseGame, false);
    showPanel(ChoosePlayerPnl, true);
}

void MyMainMenu::PlayInCity(bool Go) {
    PrefStore& prefs = runtime().prefs();
    if (Go) {
        if (prefs.getInt("Unlock") != 1) {
            showPanel(MsgPnl, true);
            return;
        }
        prefs.setInt("Scene", 1);
        runtime().loadScene("CityLevelSelection");
        return;
    }
    prefs.setInt("Scene", 0);
    if (panelShown(MsgPnl)) showPanel(MsgPnl, false);
    runtime().loadScene("JungleLevelSelection");
}

void MyMainMenu::playDemo() {
    PrefStore& prefs = runtime().prefs();
    prefs.setInt("demo", 1);
    prefs.setInt("Player", 0);
    prefs.setInt("setTexture", 0);
    runtime().loadScene("Loading");
}

Sequence MyMainMenu::playTheGame() {
    co_await wait(2.0);
    runtime().loadScene("Loading");
}

void MyMainMenu::ExitWindow() {
    showPanel(Exit, true);
    showPanel(MainPanel, false);
}

void MyMainMenu::Exityes() {
    runtime().app().quit();
}

void MyMainMenu::ExitNo() {
    showPanel(MainPanel, true);
    showPanel(Exit, false);
}

// The store page opens from the shop's button of the same name; here the dialog only closes.
void MyMainMenu::RateNow() {
    showPanel(MainPanel, true);
    showPanel(Rate, false);
}

void MyMainMenu::Ratelater() {
    showPanel(Rate, false);
    showPanel(MainPanel, true);
}

void MyMainMenu::rateUrl() {
    if (!rateLink.empty()) runtime().app().openLink(rateLink);
}

void MyMainMenu::moregames() {
    if (!developerPageLink.empty()) runtime().app().openLink(developerPageLink);
}

void MyMainMenu::triggerAudio() {
    AudioOutput& audio = audioOutput(runtime());
    bool mute = audio.volume() > 0.0f;
    audio.setVolume(mute ? 0.0f : 1.0f);
    Button* button = volumeBtn.get();
    Image* image = button ? button->getComponent<Image>() : nullptr;
    size_t sprite = mute ? 0 : 1;
    if (image && sprite < volImg.size()) image->sprite = volImg[sprite];
}

void MyMainMenu::YesToBonus() {
    openShopFace();
    showPanel(getBonusPnl, false);
}

void MyMainMenu::NoToBonus() {
    openShopFace();
    showPanel(getBonusPnl, false);
}

void MyMainMenu::ExitPnl() {
    showPanel(getBonusPnl, false);
    showPanel(MainPanel, true);
}

void MyMainMenu::getReward() {
    walletOf(runtime()).add(1000);
    showCoins();
}

void MyMainMenu::ChangeName() {
    showPanel(NamePnl, true);
    std::string name = runtime().prefs().getString("PlayerName");
    writeText(PlayerName, name);
    // The field the player types into shows the same name, without reporting it as typed.
    if (Text* t = PlayerName.get())
        if (auto* field = t->getComponentInParent<InputField>()) field->setTextWithoutNotify(name);
}

void MyMainMenu::SaveName() {
    std::string name = playerNameAsStored(PlayerName ? PlayerName->text : std::string());
    PrefStore& prefs = runtime().prefs();
    prefs.setString("PlayerName", name);
    writeText(PlayerName, name);
    writeText(PlayerNameInApp, name);
    if (prefs.getInt("Started") != 0) {
        showPanel(NamePnl, false);
        return;
    }
    // The first name of the game's life leads straight on to the shop.
    prefs.setInt("Started", 1);
    showPanel(NamePnl, false);
    openShopFace();
}

void MyMainMenu::showCoins() {
    writeText(ScoreText, std::to_string(walletOf(runtime()).balance()));
}

void MyMainMenu::openShopFace() {
    if (gameStartPoint* s = start.get())
        s->gotoInApp();
    else
        log::warn("MyMainMenu: this scene has no gameStartPoint, so the shop face cannot open");
}

}  // namespace ws
