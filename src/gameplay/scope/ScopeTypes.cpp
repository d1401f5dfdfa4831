// Registration of scope, night vision and gun readiness for content files, bindings and scripts.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Registry.h"
#include "engine/Render.h"
#include "engine/Ui.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/scope/NightVissionController.h"
#include "gameplay/scope/ReadyGun.h"
#include "gameplay/scope/ShakeObject.h"
#include "gameplay/scope/SniperZoomController.h"
#include "kit/PlayerController.h"

namespace ws {

// Pairs public members of four behaviours with the names that outside data uses, so a value set by
// name lands in the field the behaviour itself reads while running. Most entries are plain member
// pointers; the shake's rotation goes through a getter and setter instead, because it changes
// shape on the way. The names are separate string literals, so renaming a C++ member leaves its
// registered name as it was.
void registerScopeTypes(Registry& r) {
    // Player may stay empty, since the controller then looks for one on its own object; zoomer has
    // no such fallback, and without it nothing zooms. With a slider running from 40 to 10, one
    // wheel notch adds 0.1 * (10 - 40) = -3.
    r.component<SniperZoomController>("SniperZoomController")
        .field("zoomer", &SniperZoomController::zoomer, "the zoom slider shown with the scope overlay")
        .field("Player", &SniperZoomController::Player, "the player; its current weapon is the one zoomed")
        .op("Zoom_UnZoom", &SniperZoomController::Zoom_UnZoom);

    // Values given for shaderOld and shaderNew last only until onStart, which looks both up again.
    // Draining also needs the button to be non-interactable, which ActivateNV arranges and setting
    // NV_Active alone does not. Both times are divisors, so keep them above zero: at the defaults,
    // 0.1 seconds drains 0.02 of the gauge or refills 0.01.
    r.component<NightVissionController>("NightVissionController")
        .field("GameCameras", &NightVissionController::GameCameras,
               "cameras that carry the night-vision image filter")
        .field("NV_Btn", &NightVissionController::NV_Btn,
               "the night-vision button; not interactable while night vision runs or recharges")
        .field("NV_Image", &NightVissionController::NV_Image, "the button's charge gauge, fill amount 0..1")
        .field("AnimalMaterials", &NightVissionController::AnimalMaterials,
               "materials of the animals, re-shaded during night vision")
        .field("NV_ResetTime", &NightVissionController::NV_ResetTime,
               "seconds to refill the gauge from empty to full")
        .field("NV_Time", &NightVissionController::NV_Time,
               "seconds for a full gauge to drain while night vision is on")
        .field("resetNV", &NightVissionController::resetNV, "recharging")
        .field("NV_Active", &NightVissionController::NV_Active, "night vision on")
        .field("shaderOld", &NightVissionController::shaderOld, "the animals' normal shader")
        .field("shaderNew", &NightVissionController::shaderNew, "the animals' night-vision shader")
        .op("ActivateNV", &NightVissionController::ActivateNV);

    // Textures decides whether a level counts at all, while a short icons list merely keeps the
    // old icon. Level 2 triples damage and magazine and adds 52 to the range.
    r.component<ReadyGun>("ReadyGun")
        .field("MainMat", &ReadyGun::MainMat, "the gun's material; its \"_MainTex\" texture is the skin")
        .field("IconImage", &ReadyGun::IconImage, "optional HUD icon of the gun")
        .field("Textures", &ReadyGun::Textures, "skin textures, indexed by gun level")
        .field("icons", &ReadyGun::icons, "icons, indexed by gun level")
        .field("isShotGun", &ReadyGun::isShotGun, "the gun is a shotgun (reloads shell by shell)")
        .op("ReadyGunNow", &ReadyGun::ReadyGunNow);

    // A rotation travels as [x, y, z, w].
    r.component<ShakeObject>("ShakeObject")
        .field("originPosition", &ShakeObject::originPosition,
               "position captured when a shake starts (kept for reference only)")
        .property<glm::vec4>(
            "originRotation",
            [](const ShakeObject& s) {
                // The next Shake call replaces a value written here with the object's rotation at
                // that moment.
                const glm::quat q = s.originRotation;
                // The quaternion's constructor takes w first, so the setter reorders: no rotation
                // reads as [0, 0, 0, 1] and is rebuilt from 1, 0, 0, 0.
                return glm::vec4(q.x, q.y, q.z, q.w);
            },
            [](ShakeObject& s, glm::vec4 v) { s.originRotation = glm::quat(v.w, v.x, v.y, v.z); },
            "the rotation the shake starts from")
        .field("ShakeDuration", &ShakeObject::ShakeDuration, "longest shake, seconds of game time")
        .field("shake_decay", &ShakeObject::shake_decay, "intensity lost per frame")
        .field("shake_intensity", &ShakeObject::shake_intensity, "starting intensity")
        .field("StartShake", &ShakeObject::StartShake, "A shake has been started")
        .field("temp_shake_intensity", &ShakeObject::temp_shake_intensity, "current intensity")
        .field("currentTime", &ShakeObject::currentTime, "seconds shaken so far")
        .op("Shake", &ShakeObject::Shake);
}

}  // namespace ws
