// Registration of targets and kill adjudication for content files, bindings and scripts.
#include "engine/Animation.h"
#include "engine/Registry.h"
#include "kit/CreatureDamage.h"
#include "mission/DeathController.h"
#include "mission/QuestManager.h"
#include "mission/TargetObject.h"
#include "mission/MissionTypes.h"

namespace ws {

void registerTargetTypes(Registry& r) {
    r.component<TargetObject>("TargetObject")
        .field("hitPoints", &TargetObject::hitPoints)
        .field("myTransform", &TargetObject::myTransform)
        .field("isHit", &TargetObject::isHit)
        .field("anim", &TargetObject::anim)
        .field("resetTime", &TargetObject::resetTime)
        .field("PointsGain", &TargetObject::PointsGain)
        .field("orgHitPoints", &TargetObject::orgHitPoints)
        .field("isDown", &TargetObject::isDown)
        .field("ChangeAngleTo", &TargetObject::ChangeAngleTo)
        .field("IsHuman", &TargetObject::IsHuman)
        .field("QM", &TargetObject::QM)
        .field("IsCage", &TargetObject::IsCage)
        .op("ApplyDamage", &TargetObject::ApplyDamage)
        .op("ShotInfo", &TargetObject::ShotInfo)
        .op("Killed_Human", &TargetObject::Killed_Human)
        .op("CageDrop", &TargetObject::CageDrop)
        .op("ResetTarget", &TargetObject::ResetTarget);

    r.component<DeathController>("DeathController")
        .field("IsVehicle", &DeathController::IsVehicle)
        .field("VehicleBlast", &DeathController::VehicleBlast)
        .field("DestroyTime", &DeathController::DestroyTime)
        .field("CD", &DeathController::CD)
        .field("QM", &DeathController::QM)
        .field("TargetName", &DeathController::TargetName)
        .op("OnDie", &DeathController::OnDie)
        .op("Killed_Enemy", &DeathController::Killed_Enemy)
        .op("Killed_Innocent", &DeathController::Killed_Innocent)
        .op("DestroyVehicle", &DeathController::DestroyVehicle);
}

}  // namespace ws
