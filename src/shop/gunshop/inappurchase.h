// The gun shop controller of the main-menu scene. It opens the scene on the main-menu face or on the
// shop face, and in the shop lets the player browse gun types and skins, read their statistics bars,
// buy skins with coins, earn coins with a rewarded video and start play with the shown gun.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Runtime.h"
#include "engine/Sequence.h"
#include "shop/gunshop/PlayerShop.h"

namespace ws {

class Animator;
class Button;
class Image;
class Sprite;
class Text;

class inappurchase : public Behaviour {
public:
    std::vector<PlayerShop> PlayerData;  // index = gun type

    int PlayerType = 0;   // selected gun type
    int PlayerIndex = 0;  // selected skin of that type
    int scorecount = 0;   // the balance as last read
    bool isChanging = false;
    float C_Damage = 0.0f;  // targets of the four bars, 0 to 1
    float C_Power = 0.0f;
    float C_Range = 0.0f;
    float C_Accuracy = 0.0f;
    int isPurchased = 0;  // ownership value last read for the shown skin

    Ref<SceneObject> MainMenuPnl;
    Ref<SceneObject> InAppPnl;
    Ref<SceneObject> PlayerMain;  // the turning platform with the guns
    Ref<SceneObject> CharacterCustomizationPnl;
    Ref<SceneObject> BuyPnl;
    Ref<SceneObject> watchVideoPanel;
    Ref<SceneObject> ExitPnl;
    Ref<SceneObject> BuyBtn;
    Ref<SceneObject> PlayBtn;
    std::vector<Ref<Text>> scoretxt;
    Ref<Image> Damage_Img;
    Ref<Image> Power_Img;
    Ref<Image> Range_Img;
    Ref<Image> Accuracy_Img;
    Ref<Text> Damage_Txt;
    Ref<Text> Power_Txt;
    Ref<Text> Range_Txt;
    Ref<Text> Accuracy_Txt;
    Ref<Text> Text_Price;
    Ref<Text> GunName;
    Ref<Button> volumeBtn;
    std::vector<std::shared_ptr<Sprite>> volImg{2};  // 0 while sound is off, 1 while it is on
    Ref<Animator> PlateformAnim;                     // has a state "Move"
    Ref<Image> BG;
    std::shared_ptr<Sprite> MM_Image;
    std::shared_ptr<Sprite> IAP_image;
    Ref<SceneObject> Seagles;
    Ref<SceneObject> fireObj;

    // Links, so that a release can change them without touching code. The store page is this
    // prefix followed by the app's identifier. An empty link opens nothing.
    std::string storePageLink = "https://play.google.com/store/apps/details?id=";
    std::string developerPageLink = "https://play.google.com/store/apps/developer?id=Wildshot+Games";

    static inappurchase* ins(Runtime& rt) { return rt.instances().get<inappurchase>(); }

    void onWake() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    void StartMainMenu();
    void StartInApp();
    void changeGun(int x);
    void Next();
    void Prev();
    void selectSkin(int skinNo);
    void ShowRequiredGun(int GunType, int GunNo);
    void openBuyPnl();
    void openbuyy();
    void buy();
    void BuyLater();
    void close();
    void getCoins();
    void watchVideo();
    void ifVideoWatched();
    void NowatchVideo();
    void ifVideoNotWatched();
    void play();
    void GotoHome();
    void GoToLevelSelection();
    void GoToFreeMode(int FreeMode);
    void chooseWorld(int x);
    void Exityes();
    void triggerAudio();
    void RateNow();
    void moregames();

private:
    void setScore();
    void SetGunStats(int GunType, int GunNo);
    Sequence SwitchGun();
    void StartGame(const std::string& scene);
    void ExitWindow();
    void grantFreeSkins();
    // The shop face with its gun: the panels, the required (or first) gun, its name, price and bars.
    void fillShopFace();

    // A skin change: the buttons and the price follow at once, the texture when SwitchGun ends.
    void changeSkin(int skinNo, bool restartStats);
    void finishSwitch();
    void showOwnership();
    // The buy confirmation closes when the selection moves off the skin it was opened for.
    void closeOfferIfMoved(int type, int skin);
    // A confirmation over a skin already owned closes without a charge.
    void dropOffer();
    // The buy button comes back, unless the shown skin is owned: then play stays.
    void restoreBuyButton();
    bool ownsShownSkin() const;
    void showGun(int type, bool on);
    void putTexture(int type, int skin);
    bool hasSkin(int type, int skin) const;
    std::string skinKey(int type, int skin) const;
    int price(int type, int skin) const;

    bool started_ = false;      // the face was chosen at start; later enables come from the menu
    bool fillingFace_ = false;  // the fill shows this very panel; that enable is not another fill
};

}  // namespace ws
