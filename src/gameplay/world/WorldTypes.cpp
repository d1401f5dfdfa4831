// Registration of projectiles and world triggers for content files, bindings and scripts.
#include "engine/Registry.h"
#include "gameplay/world/ActivateOnCollision.h"
#include "gameplay/world/DeactivateAfterTime.h"
#include "gameplay/world/EdgeClimbTriggerActivate.h"
#include "gameplay/world/Projectiles.h"
#include "gameplay/world/RandomLooks.h"
#include "gameplay/world/SceneMotion.h"
#include "gameplay/world/burnObjects.h"
#include "mission/QuestManager.h"
#include "gameplay/GameplayTypes.h"

namespace ws {

void registerWorldTypes(Registry& r) {
    r.component<ActivateOnCollision>("ActivateOnCollision")
        .field("Objects", &ActivateOnCollision::Objects)
        .field("activeDistance", &ActivateOnCollision::activeDistance)
        .field("stopCollision", &ActivateOnCollision::stopCollision)
        .field("dontWorkInLevel", &ActivateOnCollision::dontWorkInLevel)
        .field("x", &ActivateOnCollision::x);

    r.component<DeactivateAfterTime>("DeactivateAfterTime")
        .field("DeactiveTime", &DeactivateAfterTime::DeactiveTime)
        .field("useBtn", &DeactivateAfterTime::useBtn)
        .op("DisableGO", &DeactivateAfterTime::DisableGO)
        .op("DisableNow", &DeactivateAfterTime::DisableNow);

    r.component<burnObjects>("burnObjects").field("firePrefab", &burnObjects::firePrefab);

    r.component<RandomNPCApperance>("RandomNPCApperance")
        .field("BodyParts", &RandomNPCApperance::BodyParts)
        .field("isVehicle", &RandomNPCApperance::isVehicle)
        .field("VehicleBody", &RandomNPCApperance::VehicleBody)
        .field("materials", &RandomNPCApperance::materials)
        .field("x", &RandomNPCApperance::x);

    r.component<MaterialChanger>("MaterialChanger")
        .field("Rend", &MaterialChanger::Rend)
        .field("Skins", &MaterialChanger::Skins);

    r.component<EdgeClimbTriggerActivate>("EdgeClimbTriggerActivate")
        .field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);

    r.component<playAnimation>("playAnimation").field("anim", &playAnimation::anim);
    r.component<rotator>("rotator");
    r.component<RotateObjectC>("RotateObjectC")
        .field("rotateX", &RotateObjectC::rotateX)
        .field("rotateY", &RotateObjectC::rotateY)
        .field("rotateZ", &RotateObjectC::rotateZ);

    r.component<Bullet>("Bullet");
    r.component<Arrow>("Arrow")
        .field("counter", &Arrow::counter)
        .field("Quests", &Arrow::Quests)
        .field("temp", &Arrow::temp);
}

}  // namespace ws
