// Registration of the gun shop controller, its gun types and statistics, and the purchase walkthrough.
#include "engine/Animation.h"
#include "engine/Registry.h"
#include "engine/Render.h"
#include "engine/Ui.h"
#include "shop/gunshop/MakeUserBuySomething.h"
#include "shop/gunshop/PlayerShop.h"
#include "shop/gunshop/inappurchase.h"
#include "shop/ShopTypes.h"

namespace ws {

void registerGunShopTypes(Registry& r) {
    r.record<GunSpecs>("GunSpecs")
        .field("Damage", &GunSpecs::Damage)
        .field("Power", &GunSpecs::Power)
        .field("Range", &GunSpecs::Range)
        .field("Accuracy", &GunSpecs::Accuracy);

    r.record<PlayerShop>("PlayerShop")
        .field("Gun", &PlayerShop::Gun)
        .field("skinBtns", &PlayerShop::skinBtns)
        .field("Skin", &PlayerShop::Skin)
        .field("TypeName", &PlayerShop::TypeName)
        .field("GunTextures", &PlayerShop::GunTextures)
        .field("Prices", &PlayerShop::Prices)
        .field("gunSpecs", &PlayerShop::gunSpecs);

    r.component<inappurchase>("inappurchase")
        .field("PlayerData", &inappurchase::PlayerData)
        .field("PlayerType", &inappurchase::PlayerType)
        .field("PlayerIndex", &inappurchase::PlayerIndex)
        .field("scorecount", &inappurchase::scorecount)
        .field("isChanging", &inappurchase::isChanging)
        .field("C_Damage", &inappurchase::C_Damage)
        .field("C_Power", &inappurchase::C_Power)
        .field("C_Range", &inappurchase::C_Range)
        .field("C_Accuracy", &inappurchase::C_Accuracy)
        .field("isPurchased", &inappurchase::isPurchased)
        .field("MainMenuPnl", &inappurchase::MainMenuPnl)
        .field("InAppPnl", &inappurchase::InAppPnl)
        .field("PlayerMain", &inappurchase::PlayerMain)
        .field("CharacterCustomizationPnl", &inappurchase::CharacterCustomizationPnl)
        .field("BuyPnl", &inappurchase::BuyPnl)
        .field("watchVideoPanel", &inappurchase::watchVideoPanel)
        .field("ExitPnl", &inappurchase::ExitPnl)
        .field("BuyBtn", &inappurchase::BuyBtn)
        .field("PlayBtn", &inappurchase::PlayBtn)
        .field("scoretxt", &inappurchase::scoretxt)
        .field("Damage_Img", &inappurchase::Damage_Img)
        .field("Power_Img", &inappurchase::Power_Img)
        .field("Range_Img", &inappurchase::Range_Img)
        .field("Accuracy_Img", &inappurchase::Accuracy_Img)
        .field("Damage_Txt", &inappurchase::Damage_Txt)
        .field("Power_Txt", &inappurchase::Power_Txt)
        .field("Range_Txt", &inappurchase::Range_Txt)
        .field("Accuracy_Txt", &inappurchase::Accuracy_Txt)
        .field("Text_Price", &inappurchase::Text_Price)
        .field("GunName", &inappurchase::GunName)
        .field("volumeBtn", &inappurchase::volumeBtn)
        .field("volImg", &inappurchase::volImg)
        .field("PlateformAnim", &inappurchase::PlateformAnim)
        .field("BG", &inappurchase::BG)
        .field("MM_Image", &inappurchase::MM_Image)
        .field("IAP_image", &inappurchase::IAP_image)
        .field("Seagles", &inappurchase::Seagles)
        .field("fireObj", &inappurchase::fireObj)
        .field("storePageLink", &inappurchase::storePageLink)
        .field("developerPageLink", &inappurchase::developerPageLink)
        .op("StartMainMenu", &inappurchase::StartMainMenu)
        .op("StartInApp", &inappurchase::StartInApp)
        .op("changeGun", &inappurchase::changeGun)
        .op("Next", &inappurchase::Next)
        .op("Prev", &inappurchase::Prev)
        .op("selectSkin", &inappurchase::selectSkin)
        .op("ShowRequiredGun", &inappurchase::ShowRequiredGun)
        .op("openBuyPnl", &inappurchase::openBuyPnl)
        .op("openbuyy", &inappurchase::openbuyy)
        .op("buy", &inappurchase::buy)
        .op("BuyLater", &inappurchase::BuyLater)
        .op("close", &inappurchase::close)
        .op("getCoins", &inappurchase::getCoins)
        .op("watchVideo", &inappurchase::watchVideo)
        .op("ifVideoWatched", &inappurchase::ifVideoWatched)
        .op("NowatchVideo", &inappurchase::NowatchVideo)
        .op("ifVideoNotWatched", &inappurchase::ifVideoNotWatched)
        .op("play", &inappurchase::play)
        .op("GotoHome", &inappurchase::GotoHome)
        .op("GoToLevelSelection", &inappurchase::GoToLevelSelection)
        .op("GoToFreeMode", &inappurchase::GoToFreeMode)
        .op("chooseWorld", &inappurchase::chooseWorld)
        .op("Exityes", &inappurchase::Exityes)
        .op("triggerAudio", &inappurchase::triggerAudio)
        .op("RateNow", &inappurchase::RateNow)
        .op("moregames", &inappurchase::moregames);

    r.component<MakeUserBuySomething>("MakeUserBuySomething")
        .field("Steps", &MakeUserBuySomething::Steps)
        .field("x", &MakeUserBuySomething::x)
        .op("NextStep", &MakeUserBuySomething::NextStep);
}

}  // namespace ws
