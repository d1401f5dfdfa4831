// The bullet camera of a weapon: the mission's finishing shot from far enough away becomes a slowed-down
// cinematic. A projectile leaves the muzzle and is steered onto its goal, the rig's camera rides it, leaves
// it close to the goal to circle the victim while the hit lands, and then the game is put back as it was.
// The kit's weapon decides when a shot launches it and its projectile reports the strike.
#pragma once

#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "kit/GameLink.h"

namespace ws {

class CreatureAI;
class PlayerController;
class Projectile;
class Weapon;

class FollowBulletCam : public Behaviour, public BulletCamera {
public:
    Ref<SceneObject>
        FollowCam;  // the rig: camera, animator ("Still"), orbit, CamGoFaster; a child of the weapon
    Ref<SceneObject> Bullet;  // the projectile of the current sequence
    Ref<SceneObject> Muzzle;  // launch point and muzzle effect
    Ref<Projectile> BulletRef;
    int projectilePoolIndex = 0;  // the projectile's entry in the scene's object pool
    Ref<Weapon> WB;               // this object's weapon when left empty
    glm::vec3 CamPos{0.0f};       // the rig's local pose under the weapon, put back after every sequence
    glm::vec3 CamRot{0.0f};
    // Set the first time the projectile comes close to its goal and never cleared: later sequences of
    // this weapon go straight from the ride to the impact.
    bool CloseEnough = false;
    float projectileForceAmt = 50.0f;  // flight speed, units per second of game time
    Ref<SceneObject> hitCol;           // the struck object, the goal unless NotEnemy
    glm::vec3 HP{0.0f};                // the goal point when the weapon gave one
    float TooCloseDistance = 2.5f;
    bool following = false;
    bool goBullet = false;
    bool NotEnemy = false;  // the goal is the point HP rather than the moving hitCol

    void onWake() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    // The kit's weapon hands over a finishing shot; a hit point of (0,0,0) means: home in on HitObj.
    void StartBulletCam(float Damage, Transform* HitObj, glm::vec3 hitPoint) override;
    void StartBulletCam(float Damage, Ref<SceneObject> HitObj, glm::vec3 hitPoint);
    Sequence CamInAction();
    void CloseEnoughToEnemy(Transform* Obj, bool withEnemy);
    void CloseEnoughToEnemy(Ref<SceneObject> Obj, bool withEnemy);
    // The kit's projectile struck Obj; withEnemy: a creature or a frozen target took the hit.
    void EndFollowCam(Transform* Obj, bool withEnemy) override;
    void EndFollowCam(Ref<SceneObject> Obj, bool withEnemy);
    Sequence EndAction(bool withEnemy);
    void setTooCloseDistance(float distance) override { TooCloseDistance = distance; }

    // A sequence is under way, from the launch to the restore.
    bool inAction() const { return inAction_; }

    // Real seconds without a report, once the projectile no longer closes on its goal, after which the
    // sequence gives up and restores the game.
    static constexpr double kNoReportTimeout = 3.0;

private:
    void capturePose();
    PlayerController* player();
    void steer(float dt);
    bool stillClosing() const;
    void watchForSilence();
    void restore();
    void followSlowMotion();
    void silenceBullet();

    bool poseCaptured_ = false;
    bool inAction_ = false;
    bool reported_ = false;
    double silentSince_ = -1.0;  // real time the projectile stopped closing on its goal
    Ref<PlayerController> player_;
    Ref<CreatureAI> stoppedAI_;  // halted at launch; given its pace back at the end
};

}  // namespace ws
