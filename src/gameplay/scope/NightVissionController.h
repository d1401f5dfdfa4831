// Night vision: the button switches a night-vision filter on the game cameras and makes the animals
// glow for as long as its gauge lasts; then the gauge refills before the button can be used again.
#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"

namespace ws {

class Button;
class Image;
class Material;
class Shader;

class NightVissionController : public Behaviour {
public:
    static NightVissionController* NVC(Runtime& rt) { return rt.instances().get<NightVissionController>(); }

    std::vector<Ref<SceneObject>> GameCameras;  // cameras carrying the night-vision filter
    Ref<Button> NV_Btn;                         // not interactable while night vision runs or recharges
    Ref<Image> NV_Image;                        // the charge gauge, filled 0..1
    std::vector<std::shared_ptr<Material>> AnimalMaterials;
    float NV_ResetTime = 10.0f;         // seconds to refill the gauge from empty
    float NV_Time = 5.0f;               // seconds a full gauge lasts
    bool resetNV = false;               // recharging
    bool NV_Active = false;             // night vision on
    const Shader* shaderOld = nullptr;  // the animals' normal look
    const Shader* shaderNew = nullptr;  // the animals' night-vision look

    void onStart() override;
    void onUpdate() override;

    void ActivateNV(bool state);

private:
    void filterCameras(bool on);
    void shadeAnimals(const Shader* shader);
    bool buttonInteractable() const;
    void setButtonInteractable(bool interactable);
};

}  // namespace ws
