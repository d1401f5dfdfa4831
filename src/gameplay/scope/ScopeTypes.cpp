// Registration of scope, night vision and gun readiness for content files, bindings and scripts.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Registry.h"
#include "engine/Render.h"
#include "engine/Ui.h"
#include "gameplay/scope/NightVissionController.h"
#include "gameplay/scope/ReadyGun.h"
#include "gameplay/scope/ShakeObject.h"
#include "gameplay/scope/SniperZoomController.h"
#include "kit/PlayerController.h"
#include "gameplay/GameplayTypes.h"

namespace ws {

void registerScopeTypes(Registry& r) {
    r.component<SniperZoomController>("SniperZoomController")
        .field("zoomer", &SniperZoomController::zoomer)
        .field("Player", &SniperZoomController::Player)
        .op("Zoom_UnZoom", &SniperZoomController::Zoom_UnZoom);

    r.component<NightVissionController>("NightVissionController")
        .field("GameCameras", &NightVissionController::GameCameras)
        .field("NV_Btn", &NightVissionController::NV_Btn)
        .field("NV_Image", &NightVissionController::NV_Image)
        .field("AnimalMaterials", &NightVissionController::AnimalMaterials)
        .field("NV_ResetTime", &NightVissionController::NV_ResetTime)
        .field("NV_Time", &NightVissionController::NV_Time)
        .field("resetNV", &NightVissionController::resetNV)
        .field("NV_Active", &NightVissionController::NV_Active)
        .field("shaderOld", &NightVissionController::shaderOld)
        .field("shaderNew", &NightVissionController::shaderNew)
        .op("ActivateNV", &NightVissionController::ActivateNV);

    r.component<ReadyGun>("ReadyGun")
        .field("MainMat", &ReadyGun::MainMat)
        .field("IconImage", &ReadyGun::IconImage)
        .field("Textures", &ReadyGun::Textures)
        .field("icons", &ReadyGun::icons)
        .field("isShotGun", &ReadyGun::isShotGun)
        .op("ReadyGunNow", &ReadyGun::ReadyGunNow);

    // A rotation travels as [x, y, z, w].
    r.component<ShakeObject>("ShakeObject")
        .field("originPosition", &ShakeObject::originPosition)
        .property<glm::vec4>(
            "originRotation",
            [](const ShakeObject& s) {
                const glm::quat q = s.originRotation;
                return glm::vec4(q.x, q.y, q.z, q.w);
            },
            [](ShakeObject& s, glm::vec4 v) { s.originRotation = glm::quat(v.w, v.x, v.y, v.z); })
        .field("ShakeDuration", &ShakeObject::ShakeDuration)
        .field("shake_decay", &ShakeObject::shake_decay)
        .field("shake_intensity", &ShakeObject::shake_intensity)
        .field("StartShake", &ShakeObject::StartShake)
        .field("temp_shake_intensity", &ShakeObject::temp_shake_intensity)
        .field("currentTime", &ShakeObject::currentTime)
        .op("Shake", &ShakeObject::Shake);
}

}  // namespace ws
