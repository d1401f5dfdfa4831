// Registration of the bullet camera for content files, bindings and scripts: the weapon's bullet
// camera, the rig's clock (its animation events call GoFasterNow, setTime and EndTime by name) and the
// camera orbit that the rig and the menu scenes share.
#include "engine/Registry.h"
#include "gameplay/camera/CamGoFaster.h"
#include "gameplay/camera/FollowBulletCam.h"
#include "gameplay/camera/RotateCameraAround.h"
#include "kit/Projectile.h"
#include "kit/Weapon.h"
#include "gameplay/GameplayTypes.h"

namespace ws {

void registerBulletCameraTypes(Registry& r) {
    using Cam = FollowBulletCam;
    // Content and scripts name the struck object by reference; the kit passes its transform.
    using StartOn = void (Cam::*)(float, Ref<SceneObject>, glm::vec3);
    using ReportOn = void (Cam::*)(Ref<SceneObject>, bool);
    r.component<FollowBulletCam>("FollowBulletCam")
        .field("FollowCam", &Cam::FollowCam)
        .field("Bullet", &Cam::Bullet)
        .field("Muzzle", &Cam::Muzzle)
        .field("BulletRef", &Cam::BulletRef)
        .field("projectilePoolIndex", &Cam::projectilePoolIndex)
        .field("WB", &Cam::WB)
        .field("CamPos", &Cam::CamPos)
        .field("CamRot", &Cam::CamRot)
        .field("CloseEnough", &Cam::CloseEnough)
        .field("projectileForceAmt", &Cam::projectileForceAmt)
        .field("hitCol", &Cam::hitCol)
        .field("HP", &Cam::HP)
        .field("TooCloseDistance", &Cam::TooCloseDistance)
        .field("following", &Cam::following)
        .field("goBullet", &Cam::goBullet)
        .field("NotEnemy", &Cam::NotEnemy)
        .op("StartBulletCam", static_cast<StartOn>(&Cam::StartBulletCam))
        .op("CamInAction", &Cam::CamInAction)
        .op("CloseEnoughToEnemy", static_cast<ReportOn>(&Cam::CloseEnoughToEnemy))
        .op("EndFollowCam", static_cast<ReportOn>(&Cam::EndFollowCam))
        .op("EndAction", &Cam::EndAction)
        .op("setTooCloseDistance", &Cam::setTooCloseDistance);

    r.component<CamGoFaster>("CamGoFaster")
        .field("c_time", &CamGoFaster::c_time)
        .field("BulletTime", &CamGoFaster::BulletTime)
        .op("GoFasterNow", &CamGoFaster::GoFasterNow)
        .op("setTime", &CamGoFaster::setTime)
        .op("EndTime", &CamGoFaster::EndTime);

    r.component<RotateCameraAround>("RotateCameraAround")
        .field("cam", &RotateCameraAround::cam)
        .field("ObjectLookAt", &RotateCameraAround::ObjectLookAt)
        .field("lookPos", &RotateCameraAround::lookPos)
        .field("usePos", &RotateCameraAround::usePos)
        .field("speed", &RotateCameraAround::speed);
}

}  // namespace ws
