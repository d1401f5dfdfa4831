// Registration of targets and kill adjudication for content files, bindings and scripts.
#include "engine/Animation.h"
#include "engine/Registry.h"
#include "kit/CreatureDamage.h"
#include "mission/DeathController.h"
#include "mission/MissionTypes.h"
#include "mission/QuestManager.h"
#include "mission/TargetObject.h"

namespace ws {

// Describes two component types to the registry `r` as chains that tie a name string to a member
// pointer, with a description text for each field. The compiler checks the pointers but not the
// strings, so swapping the names of two bool fields such as `IsHuman` and `IsCage` would still
// build and bind the wrong member. A field bound here gives access to the value alone: setting
// `isHit` on a target that is not a cage makes `onUpdate` tilt it, but skips `bringDown`, and with
// it the points. The private fall state is not registered.
void registerTargetTypes(Registry& r) {
    r.component<TargetObject>("TargetObject")
        .field("hitPoints", &TargetObject::hitPoints, "current hit points; designer-set")
        .field("myTransform", &TargetObject::myTransform,
               "the target's body: its rigid body, box colliders, mesh renderer and audio source are looked "
               "up here")
        .field("isHit", &TargetObject::isHit, "the target has been brought down")
        .field("anim", &TargetObject::anim,
               "the target's animation; stopped when it is hit, restarted when it comes back")
        .field("resetTime", &TargetObject::resetTime,
               "how long the target stays hidden before it comes back; designer-set")
        .field("PointsGain", &TargetObject::PointsGain,
               "points added to the mission reward when the target falls, and shown as the hit message")
        .field("orgHitPoints", &TargetObject::orgHitPoints,
               "hit points at start, restored when the target comes back")
        .field("isDown", &TargetObject::isDown, "the fall has reached its end angle")
        .field("ChangeAngleTo", &TargetObject::ChangeAngleTo,
               "angle around the x axis that a falling target tilts to")
        .field("IsHuman", &TargetObject::IsHuman, "A human: bringing it down fails the mission")
        .field("QM", &TargetObject::QM,
               "the mission controller; taken from `ins` when the scene leaves it empty")
        .field("IsCage", &TargetObject::IsCage, "A cage: it drops when its hit points run out")
        .op("ApplyDamage", &TargetObject::ApplyDamage)
        .op("ShotInfo", &TargetObject::ShotInfo)
        .op("Killed_Human", &TargetObject::Killed_Human)
        .op("CageDrop", &TargetObject::CageDrop)
        .op("ResetTarget", &TargetObject::ResetTarget);

    // `TargetObject` and this type each carry their own `QM`, so binding one leaves the other as
    // it was. The ops are bound one by one, which lets a caller name a single step, such as
    // `DestroyVehicle`, as well as `OnDie`. A new field or op needs its own entry in this chain to
    // be reachable by name.
    r.component<DeathController>("DeathController")
        .field("IsVehicle", &DeathController::IsVehicle,
               "designer-set: this faction-1 object is a vehicle, not an innocent creature")
        .field("VehicleBlast", &DeathController::VehicleBlast,
               "explosion object shown when the vehicle is destroyed")
        .field("DestroyTime", &DeathController::DestroyTime,
               "delay after which the dead object is removed from the scene")
        .field("CD", &DeathController::CD,
               "the creature's damage component; through it the creature's AI and its faction number are "
               "reached")
        .field("QM", &DeathController::QM, "the mission controller")
        .field("TargetName", &DeathController::TargetName,
               "the mission's `Target`, copied at each hunted kill")
        .op("OnDie", &DeathController::OnDie)
        .op("Killed_Enemy", &DeathController::Killed_Enemy)
        .op("Killed_Innocent", &DeathController::Killed_Innocent)
        .op("DestroyVehicle", &DeathController::DestroyVehicle);
}

}  // namespace ws
