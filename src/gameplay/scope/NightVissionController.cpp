// Night vision's gauge: drains while the filter is on, switches it off when empty, and refills while
// the button waits.
#include "gameplay/scope/NightVissionController.h"

#include "engine/Input.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "platform/CameraImageFilter.h"

namespace ws {

void NightVissionController::onStart() {
    runtime().instances().set(this);
    shaderOld = Shader::find("Mobile/Bumped Diffuse");
    shaderNew = Shader::find("Unlit/Transparent Colored");
    // The catalogue's materials outlive the scene, so a mission left with night vision on would
    // otherwise hand its glow on to the next.
    shadeAnimals(shaderOld);
}

void NightVissionController::onUpdate() {
    // The key presses the button, for a player whose mouse looks around and cannot reach it; the
    // button refuses while it is hidden or recharging.
    if (runtime().input().actionDown(Action::NightVision))
        if (Button* button = NV_Btn.get()) button->press();
    const float dt = gameTime(*this).deltaTime();
    Image* gauge = NV_Image.get();
    if (resetNV) {
        if (!NV_Active && !buttonInteractable() && gauge) {
            gauge->setFillAmount(gauge->fillAmount() + dt / NV_ResetTime);
            if (gauge->fillAmount() >= 1.0f) {
                resetNV = false;
                setButtonInteractable(true);
            }
        }
        if (resetNV) return;
    }
    if (NV_Active && !buttonInteractable() && gauge) {
        gauge->setFillAmount(gauge->fillAmount() - dt / NV_Time);
        if (gauge->fillAmount() <= 0.0f) {
            resetNV = true;
            NV_Active = false;
            ActivateNV(false);
        }
    }
}

void NightVissionController::ActivateNV(bool state) {
    if (state) {
        setButtonInteractable(false);
        resetNV = false;
        NV_Active = true;
        filterCameras(true);
        shadeAnimals(shaderNew);
    } else {
        filterCameras(false);
        shadeAnimals(shaderOld);
        resetNV = true;
        NV_Active = false;
    }
}

void NightVissionController::filterCameras(bool on) {
    for (const Ref<SceneObject>& camera : GameCameras)
        if (SceneObject* o = camera.get())
            if (auto* filter = o->getComponent<CameraImageFilter>()) filter->setEnabled(on);
}

void NightVissionController::shadeAnimals(const Shader* shader) {
    if (!shader) return;
    for (const std::shared_ptr<Material>& m : AnimalMaterials)
        if (m) m->setShader(shader);
}

bool NightVissionController::buttonInteractable() const {
    const Button* button = NV_Btn.get();
    return button && button->interactable;
}

void NightVissionController::setButtonInteractable(bool interactable) {
    if (Button* button = NV_Btn.get()) button->interactable = interactable;
}

}  // namespace ws
