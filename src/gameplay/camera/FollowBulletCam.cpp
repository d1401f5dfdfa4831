// The finishing shot's cinematic: launch, ride, close view, impact view and restore.
#include "gameplay/camera/FollowBulletCam.h"

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "gameplay/camera/RotateCameraAround.h"
#include "kit/AmmoPickup.h"
#include "kit/BodyPartDamage.h"
#include "kit/CreatureAI.h"
#include "kit/Hits.h"
#include "kit/ObjectPool.h"
#include "kit/PlayerController.h"
#include "kit/Projectile.h"
#include "kit/Weapon.h"
#include "mission/QuestManager.h"

namespace ws {

namespace {

// The time scale of the close view and of the impact view.
constexpr float kCloseViewScale = 0.15f;

// The in-play overlay goes while the bullet flies and comes back after it, unless the shot ended the
// mission: the outcome's panels own the screen then.
void showGameButtons(Runtime& runtime, bool show) {
    QuestManager* qm = QuestManager::ins(runtime);
    if (!qm || !qm->GameBtns) return;
    if (show && qm->ended()) return;
    qm->GameBtns->setActive(show);
}

SceneObject* mainCameraObject(Weapon* weapon) {
    return weapon && weapon->mainCamera ? &weapon->mainCamera->gameObject() : nullptr;
}

}  // namespace

void FollowBulletCam::onWake() {
    if (!WB) WB = getComponent<Weapon>();
}

void FollowBulletCam::onStart() {
    if (!WB) WB = getComponent<Weapon>();
    capturePose();
}

// The rig's resting pose under the weapon, taken once, before its first ride; a shot fired before the
// first frame takes it then.
void FollowBulletCam::capturePose() {
    if (poseCaptured_ || !FollowCam) return;
    poseCaptured_ = true;
    CamPos = FollowCam->transform().localPosition();
    CamRot = FollowCam->transform().localEulerAngles();
    if (FollowCam->activeSelf()) FollowCam->setActive(false);
}

PlayerController* FollowBulletCam::player() {
    if (!player_ && WB) {
        if (WB->mainCamera) player_ = WB->mainCamera->getComponentInParent<PlayerController>();
        if (!player_) player_ = WB->player();
    }
    return player_.get();
}

void FollowBulletCam::onUpdate() {
    const float dt = runtime().time().deltaTime();
    if (inAction_) followSlowMotion();
    // A pooled projectile left resting at an earlier goal must not start a close view between shots.
    if (!CloseEnough && inAction_ && Bullet && hitCol) {
        const glm::vec3 at = Bullet->transform().position();
        const glm::vec3 goal = NotEnemy ? HP : hitCol->transform().position();
        if (glm::distance(at, goal) <= TooCloseDistance) {
            CloseEnough = true;
            CloseEnoughToEnemy(hitCol, true);
        }
    }
    if (Bullet && hitCol && goBullet) steer(dt);
    if (inAction_ && !reported_) watchForSilence();
}

// A bullet camera switched off mid-flight (its scene closing) leaves the world's sounds as they were.
void FollowBulletCam::onDisable() {
    if (inAction_) audioOutput(runtime()).setWorldPitch(1.0f);
}

// While the bullet flies, the world's sounds (its whoosh first) drop and rise with the slow motion
// that the ride's steps set; a pause holds them where they were.
void FollowBulletCam::followSlowMotion() {
    const float scale = runtime().time().timeScale();
    if (scale > 0.0f) audioOutput(runtime()).setWorldPitch(slowMotionPitch(scale));
}

// The flight sound ends where the bullet stops, not when it goes back to the pool seconds later: it is
// heard the same in both ears and would go on in the hunter's once the camera is back. Switched off,
// it starts again only when the camera next rides the bullet, never as the pool hands it out.
void FollowBulletCam::silenceBullet() {
    if (Bullet)
        if (auto* sound = Bullet->getComponent<AudioSource>()) sound->setEnabled(false);
}

// The projectile is placed on its way each frame: no force, no gravity, straight at the goal.
void FollowBulletCam::steer(float dt) {
    Transform& t = Bullet->transform();
    const glm::vec3 goal = NotEnemy ? HP : hitCol->transform().position();
    const glm::vec3 at = t.position();
    const float left = glm::distance(at, goal);
    if (left > 1e-6f) t.lookAt(goal);
    const float step = projectileForceAmt * dt;
    if (left <= step)
        t.setPosition(goal);
    else
        t.setPosition(at + (goal - at) / left * step);
}

// Still on its way: alive, unstruck, steered and short of a goal that exists.
bool FollowBulletCam::stillClosing() const {
    if (!goBullet || !Bullet || !Bullet->activeInHierarchy() || !BulletRef || BulletRef->struck() || !hitCol)
        return false;
    const glm::vec3 goal = NotEnemy ? HP : hitCol->transform().position();
    return glm::distance(Bullet->transform().position(), goal) > 1e-3f;
}

// A sequence always ends. The kit reports nothing for some strikes (a human, a creature whose mind is
// off) and a projectile may stop short of anything, or vanish: the game is put back right after a
// silent strike, or once the projectile has stopped closing on its goal for a few real seconds.
void FollowBulletCam::watchForSilence() {
    const double now = runtime().time().realtime();
    const bool silentStrike = BulletRef && BulletRef->struck();
    if (stillClosing()) {
        silentSince_ = -1.0;
        return;
    }
    if (silentSince_ < 0.0) silentSince_ = now;
    if (!silentStrike && now - silentSince_ < kNoReportTimeout) return;
    log::warn("FollowBulletCam: the projectile made no report; the bullet camera ends");
    stopAllSequences();
    goBullet = false;
    // The projectile carries no camera any more and is no use where it hangs.
    if (BulletRef) BulletRef->setBulletCamera(nullptr);
    restore();
    if (Bullet && Bullet->activeSelf() && !(BulletRef && BulletRef->struck())) ObjectPool::giveBack(*Bullet);
}

void FollowBulletCam::StartBulletCam(float Damage, Transform* HitObj, glm::vec3 hitPoint) {
    StartBulletCam(Damage, Ref<SceneObject>(HitObj ? &HitObj->object() : nullptr), hitPoint);
}

void FollowBulletCam::StartBulletCam(float Damage, Ref<SceneObject> HitObj, glm::vec3 hitPoint) {
    stopAllSequences();
    if (!WB) WB = getComponent<Weapon>();
    capturePose();
    ObjectPool* pool = scene().findObjectOfType<ObjectPool>();
    const Transform& eye = WB && WB->mainCamera ? WB->mainCamera->transform() : transform();
    const glm::vec3 from = Muzzle ? Muzzle->transform().position() : eye.position();
    SceneObject* shot = pool ? pool->take(projectilePoolIndex, from, eye.rotation()) : nullptr;
    Projectile* projectile = shot ? shot->getComponent<Projectile>() : nullptr;
    if (!projectile) {
        log::warn("FollowBulletCam on \"" + gameObject().name() + "\": no projectile at pool entry " +
                  std::to_string(projectilePoolIndex) + "; the shot is lost");
        if (shot) ObjectPool::giveBack(*shot);
        return;
    }

    showGameButtons(runtime(), false);
    Bullet = shot;
    hitCol = HitObj;
    if (WB && WB->muzzleFlash) WB->muzzleFlash->setActive(false);
    if (Muzzle) Muzzle->setActive(true);

    BulletRef = projectile;
    projectile->setBulletCamera(this);
    projectile->player = player();
    projectile->initForFlight();

    goBullet = true;
    if (glm::dot(hitPoint, hitPoint) < 1e-10f) {
        NotEnemy = false;
    } else {
        HP = hitPoint;
        NotEnemy = true;
    }
    if (auto* pickup = shot->getComponent<AmmoPickup>(); pickup && WB) pickup->pointAt(WB->gameObject());
    projectile->addedDamage = projectile->baseAddedDamage + Damage;
    if (auto* body = shot->getComponent<Rigidbody>()) body->setUseGravity(false);

    runtime().time().setTimeScale(0.07f);
    followSlowMotion();
    if (PlayerController* p = player()) p->bulletInAction = true;

    stoppedAI_.reset();
    if (HitObj) {
        if (auto* ai = HitObj->getComponent<CreatureAI>()) {
            ai->setSpeed(0.0f, true);
            stoppedAI_ = ai;
        }
        if (auto* part = HitObj->getComponent<BodyPartDamage>())
            if (CreatureAI* ai = part->creatureAI()) {
                ai->setSpeed(0.0f, true);
                stoppedAI_ = ai;
            }
        // The target freezes in its pose; the projectile knows it by that when it strikes.
        if (ShootableTarget* target = findTarget(*HitObj))
            if (Animator* anim = target->targetAnimator()) anim->setEnabled(false);
    }

    inAction_ = true;
    reported_ = false;
    silentSince_ = -1.0;
    startSequence(CamInAction());
}

Sequence FollowBulletCam::CamInAction() {
    if (SceneObject* eye = mainCameraObject(WB.get())) eye->setActive(false);
    if (FollowCam) FollowCam->setActive(true);
    following = true;

    // Real time: the launch lasts the same whatever the slow motion.
    co_await waitReal(0.75);

    if (Bullet)
        if (auto* sound = Bullet->getComponent<AudioSource>()) sound->setEnabled(true);
    if (Muzzle && Muzzle->activeSelf()) Muzzle->setActive(false);
    if (WB && WB->muzzleFlash) WB->muzzleFlash->setActive(true);

    if (!FollowCam || !Bullet) co_return;
    Transform* mount =
        BulletRef && BulletRef->cameraMount ? &BulletRef->cameraMount->transform() : &Bullet->transform();
    FollowCam->transform().setParent(nullptr);
    FollowCam->transform().setParent(mount);
    // From here the rig's animation moves the camera about the projectile and calls CamGoFaster.
    if (auto* anim = FollowCam->getComponent<Animator>()) anim->setEnabled(true);
}

void FollowBulletCam::CloseEnoughToEnemy(Transform* Obj, bool withEnemy) {
    CloseEnoughToEnemy(Ref<SceneObject>(Obj ? &Obj->object() : nullptr), withEnemy);
}

void FollowBulletCam::CloseEnoughToEnemy(Ref<SceneObject> Obj, bool withEnemy) {
    if (!withEnemy) return;
    following = false;
    if (Obj && findTarget(*Obj)) {
        // A target: the camera lets the projectile go and circles the point it will strike.
        if (FollowCam) {
            FollowCam->transform().setParent(nullptr);
            if (auto* anim = FollowCam->getComponent<Animator>()) anim->setEnabled(false);
            if (auto* orbit = FollowCam->getComponent<RotateCameraAround>()) {
                orbit->setEnabled(true);
                orbit->lookPos = HP;
                orbit->usePos = true;
            }
        }
    } else if (FollowCam) {
        // A creature: the camera stays on the projectile and the rig holds still.
        if (auto* anim = FollowCam->getComponent<Animator>()) anim->setTrigger("Still");
    }
    runtime().time().setTimeScale(kCloseViewScale);
}

void FollowBulletCam::EndFollowCam(Transform* Obj, bool withEnemy) {
    EndFollowCam(Ref<SceneObject>(Obj ? &Obj->object() : nullptr), withEnemy);
}

void FollowBulletCam::EndFollowCam(Ref<SceneObject> Obj, bool withEnemy) {
    // A report that comes after the sequence was given up belongs to no sequence.
    if (!inAction_) return;
    reported_ = true;
    silenceBullet();
    if (FollowCam && FollowCam->transform().parent()) {
        following = false;
        FollowCam->transform().setParent(nullptr);
        if (auto* anim = FollowCam->getComponent<Animator>()) anim->setEnabled(false);
        if (withEnemy && Obj) {
            auto* orbit = FollowCam->getComponent<RotateCameraAround>();
            CreatureAI* ai = Obj->getComponent<CreatureAI>();
            if (!ai && Obj->parent()) ai = Obj->parent()->getComponentInParent<CreatureAI>();
            if (ai) {
                // The camera watches the creature take the hit from the creature's look point.
                SceneObject* look = ai->lookPoint ? ai->lookPoint.get() : &ai->gameObject();
                FollowCam->transform().setPosition(look->transform().position());
                if (orbit) {
                    orbit->setEnabled(true);
                    orbit->ObjectLookAt = Obj;
                }
                runtime().time().setTimeScale(kCloseViewScale);
            } else if (findTarget(*Obj)) {
                if (orbit) {
                    orbit->setEnabled(true);
                    orbit->lookPos = HP;
                    orbit->usePos = true;
                }
                runtime().time().setTimeScale(kCloseViewScale);
            }
        }
    }
    startSequence(EndAction(withEnemy));
}

Sequence FollowBulletCam::EndAction(bool withEnemy) {
    goBullet = false;
    // Game time: at the impact view's slow motion the hit is watched for several real seconds.
    co_await wait(withEnemy ? 0.7 : 0.1);
    restore();
}

void FollowBulletCam::restore() {
    if (FollowCam) FollowCam->setActive(false);
    runtime().time().setTimeScale(1.0f);
    audioOutput(runtime()).setWorldPitch(1.0f);
    silenceBullet();
    if (PlayerController* p = player()) p->bulletInAction = false;
    if (FollowCam) {
        FollowCam->transform().setParent(nullptr);
        FollowCam->transform().setParent(&transform());
    }
    showGameButtons(runtime(), true);
    if (FollowCam) {
        FollowCam->transform().setLocalPosition(CamPos);
        FollowCam->transform().setLocalEulerAngles(CamRot);
    }
    if (SceneObject* eye = mainCameraObject(WB.get())) eye->setActive(true);
    // A creature held still for a shot that did not kill it walks on.
    if (CreatureAI* ai = stoppedAI_.get(); ai && ai->mode() != CreatureAI::Mode::Dead)
        ai->setSpeed(-1.0f, false);
    stoppedAI_.reset();
    inAction_ = false;
}

}  // namespace ws
