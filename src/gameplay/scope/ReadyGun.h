// Prepares a gun for the mission: the skin chosen in the shop, and damage, range and magazine scaled
// by the gun's level.
#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "mission/GameplayLink.h"

namespace ws {

class Image;
class Material;
class Sprite;
class Texture;

class ReadyGun : public Behaviour, public GunReadying {
public:
    std::shared_ptr<Material> MainMat;               // its "_MainTex" is the skin
    Ref<Image> IconImage;                            // the HUD's gun icon, optional
    std::vector<std::shared_ptr<Texture>> Textures;  // skins by gun level
    std::vector<std::shared_ptr<Sprite>> icons;      // icons by gun level
    bool isShotGun = false;                          // reloads shell by shell

    // GunNo is the gun level from 0. A level with no skin leaves the gun exactly as it was. Each call
    // scales the weapon again, on top of the last.
    void ReadyGunNow(int GunNo) override;
};

}  // namespace ws
