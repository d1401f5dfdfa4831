// The gun shop: the two faces of the main-menu scene, browsing, the statistics bars, buying, coins for
// a rewarded video and the routes that leave the scene from the shop.
#include "shop/gunshop/inappurchase.h"

#include <cmath>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "services/ads/RewardedVideo.h"
#include "state/HandOverKeys.h"
#include "state/Wallet.h"

namespace ws {
namespace {

void show(const Ref<SceneObject>& object, bool on) {
    if (object) object->setActive(on);
}

void write(const Ref<Text>& text, const std::string& value) {
    if (text) text->setText(value);
}

// A full bar takes one second of game time; its number follows the fill until the fill passes the
// target, so the number never shows more than the skin's statistic.
void advanceBar(const Ref<Image>& bar, const Ref<Text>& number, float target, float delta) {
    if (!bar || bar->fillAmount() >= target) return;
    bar->setFillAmount(bar->fillAmount() + delta);
    if (number && bar->fillAmount() <= target)
        number->setText(std::to_string(static_cast<int>(std::nearbyint(bar->fillAmount() * 100.0f))));
}

void resetBar(const Ref<Image>& bar, const Ref<Text>& number) {
    write(number, "0");
    if (bar) bar->setFillAmount(0.0f);
}

}  // namespace

void inappurchase::onWake() {
    runtime().instances().set(this);
}

// The main menu's own switch to the shop face (the first name saved, a bonus answer) shows this
// panel and nothing more; it is filled here as opening the shop fills it, without the tutorial's
// detour, so the player never meets a shop with no gun, name or price.
void inappurchase::onEnable() {
    if (started_ && !fillingFace_) {
        grantFreeSkins();
        fillShopFace();
    }
}

void inappurchase::onStart() {
    runtime().time().setTimeScale(1.0f);
    runtime().instances().set(this);
    const std::string where = "inappurchase on \"" + gameObject().name() + "\": ";
    for (size_t i = 0; i < PlayerData.size(); ++i) {
        const PlayerShop& shop = PlayerData[i];
        if (shop.GunTextures.empty())
            log::error(where + "PlayerData[" + std::to_string(i) + "] has no skins; it cannot be shown");
        if (shop.Prices.size() < shop.GunTextures.size() || shop.gunSpecs.size() < shop.GunTextures.size())
            log::error(where + "PlayerData[" + std::to_string(i) + "] has " +
                       std::to_string(shop.GunTextures.size()) + " skins but " +
                       std::to_string(shop.Prices.size()) + " prices and " +
                       std::to_string(shop.gunSpecs.size()) + " gunSpecs; the missing ones count as 0");
    }

    // The avatar choice opens by itself on the first visit only.
    PrefStore& prefs = runtime().prefs();
    if (CharacterCustomizationPnl && prefs.getInt("SetAvatar") != 1) {
        CharacterCustomizationPnl->setActive(true);
        prefs.setInt("SetAvatar", 1);
    }
    // Only level selection's shop button arrives on the shop face.
    if (keys::S_Name.read(prefs) != 0)
        StartInApp();
    else
        StartMainMenu();
    setScore();
    started_ = true;
}

void inappurchase::onUpdate() {
    Input& in = runtime().input();
    if (in.actionUp(Action::Back)) {
        if (ExitPnl && ExitPnl->activeSelf())
            ExitPnl->setActive(false);
        else
            ExitWindow();
        // Escape answered the exit dialog and does nothing else in this frame.
        in.consume(Action::Back);
    }
    float delta = runtime().time().deltaTime();
    advanceBar(Damage_Img, Damage_Txt, C_Damage, delta);
    advanceBar(Power_Img, Power_Txt, C_Power, delta);
    advanceBar(Range_Img, Range_Txt, C_Range, delta);
    advanceBar(Accuracy_Img, Accuracy_Txt, C_Accuracy, delta);
}

// Hiding the shop ends a running skin change with its object; the change completes here instead,
// so that browsing is not locked and the texture matches the selection when the shop opens again.
void inappurchase::onDisable() {
    if (isChanging) finishSwitch();
}

// ---- Faces ----------------------------------------------------------------------------------

void inappurchase::StartMainMenu() {
    show(MainMenuPnl, true);
    show(InAppPnl, false);
    show(PlayerMain, false);
    if (BG) BG->sprite = MM_Image;
    show(Seagles, true);
    show(fireObj, false);
    setScore();
}

void inappurchase::StartInApp() {
    PrefStore& prefs = runtime().prefs();
    grantFreeSkins();
    // The tutorial is played with gun type 2, skin 0, before the shop ever opens.
    if (prefs.getInt("Tutorial") == 0) {
        keys::P_Type.write(prefs, 2);
        keys::P_Level.write(prefs, 0);
        keys::LevelType.write(prefs, 0);
        StartGame("Loading");
        return;
    }
    fillShopFace();
}

// The first skin of the first two guns is always owned.
void inappurchase::grantFreeSkins() {
    PrefStore& prefs = runtime().prefs();
    for (int type = 0; type < 2; ++type) {
        std::string key = skinKey(type, 0);
        if (!key.empty() && prefs.getInt(key) != 1) prefs.setInt(key, 1);
    }
}

void inappurchase::fillShopFace() {
    PrefStore& prefs = runtime().prefs();
    fillingFace_ = true;
    for (int type = 0; type < static_cast<int>(PlayerData.size()); ++type)
        showGun(type, false);
    show(MainMenuPnl, false);
    show(InAppPnl, true);
    show(PlayerMain, true);
    if (BG) BG->sprite = IAP_image;
    show(Seagles, false);
    show(fireObj, true);

    // Keys never written since the installation: no level asks for a gun.
    if (keys::G_Type.read(prefs, -1) == -1 && keys::G_Lvl.read(prefs, -1) == -1) {
        if (!hasSkin(0, 0)) {
            log::error("inappurchase: the shop has no gun to show");
            fillingFace_ = false;
            return;
        }
        PlayerType = 0;
        PlayerIndex = 0;
        write(Text_Price, "Free");
        showGun(0, true);
        putTexture(0, 0);
        write(GunName, PlayerData[0].TypeName);
        show(PlayBtn, true);
        show(BuyBtn, false);
        SetGunStats(0, 0);
    } else {
        ShowRequiredGun(keys::G_Type.read(prefs), keys::G_Lvl.read(prefs));
    }
    setScore();
    fillingFace_ = false;
}

// ---- Browsing -------------------------------------------------------------------------------

void inappurchase::changeGun(int x) {
    if (!hasSkin(x, 0)) {
        log::error("inappurchase.changeGun: no gun type " + std::to_string(x));
        return;
    }
    showGun(PlayerType, false);
    closeOfferIfMoved(x, 0);
    PlayerType = x;
    PlayerIndex = 0;
    showGun(x, true);
    write(GunName, PlayerData[static_cast<size_t>(x)].TypeName);
    putTexture(x, 0);
    showOwnership();
    SetGunStats(x, 0);
}

void inappurchase::Next() {
    if (isChanging || !hasSkin(PlayerType, 0)) return;
    int count = static_cast<int>(PlayerData[static_cast<size_t>(PlayerType)].GunTextures.size());
    changeSkin(PlayerIndex + 1 >= count ? 0 : PlayerIndex + 1, false);
}

void inappurchase::Prev() {
    if (isChanging || !hasSkin(PlayerType, 0)) return;
    int count = static_cast<int>(PlayerData[static_cast<size_t>(PlayerType)].GunTextures.size());
    changeSkin(PlayerIndex - 1 < 0 ? count - 1 : PlayerIndex - 1, false);
}

void inappurchase::selectSkin(int skinNo) {
    changeSkin(skinNo, true);
}

void inappurchase::changeSkin(int skinNo, bool restartStats) {
    if (isChanging) return;
    if (!hasSkin(PlayerType, skinNo)) {
        log::error("inappurchase: gun type " + std::to_string(PlayerType) + " has no skin " +
                   std::to_string(skinNo));
        return;
    }
    closeOfferIfMoved(PlayerType, skinNo);
    PlayerIndex = skinNo;
    if (!startSequence(SwitchGun())) putTexture(PlayerType, PlayerIndex);
    scorecount = walletOf(runtime()).balance();
    showOwnership();
    if (restartStats) SetGunStats(PlayerType, PlayerIndex);
    setScore();
}

void inappurchase::ShowRequiredGun(int GunType, int GunNo) {
    if (!hasSkin(GunType, GunNo)) {
        log::error("inappurchase.ShowRequiredGun: no gun type " + std::to_string(GunType) + " with skin " +
                   std::to_string(GunNo) + "; the first gun is shown");
        if (!hasSkin(0, 0)) return;
        GunType = 0;
        GunNo = 0;
    }
    closeOfferIfMoved(GunType, GunNo);
    PlayerType = GunType;
    PlayerIndex = GunNo;
    showGun(GunType, true);
    write(GunName, PlayerData[static_cast<size_t>(GunType)].TypeName);
    putTexture(GunType, GunNo);
    showOwnership();
    SetGunStats(GunType, GunNo);
}

Sequence inappurchase::SwitchGun() {
    isChanging = true;
    if (PlateformAnim) PlateformAnim->play("Move");
    co_await wait(0.5);
    finishSwitch();
    setScore();
}

void inappurchase::finishSwitch() {
    putTexture(PlayerType, PlayerIndex);
    isChanging = false;
}

void inappurchase::SetGunStats(int GunType, int GunNo) {
    C_Damage = C_Power = C_Range = C_Accuracy = 0.0f;
    resetBar(Damage_Img, Damage_Txt);
    resetBar(Power_Img, Power_Txt);
    resetBar(Range_Img, Range_Txt);
    resetBar(Accuracy_Img, Accuracy_Txt);
    if (!hasSkin(GunType, GunNo)) return;
    const auto& specs = PlayerData[static_cast<size_t>(GunType)].gunSpecs;
    if (static_cast<size_t>(GunNo) >= specs.size()) return;
    const GunSpecs& s = specs[static_cast<size_t>(GunNo)];
    C_Damage = s.Damage / 100.0f;
    C_Power = s.Power / 100.0f;
    C_Range = s.Range / 100.0f;
    C_Accuracy = s.Accuracy / 100.0f;
}

// ---- Buying ---------------------------------------------------------------------------------

void inappurchase::openBuyPnl() {
    show(BuyPnl, true);
}

void inappurchase::openbuyy() {
    setScore();
    if (ownsShownSkin()) {
        dropOffer();
        return;
    }
    if (scorecount >= price(PlayerType, PlayerIndex)) {
        buy();
    } else {
        show(watchVideoPanel, true);
        show(BuyPnl, false);
    }
}

// The confirmation path has tested the balance already. An owned skin is never charged for again.
void inappurchase::buy() {
    std::string key = skinKey(PlayerType, PlayerIndex);
    if (key.empty()) return;
    if (ownsShownSkin()) {
        dropOffer();
        return;
    }
    show(PlayBtn, true);
    show(BuyBtn, false);
    show(BuyPnl, false);
    walletOf(runtime()).add(-price(PlayerType, PlayerIndex));
    scorecount = walletOf(runtime()).balance();
    runtime().prefs().setInt(key, 1);
    isPurchased = runtime().prefs().getInt(key);
    setScore();
}

void inappurchase::BuyLater() {
    show(BuyPnl, false);
    if (!ownsShownSkin()) show(BuyBtn, true);
}

void inappurchase::close() {
    restoreBuyButton();
    setScore();
}

// ---- Coins for a video ----------------------------------------------------------------------

void inappurchase::getCoins() {
    show(watchVideoPanel, true);
}

// The coins are credited as soon as a video is ready; the player need not watch it to the end.
void inappurchase::watchVideo() {
    showRewardedAd(runtime(), [this] { ifVideoWatched(); });
}

void inappurchase::ifVideoWatched() {
    if (watchVideoPanel && watchVideoPanel->activeSelf()) {
        restoreBuyButton();
        watchVideoPanel->setActive(false);
    }
    scorecount += 1000;
    walletOf(runtime()).add(1000);
    setScore();
}

void inappurchase::NowatchVideo() {
    show(watchVideoPanel, false);
    restoreBuyButton();
}

void inappurchase::ifVideoNotWatched() {
    restoreBuyButton();
}

void inappurchase::setScore() {
    scorecount = walletOf(runtime()).balance();
    for (const Ref<Text>& text : scoretxt)
        write(text, std::to_string(scorecount));
}

// ---- Routes ---------------------------------------------------------------------------------

void inappurchase::play() {
    PrefStore& prefs = runtime().prefs();
    // From a level that asked for exactly this gun and skin, the level starts at once.
    std::string target = "LevelSelection";
    if (keys::S_Name.read(prefs) == 1 && PlayerType == keys::G_Type.read(prefs) &&
        PlayerIndex == keys::G_Lvl.read(prefs))
        target = "Loading";
    keys::P_Type.write(prefs, PlayerType);
    keys::P_Level.write(prefs, PlayerIndex);
    log::info("inappurchase.play: GameType " + std::to_string(keys::GameType.read(prefs)) + ", to " + target);
    StartGame(target);
}

void inappurchase::GotoHome() {
    StartGame("MainMenu");
}

void inappurchase::GoToLevelSelection() {
    StartGame("LevelSelection");
}

void inappurchase::GoToFreeMode(int FreeMode) {
    runtime().prefs().setInt("FreeMode", FreeMode);
    StartGame("Loading");
}

void inappurchase::chooseWorld(int x) {
    runtime().prefs().setInt("World", x);
    runtime().prefs().setInt("FreeMode", 0);
    if (x == 1)
        StartGame("StuntsSelection");
    else if (x == 0)
        StartGame("LevelSelection");
}

void inappurchase::StartGame(const std::string& scene) {
    runtime().loadScene(scene);
}

// ---- Exit and extras ------------------------------------------------------------------------

void inappurchase::ExitWindow() {
    show(ExitPnl, true);
}

void inappurchase::Exityes() {
    runtime().app().quit();
}

void inappurchase::triggerAudio() {
    AudioOutput& audio = audioOutput(runtime());
    bool mute = audio.volume() > 0.0f;
    audio.setVolume(mute ? 0.0f : 1.0f);
    size_t shown = mute ? 0 : 1;
    if (!volumeBtn || shown >= volImg.size()) return;
    if (Image* image = volumeBtn->getComponent<Image>()) image->sprite = volImg[shown];
}

void inappurchase::RateNow() {
    if (!storePageLink.empty()) runtime().app().openLink(storePageLink + runtime().app().identifier);
}

void inappurchase::moregames() {
    if (!developerPageLink.empty()) runtime().app().openLink(developerPageLink);
}

// ---- Helpers --------------------------------------------------------------------------------

void inappurchase::showOwnership() {
    std::string key = skinKey(PlayerType, PlayerIndex);
    isPurchased = key.empty() ? 0 : runtime().prefs().getInt(key);
    if (isPurchased == 1) {
        show(BuyBtn, false);
        show(PlayBtn, true);
        write(Text_Price, "Owned");
    } else {
        show(BuyBtn, true);
        show(PlayBtn, false);
        write(Text_Price, std::to_string(price(PlayerType, PlayerIndex)));
    }
}

// The confirmation stands for the skin it was opened on: browsing to another one closes it, so that a
// later "yes" can never pay for a skin the player did not choose.
void inappurchase::closeOfferIfMoved(int type, int skin) {
    if (type != PlayerType || skin != PlayerIndex) show(BuyPnl, false);
}

void inappurchase::dropOffer() {
    show(BuyPnl, false);
    restoreBuyButton();
    setScore();
}

bool inappurchase::ownsShownSkin() const {
    std::string key = skinKey(PlayerType, PlayerIndex);
    return !key.empty() && runtime().prefs().getInt(key) == 1;
}

// Closing an offer over an owned skin must not bring back a buy button that would charge for it again.
void inappurchase::restoreBuyButton() {
    bool owned = ownsShownSkin();
    show(BuyBtn, !owned);
    show(PlayBtn, owned);
}

void inappurchase::showGun(int type, bool on) {
    if (type < 0 || type >= static_cast<int>(PlayerData.size())) return;
    const PlayerShop& shop = PlayerData[static_cast<size_t>(type)];
    show(shop.Gun, on);
    show(shop.skinBtns, on);
}

void inappurchase::putTexture(int type, int skin) {
    if (!hasSkin(type, skin)) return;
    const PlayerShop& shop = PlayerData[static_cast<size_t>(type)];
    if (!shop.Skin) return;
    if (std::shared_ptr<Material> material = shop.Skin->material())
        material->setMainTexture(shop.GunTextures[static_cast<size_t>(skin)]);
}

bool inappurchase::hasSkin(int type, int skin) const {
    if (type < 0 || type >= static_cast<int>(PlayerData.size())) return false;
    return skin >= 0 && skin < static_cast<int>(PlayerData[static_cast<size_t>(type)].GunTextures.size());
}

std::string inappurchase::skinKey(int type, int skin) const {
    if (!hasSkin(type, skin)) return {};
    const auto& texture = PlayerData[static_cast<size_t>(type)].GunTextures[static_cast<size_t>(skin)];
    return texture ? texture->name() : std::string();
}

int inappurchase::price(int type, int skin) const {
    if (!hasSkin(type, skin)) return 0;
    const auto& prices = PlayerData[static_cast<size_t>(type)].Prices;
    return static_cast<size_t>(skin) < prices.size() ? prices[static_cast<size_t>(skin)] : 0;
}

}  // namespace ws
