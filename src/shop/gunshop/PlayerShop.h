// One gun type of the gun shop: its model on the platform, its skins with their textures (whose names
// are the ownership keys), prices and statistics.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace ws {

class SceneObject;
class Renderer;
class Texture;

// The four statistics bars of one skin, each on a 0 to 100 scale.
struct GunSpecs {
    float Damage = 0.0f;
    float Power = 0.0f;
    float Range = 0.0f;
    float Accuracy = 0.0f;
};

struct PlayerShop {
    Ref<SceneObject> Gun;       // active only while this type is selected
    Ref<SceneObject> skinBtns;  // active with the gun
    Ref<Renderer> Skin;         // its material's main texture shows the selected skin
    std::string TypeName;
    std::vector<std::shared_ptr<Texture>> GunTextures;  // index = skin number
    std::vector<int> Prices;
    std::vector<GunSpecs> gunSpecs;
};

}  // namespace ws
