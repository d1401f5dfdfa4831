// When the finishing shot becomes a cinematic, and how the cinematic's bullet strikes.
#include "kit/BulletCamRules.h"

#include <glm/glm.hpp>

#include "engine/Animation.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "kit/BodyPartDamage.h"
#include "kit/CreatureAI.h"
#include "kit/CreatureDamage.h"
#include "kit/GameLink.h"
#include "kit/Hits.h"
#include "kit/KitWorld.h"
#include "kit/PlayerController.h"
#include "kit/Projectile.h"
#include "kit/Weapon.h"

namespace ws {

// Turns the mission's finishing shot into a cinematic and settles what the cinematic's bullet does
// on impact. startsBulletCam weighs a ray hit before any damage is dealt: it predicts from the
// remaining hit points whether a creature would die, asks isLastKill whether that kill completes
// the mission, and starts the weapon's camera. Later strikeAsGunBullet deals the damage and
// reports the strike through EndFollowCam. The last-kill test is an exact match, so 4 counted of 5
// required passes, while 5 of 5, or no mission at all, does not.
bool isLastKill(Runtime& runtime) {
    MissionLink* mission = MissionLink::current(runtime);
    return mission && mission->killsCounted() + 1 == mission->killsRequired();
}

namespace {

// A creature that the cinematic may follow: alive in mind and not an innocent.
bool huntable(const CreatureAI* ai) {
    // CreatureAI::die() disables the mind, so a corpse still lying in the scene fails here and
    // cannot start another cinematic.
    return ai && ai->enabled() && ai->faction != 1;
}

}  // namespace

bool startsBulletCam(Weapon& weapon, const RaycastHit& hit) {
    PlayerController* player = weapon.player();
    BulletCamera* camera = weapon.bulletCamera();
    if (!hit.object || !hit.transform || !player || !camera) return false;
    SceneObject& struck = *hit.object;
    const float damage = weapon.shotDamage;
    const float distance = glm::distance(weapon.aimOrigin(), hit.transform->position());

    if (struck.layer() == kCreatureLayer) {
        if (auto* body = struck.getComponent<CreatureDamage>()) {
            // The hit points are compared, not lowered: with 80 left, 100 damage and a distance of
            // 75, 80 - 100 is below 0 and 75 exceeds 60, so the camera starts. At exactly 60 it
            // does not.
            if (huntable(body->creatureAI()) && !player->bulletInAction && isLastKill(weapon.runtime()) &&
                body->hitPoints - damage <= 0.0f && distance > kBulletCamBodyDistance) {
                camera->StartBulletCam(damage, hit.transform, glm::vec3(0.0f));
                return true;
            }
        }
        if (auto* part = struck.getComponent<BodyPartDamage>()) {
            CreatureDamage* body = part->creature();
            // The multiplier enters this forecast only: 100 hit points against 40 damage on a part
            // worth 3 gives 100 - 120, a kill, yet the camera is handed the plain 40.
            if (body && huntable(part->creatureAI()) && !player->bulletInAction &&
                isLastKill(weapon.runtime()) && body->hitPoints - damage * part->damageMultiplier <= 0.0f &&
                distance > kBulletCamPartDistance) {
                camera->StartBulletCam(damage, hit.transform, glm::vec3(0.0f));
                return true;
            }
        }
        return false;
    }

    if (struck.layer() == kDefaultLayer) {
        ShootableTarget* target = findTarget(struck);
        if (target && !player->bulletInAction && isLastKill(weapon.runtime()) && !target->isHuman() &&
            distance > kBulletCamPartDistance) {
            // The target must hold still in its pose while the bullet flies to it.
            Rigidbody* body = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
            if (!body) body = struck.getComponentInParent<Rigidbody>();
            if (body) body->setKinematic(true);
            camera->setTooCloseDistance(kTargetCloseDistance);
            camera->StartBulletCam(damage, hit.transform, hit.point);
            return true;
        }
    }
    return false;
}

void strikeAsGunBullet(Projectile& bullet, const RaycastHit& hit) {
    SceneObject& struck = *hit.object;
    const float damage = bullet.damage + bullet.addedDamage;
    const glm::vec3 direction = bullet.transform().forward();
    BulletCamera* camera = bullet.bulletCamera();
    auto report = [&](bool withEnemy) {
        if (camera) camera->EndFollowCam(hit.transform, withEnemy);
    };

    if (struck.layer() == kCreatureLayer) {
        auto* part = struck.getComponent<BodyPartDamage>();
        auto* body = part ? nullptr : struck.getComponentInParent<CreatureDamage>();
        const CreatureAI* ai = part ? part->creatureAI() : body ? body->creatureAI() : nullptr;
        if (!ai || !ai->enabled()) return;
        // The mind is checked before this call because a killing hit disables it; checked
        // afterwards, the kill itself would go unreported.
        deliverPlayerHit(struck, damage, direction);
        report(true);
        return;
    }
    if (struck.layer() == kDefaultLayer) {
        if (ShootableTarget* target = findTarget(struck)) {
            const Animator* anim = target->targetAnimator();
            // A target without an animator counts as frozen and can be damaged; one still
            // animating takes nothing and is reported as no enemy.
            const bool frozen = !anim || !anim->enabled();
            if (!frozen) {
                report(false);
                return;
            }
            target->ApplyDamage(damage);
            if (!target->isHuman()) report(true);
            return;
        }
    }
    if (struck.layer() == kDefaultLayer || struck.layer() == kPropLayer) {
        pushBody(struck, damage, direction);
        report(false);
    }
}

}  // namespace ws
