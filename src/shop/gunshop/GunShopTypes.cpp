// Registration of the gun shop controller, its gun types and statistics, and the purchase walkthrough.
#include "engine/Animation.h"
#include "engine/Registry.h"
#include "engine/Render.h"
#include "engine/Ui.h"
#include "shop/ShopTypes.h"
#include "shop/gunshop/MakeUserBuySomething.h"
#include "shop/gunshop/PlayerShop.h"
#include "shop/gunshop/inappurchase.h"

namespace ws {

// Describes the gun shop to the content registry from the inside out: the figures of one skin, the
// gun type that holds a list of them, the controller that holds the gun types, and last the
// walkthrough that leads to the shop. Each quoted name is what content refers to, and the member
// pointer after it ties that name to the class. A C++ member can therefore be renamed alone, while
// a changed string, odd spelling included, must be changed in content as well.
void registerGunShopTypes(Registry& r) {
    // One record describes one skin, not a whole gun: PlayerShop::gunSpecs holds a list of them by
    // skin number, so two skins of the same gun can show different figures.
    r.record<GunSpecs>("GunSpecs")
        .field("Damage", &GunSpecs::Damage, "the gun's damage, as the shop's bar shows it")
        .field("Power", &GunSpecs::Power, "the gun's power, as the shop's bar shows it")
        .field("Range", &GunSpecs::Range, "the gun's range, as the shop's bar shows it")
        .field("Accuracy", &GunSpecs::Accuracy, "the gun's accuracy, as the shop's bar shows it");

    // One record is one gun type with all its skins. GunTextures, Prices and gunSpecs run in
    // parallel, so a skin inserted or removed in one list must be inserted or removed at the same
    // index in the others. Texture names double as ownership keys: the daily reward stores 1 under
    // "MP5 0", "MP5 1" and "MP5 2", so the textures of that pack must carry exactly these names,
    // space included, for its skins to count as owned. Renaming a texture leaves the ownership
    // stored under the old name behind.
    r.record<PlayerShop>("PlayerShop")
        .field("Gun", &PlayerShop::Gun,
               "the gun's model on the platform; active only while this type is selected")
        .field("skinBtns", &PlayerShop::skinBtns,
               "the group of this type's skin buttons; active with the gun")
        .field("Skin", &PlayerShop::Skin,
               "its material's main texture (\"_MainTex\") shows the selected skin")
        .field("TypeName", &PlayerShop::TypeName, "display name written into the gun-name text")
        .field("GunTextures", &PlayerShop::GunTextures,
               "one per skin, index = skin number; the name of each texture is that skin's ownership key")
        .field("Prices", &PlayerShop::Prices, "coin price per skin, same index")
        .field("gunSpecs", &PlayerShop::gunSpecs, "statistics per skin, same index");

    // PlayerType and PlayerIndex together pick a skin: with 1 and 2 the price is
    // PlayerData[1].Prices[2], so both must stay within their lists. Seagles also goes by gun type
    // and has to keep the order of PlayerData. scorecount and isPurchased are copies of what was
    // last read from the wallet and the stored ownership, so setting them in content gives neither
    // coins nor a gun. volImg needs two pictures, in the order off, on, and the animator needs a
    // state named exactly "Move".
    r.component<inappurchase>("inappurchase")
        .field("PlayerData", &inappurchase::PlayerData, "the guns by gun type, with their skins and prices")
        .field("PlayerType", &inappurchase::PlayerType, "selected gun type (index into `PlayerData`)")
        .field("PlayerIndex", &inappurchase::PlayerIndex, "selected skin number within that type")
        .field("scorecount", &inappurchase::scorecount, "coin balance as last read from the wallet")
        .field("isChanging", &inappurchase::isChanging,
               "a skin change on the platform is running; browsing presses are ignored")
        .field("C_Damage", &inappurchase::C_Damage, "targets of the four bars, 0 to 1")
        .field("C_Power", &inappurchase::C_Power, "targets of the four bars, 0 to 1")
        .field("C_Range", &inappurchase::C_Range, "targets of the four bars, 0 to 1")
        .field("C_Accuracy", &inappurchase::C_Accuracy, "targets of the four bars, 0 to 1")
        .field("isPurchased", &inappurchase::isPurchased, "ownership value last read for the shown skin")
        .field("MainMenuPnl", &inappurchase::MainMenuPnl, "the main menu panel")
        .field("InAppPnl", &inappurchase::InAppPnl, "the gun shop panel")
        .field("PlayerMain", &inappurchase::PlayerMain, "the turning platform with the guns")
        .field("CharacterCustomizationPnl", &inappurchase::CharacterCustomizationPnl, "the skin choice panel")
        .field("BuyPnl", &inappurchase::BuyPnl, "the panel that confirms a purchase")
        .field("watchVideoPanel", &inappurchase::watchVideoPanel, "the panel that offers coins for a video")
        .field("ExitPnl", &inappurchase::ExitPnl, "the exit confirmation panel")
        .field("BuyBtn", &inappurchase::BuyBtn, "the buy button")
        .field("PlayBtn", &inappurchase::PlayBtn, "the play button")
        .field("scoretxt", &inappurchase::scoretxt, "the text that shows the coin balance")
        .field("Damage_Img", &inappurchase::Damage_Img, "the damage bar")
        .field("Power_Img", &inappurchase::Power_Img, "the power bar")
        .field("Range_Img", &inappurchase::Range_Img, "the range bar")
        .field("Accuracy_Img", &inappurchase::Accuracy_Img, "the accuracy bar")
        .field("Damage_Txt", &inappurchase::Damage_Txt, "the damage figure")
        .field("Power_Txt", &inappurchase::Power_Txt, "the power figure")
        .field("Range_Txt", &inappurchase::Range_Txt, "the range figure")
        .field("Accuracy_Txt", &inappurchase::Accuracy_Txt, "the accuracy figure")
        .field("Text_Price", &inappurchase::Text_Price, "the skin's price")
        .field("GunName", &inappurchase::GunName, "the gun's name")
        .field("volumeBtn", &inappurchase::volumeBtn, "the sound on and off button")
        .field("volImg", &inappurchase::volImg, "the sound pictures: 0 while sound is off, 1 while it is on")
        .field("PlateformAnim", &inappurchase::PlateformAnim,
               "the platform's animator, with a state \"Move\"")
        .field("BG", &inappurchase::BG, "the shop's background")
        .field("MM_Image", &inappurchase::MM_Image, "the main menu's background")
        .field("IAP_image", &inappurchase::IAP_image, "the shop's background picture")
        .field("Seagles", &inappurchase::Seagles, "the gun models, one per gun type")
        .field("fireObj", &inappurchase::fireObj, "the effect shown when the shown gun fires")
        .field("storePageLink", &inappurchase::storePageLink, "the link to the game's store page")
        .field("developerPageLink", &inappurchase::developerPageLink, "the link to the maker's page")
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

    // The order of Steps is the order the player sees, and x is a position in that list which
    // names the step to come, not the one on screen. Adding or moving a panel therefore changes
    // which one a given x leads to. NextStep is registered as an operation so that content can
    // call it by name.
    r.component<MakeUserBuySomething>("MakeUserBuySomething")
        .field("Steps", &MakeUserBuySomething::Steps, "the panels that lead the player to the shop, in order")
        .field("x", &MakeUserBuySomething::x, "the next step")
        .op("NextStep", &MakeUserBuySomething::NextStep);
}

}  // namespace ws
