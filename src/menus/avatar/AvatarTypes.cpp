// Registration of the avatar choice, the gun pack collection and the menu scenery's turning model (the
// camera orbit is registered with the bullet camera, which shares it).
#include "engine/Registry.h"
#include "engine/Render.h"
#include "engine/Ui.h"
#include "menus/avatar/AvatarManager.h"
#include "menus/avatar/RotateObjectWithSwipe.h"
#include "menus/avatar/collectionsController.h"
#include "menus/MenuTypes.h"

namespace ws {

void registerAvatarTypes(Registry& r) {
    using CharacterInfo = AvatarManager::CharacterInfo;
    r.record<CharacterInfo>("CharacterInfo")
        .field("CharacterName", &CharacterInfo::CharacterName)
        .field("icon", &CharacterInfo::icon)
        .field("Character", &CharacterInfo::Character);

    r.component<AvatarBadge>("AvatarBadge").field("manager", &AvatarBadge::manager);
    r.component<AvatarManager>("AvatarManager")
        .field("characterImage", &AvatarManager::characterImage)
        .field("CharacterIcon", &AvatarManager::CharacterIcon)
        .field("IconInMM", &AvatarManager::IconInMM)
        .field("inputField", &AvatarManager::inputField)
        .field("NameInMM", &AvatarManager::NameInMM)
        .field("Characters", &AvatarManager::Characters)
        .field("currentCharacter", &AvatarManager::currentCharacter)
        .field("CharacterName", &AvatarManager::CharacterName)
        .op("SelectAvatar", &AvatarManager::SelectAvatar)
        .op("ChangeName", &AvatarManager::ChangeName)
        .op("closePanel", &AvatarManager::closePanel);

    r.record<PackInfo>("PackInfo")
        .field("PackID", &PackInfo::PackID)
        .field("AdsToWatch", &PackInfo::AdsToWatch)
        .field("infoField", &PackInfo::infoField)
        .field("Btn", &PackInfo::Btn)
        .field("unlocked", &PackInfo::unlocked);

    r.component<collectionsController>("collectionsController")
        .field("Collection", &collectionsController::Collection)
        .field("ad", &collectionsController::ad)
        .op("watchAnAd", &collectionsController::watchAnAd)
        .op("watchVideo", &collectionsController::watchVideo)
        .op("closePanel", &collectionsController::closePanel);

    r.component<RotateObjectWithSwipe>("RotateObjectWithSwipe")
        .field("horizontalSpeed", &RotateObjectWithSwipe::horizontalSpeed)
        .field("verticalSpeed", &RotateObjectWithSwipe::verticalSpeed)
        .field("rotationSpeed", &RotateObjectWithSwipe::rotationSpeed);
}

}  // namespace ws
