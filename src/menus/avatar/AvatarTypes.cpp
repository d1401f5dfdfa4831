// Registration of the avatar choice, the gun pack collection and the menu scenery's turning model (the
// camera orbit is registered with the bullet camera, which shares it).
#include "engine/Registry.h"
#include "engine/Render.h"
#include "engine/Ui.h"
#include "menus/MenuTypes.h"
#include "menus/avatar/AvatarManager.h"
#include "menus/avatar/RotateObjectWithSwipe.h"
#include "menus/avatar/collectionsController.h"

namespace ws {

// Describes the avatar and pack types to the registry by text name: plain structs as records,
// behaviours as components, data members as fields and callable methods as ops. The names are
// strings separate from the C++ identifiers, so renaming a member does not rename its entry, and
// whatever refers to an entry by name depends on the string.
void registerAvatarTypes(Registry& r) {
    using CharacterInfo = AvatarManager::CharacterInfo;
    // The element type of AvatarManager's Characters list, so an avatar's three values are
    // described here and not on the component.
    r.record<CharacterInfo>("CharacterInfo")
        .field("CharacterName", &CharacterInfo::CharacterName,
               "the avatar's built-in name; replaced in memory when the player renames it")
        .field("icon", &CharacterInfo::icon, "small picture")
        .field("Character", &CharacterInfo::Character, "full picture");

    r.component<AvatarBadge>("AvatarBadge")
        .field("manager", &AvatarBadge::manager, "the avatar manager whose choice the badge shows");
    // The current number and name are results more than settings: onStart replaces the number with
    // the saved one, and SelectAvatar refills the name from the preferences. The method showBadge
    // has no op, as AvatarBadge calls it directly.
    r.component<AvatarManager>("AvatarManager")
        .field("characterImage", &AvatarManager::characterImage, "the full picture of the chosen avatar")
        .field("CharacterIcon", &AvatarManager::CharacterIcon, "the chosen avatar's icon in the avatar panel")
        .field("IconInMM", &AvatarManager::IconInMM, "the chosen avatar's icon on the main menu")
        .field("inputField", &AvatarManager::inputField, "name entry")
        .field("NameInMM", &AvatarManager::NameInMM, "the chosen avatar's name on the main menu")
        .field("Characters", &AvatarManager::Characters,
               "the avatars, set in the scene; index = avatar number")
        .field("currentCharacter", &AvatarManager::currentCharacter, "chosen avatar number")
        .field("CharacterName", &AvatarManager::CharacterName, "chosen avatar's current name")
        .op("SelectAvatar", &AvatarManager::SelectAvatar)
        .op("ChangeName", &AvatarManager::ChangeName)
        .op("closePanel", &AvatarManager::closePanel);

    // AdsToWatch is compared with the count after each video: at 3, the first two show "1 / 3" and
    // "2 / 3" and the third unlocks. At 1 or less, the first video unlocks.
    r.record<PackInfo>("PackInfo")
        .field("PackID", &PackInfo::PackID,
               "the pack's preference key; default the empty text; value 1 = unlocked")
        .field("AdsToWatch", &PackInfo::AdsToWatch, "rewarded videos needed to unlock the pack")
        .field("infoField", &PackInfo::infoField, "progress text")
        .field("Btn", &PackInfo::Btn, "the pack's watch-video button")
        .field("unlocked", &PackInfo::unlocked, "the unlocked badge");

    // The order of Collection matters: a pack's position is the number given to watchAnAd, part of
    // its saved counter's key, and fixed in checkIfPurchased for some packs. Moving an entry
    // therefore hands its progress to another pack. Of the ops, watchAnAd must run before
    // watchVideo, since it sets the pack to be rewarded.
    r.component<collectionsController>("collectionsController")
        .field("Collection", &collectionsController::Collection, "the packs, by pack number")
        .field("ad", &collectionsController::ad, "the pack the next watched video counts for")
        .op("watchAnAd", &collectionsController::watchAnAd)
        .op("watchVideo", &collectionsController::watchVideo)
        .op("closePanel", &collectionsController::closePanel);

    // The sideways speed turns about y and the vertical one about x, both negated in use, so a
    // negative value reverses the drag. At 0.25 degrees per step, a full idle turn takes 1440
    // physics steps.
    r.component<RotateObjectWithSwipe>("RotateObjectWithSwipe")
        .field("horizontalSpeed", &RotateObjectWithSwipe::horizontalSpeed,
               "turn per unit of a sideways swipe")
        .field("verticalSpeed", &RotateObjectWithSwipe::verticalSpeed, "turn per unit of an up or down swipe")
        .field("rotationSpeed", &RotateObjectWithSwipe::rotationSpeed, "degrees per physics step");
}

}  // namespace ws
