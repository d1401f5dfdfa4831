// Registration of the bullet camera for content files, bindings and scripts: the weapon's bullet
// camera, the rig's clock (its animation events call GoFasterNow, setTime and EndTime by name) and the
// camera orbit that the rig and the menu scenes share.
#include "engine/Registry.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/camera/CamGoFaster.h"
#include "gameplay/camera/FollowBulletCam.h"
#include "gameplay/camera/RotateCameraAround.h"
#include "kit/Projectile.h"
#include "kit/Weapon.h"

namespace ws {

// Binds names to the fields and operations of three component classes through member pointers,
// with a description for each field, and runs none of their behaviour itself. The strings are the
// names the outside sees: a C++ member can be renamed freely as long as its string stays, while a
// changed string breaks whatever refers to it. The three types meet on one rig: FollowBulletCam
// switches the rig on and points its RotateCameraAround, and the rig's animation steps
// CamGoFaster.
void registerBulletCameraTypes(Registry& r) {
    using Cam = FollowBulletCam;
    // Content and scripts name the struck object by reference; the kit passes its transform.
    using StartOn = void (Cam::*)(float, Ref<SceneObject>, glm::vec3);
    using ReportOn = void (Cam::*)(Ref<SceneObject>, bool);
    // StartBulletCam, CloseEnoughToEnemy and EndFollowCam are overloaded, so a bare member pointer
    // would be ambiguous; the casts pick the Ref versions. CamPos and CamRot given by content do
    // not last once FollowCam is set, because capturePose overwrites them with the rig's own pose.
    // Flight speed shrinks with the time scale: at the launch's 0.07, a projectileForceAmt of 100
    // covers 7 units per real second.
    r.component<FollowBulletCam>("FollowBulletCam")
        .field("FollowCam", &Cam::FollowCam,
               "the bullet camera rig: a camera with an animator (with a trigger parameter \"Still\"), a "
               "`RotateCameraAround` orbit component (below) and a `CamGoFaster` component")
        .field("Bullet", &Cam::Bullet,
               "the projectile of the current sequence (taken from the kit's object pool)")
        .field("Muzzle", &Cam::Muzzle,
               "launch point and muzzle effect: the projectile is spawned at its position; it is shown at "
               "launch and hidden again when the camera mounts the projectile")
        .field("BulletRef", &Cam::BulletRef, "the projectile component of `Bullet`")
        .field("projectilePoolIndex", &Cam::projectilePoolIndex,
               "index of the projectile's entry in the kit's object pool")
        .field("WB", &Cam::WB,
               "the weapon this component belongs to; taken from the same scene object when not set")
        .field("CamPos", &Cam::CamPos, "`FollowCam`'s local position, restored after every sequence")
        .field("CamRot", &Cam::CamRot, "`FollowCam`'s local Euler angles, restored after every sequence")
        .field("CloseEnough", &Cam::CloseEnough,
               "set when the projectile first comes within `TooCloseDistance` of its goal")
        .field("projectileForceAmt", &Cam::projectileForceAmt,
               "flight speed of the steered projectile, in world units per second of game (scaled) time")
        .field("hitCol", &Cam::hitCol, "the struck object (the goal), as reported by the weapon")
        .field("HP", &Cam::HP, "goal point when the weapon supplied a hit point")
        .field("TooCloseDistance", &Cam::TooCloseDistance,
               "distance to the goal at which the close view starts")
        .field("following", &Cam::following,
               "true while the camera rides the projectile (status only; nothing reads it)")
        .field("goBullet", &Cam::goBullet, "true while the projectile is being steered")
        .field("NotEnemy", &Cam::NotEnemy, "true: the goal is the fixed point `HP`")
        .op("StartBulletCam", static_cast<StartOn>(&Cam::StartBulletCam))
        .op("CamInAction", &Cam::CamInAction)
        .op("CloseEnoughToEnemy", static_cast<ReportOn>(&Cam::CloseEnoughToEnemy))
        .op("EndFollowCam", static_cast<ReportOn>(&Cam::EndFollowCam))
        .op("EndAction", &Cam::EndAction)
        .op("setTooCloseDistance", &Cam::setTooCloseDistance);

    // setTime advances c_time before it reads the table, so -1 leads to entry 0, and a c_time set
    // to 2 makes the next call take entry 3, 0.075 in the default table.
    r.component<CamGoFaster>("CamGoFaster")
        .field("c_time", &CamGoFaster::c_time, "index of the last time-scale step taken; -1 before the first")
        .field("BulletTime", &CamGoFaster::BulletTime, "time-scale steps taken one by one")
        .op("GoFasterNow", &CamGoFaster::GoFasterNow)
        .op("setTime", &CamGoFaster::setTime)
        .op("EndTime", &CamGoFaster::EndTime);

    // No operations are needed here: FollowBulletCam steers the orbit by enabling the component
    // and writing its fields, lookPos with usePos for a target, ObjectLookAt for a creature.
    r.component<RotateCameraAround>("RotateCameraAround")
        .field("cam", &RotateCameraAround::cam, "the camera's object; the main camera's when unset at start")
        .field("ObjectLookAt", &RotateCameraAround::ObjectLookAt, "the orbit target")
        .field("lookPos", &RotateCameraAround::lookPos,
               "the point the camera turns around, when usePos is set")
        .field("usePos", &RotateCameraAround::usePos, "orbit lookPos instead of ObjectLookAt")
        .field("speed", &RotateCameraAround::speed, "degrees a second of game time");
}

}  // namespace ws
