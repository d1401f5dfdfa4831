// Registration of projectiles and world triggers for content files, bindings and scripts.
#include "engine/Registry.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/world/ActivateOnCollision.h"
#include "gameplay/world/DeactivateAfterTime.h"
#include "gameplay/world/EdgeClimbTriggerActivate.h"
#include "gameplay/world/Projectiles.h"
#include "gameplay/world/RandomLooks.h"
#include "gameplay/world/SceneMotion.h"
#include "gameplay/world/burnObjects.h"
#include "mission/QuestManager.h"

namespace ws {

// Ties each behaviour to the text name that content, bindings and scripts know it by, each listed
// field to a member pointer with a short description, and each op to a method. Renaming a C++
// member breaks the build here, but changing a quoted name compiles and leaves whatever still uses
// the old one without a match.
void registerWorldTypes(Registry& r) {
    r.component<ActivateOnCollision>("ActivateOnCollision")
        .field("Objects", &ActivateOnCollision::Objects, "objects shown when the player enters the trigger")
        .field("activeDistance", &ActivateOnCollision::activeDistance, "the trigger sphere's radius")
        .field("stopCollision", &ActivateOnCollision::stopCollision,
               "with dontWorkInLevel: the spot does nothing in that mission")
        .field("dontWorkInLevel", &ActivateOnCollision::dontWorkInLevel,
               "mission index in which the trigger does nothing")
        .field("x", &ActivateOnCollision::x, "how many of Objects the last entry showed");

    // With useBtn set, nothing starts the wait until DisableGO is called, and the default 5
    // seconds then count from that call, not from the scene's start.
    r.component<DeactivateAfterTime>("DeactivateAfterTime")
        .field("DeactiveTime", &DeactivateAfterTime::DeactiveTime,
               "seconds of game time after which the object hides itself")
        .field("useBtn", &DeactivateAfterTime::useBtn, "wait for DisableGO() instead of starting on its own")
        .op("DisableGO", &DeactivateAfterTime::DisableGO)
        .op("DisableNow", &DeactivateAfterTime::DisableNow);

    // Without a firePrefab the burnable thing still turns solid, but only an error is logged and
    // no fire appears.
    r.component<burnObjects>("burnObjects").field("firePrefab", &burnObjects::firePrefab, "the fire effect");

    // VehicleBody is used only when isVehicle is set and the list has entries; otherwise BodyParts
    // gets the material. The draw overwrites x, and three materials give 0 to 2.
    r.component<RandomNPCApperance>("RandomNPCApperance")
        .field("BodyParts", &RandomNPCApperance::BodyParts, "the renderers given a random material")
        .field("isVehicle", &RandomNPCApperance::isVehicle, "whether the object is a vehicle")
        .field("VehicleBody", &RandomNPCApperance::VehicleBody, "the vehicle's body renderer")
        .field("materials", &RandomNPCApperance::materials, "the materials to choose from")
        .field("x", &RandomNPCApperance::x, "the material drawn");

    // An empty Rend is filled at start with the skinned renderers found among the children, hidden
    // ones included.
    r.component<MaterialChanger>("MaterialChanger")
        .field("Rend", &MaterialChanger::Rend, "the renderer whose material changes")
        .field("Skins", &MaterialChanger::Skins, "the materials to choose from, one per skin");

    r.component<EdgeClimbTriggerActivate>("EdgeClimbTriggerActivate")
        .field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate,
               "the trigger turned on when the player reaches the edge");

    // onStart replaces anim with the object's own animator, so a value set in content does not
    // last.
    r.component<playAnimation>("playAnimation")
        .field("anim", &playAnimation::anim, "its own animator, taken when it starts");
    // No fields, because its turning rate is a constant in onUpdate.
    r.component<rotator>("rotator");
    // The defaults 0, 5, 0 make one full turn about y in 72 seconds of game time.
    r.component<RotateObjectC>("RotateObjectC")
        .field("rotateX", &RotateObjectC::rotateX, "degrees a second about x")
        .field("rotateY", &RotateObjectC::rotateY, "degrees a second about y")
        .field("rotateZ", &RotateObjectC::rotateZ, "degrees a second about z");

    r.component<Bullet>("Bullet");
    // onStart sets counter to 0 and looks Quests up again, so earlier values of both are lost;
    // temp is left as it was.
    r.component<Arrow>("Arrow")
        .field("counter", &Arrow::counter, "working count kept by the arrow")
        .field("Quests", &Arrow::Quests, "the scene's mission controller, found when it starts")
        .field("temp", &Arrow::temp, "working value kept by the arrow");
}

}  // namespace ws
