// Firing, reloading and hit handling of a weapon.
#include "kit/Weapon.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "kit/BulletCamRules.h"
#include "kit/CreatureAI.h"
#include "kit/GameLink.h"
#include "kit/Hits.h"
#include "kit/KitWorld.h"
#include "kit/ObjectPool.h"
#include "kit/PlayerController.h"
#include "kit/Projectile.h"

namespace ws {

// Both firing entries share one path: shoot checks that a shot is allowed, spends a round and
// fixes shotDamage, then either casts rays from the camera or takes a projectile from the pool,
// and asks for a reload once the magazine is empty. Ray hits go on to handleHit, while a
// projectile carries the damage itself. The flag reloading_ is shared by shooting, reloading and
// disabling, so code that stops the reload sequence must clear it too.
void Weapon::onWake() {
    if (!mainCamera)
        if (PlayerController* p = player()) mainCamera = p->mainCamera;
}

void Weapon::onDisable() {
    // Deactivating the weapon ends its reload sequence; a switch back starts afresh.
    stopAllSequences();
    // A stopped sequence never reaches its own last line, so the flag is cleared here. Left true,
    // reload would refuse, and with an empty magazine no shot could clear it.
    reloading_ = false;
}

PlayerController* Weapon::player() {
    // The player is looked up on first use and kept; a lookup that finds none is repeated at the
    // next call.
    if (!player_) player_ = getComponentInParent<PlayerController>();
    return player_.get();
}

BulletCamera* Weapon::bulletCamera() const {
    return getComponent<BulletCamera>();
}

glm::vec3 Weapon::aimOrigin() const {
    return mainCamera ? mainCamera->transform().position() : transform().position();
}

bool Weapon::fire() {
    return shoot(false);
}
bool Weapon::fireNow() {
    return shoot(true);
}

bool Weapon::shoot(bool ignoreRate) {
    if (!isActiveAndEnabled() || roundsLeft <= 0) return false;
    const double now = gameTime(*this).time();
    if (!ignoreRate && now < nextShotAt_) return false;
    // Steps already finished keep their rounds, since each step adds its load to roundsLeft at its
    // end; only the step being waited for is lost.
    if (reloading_) {
        stopAllSequences();
        reloading_ = false;
    }
    // Set for fireNow as well, so a normal shot after it waits the full interval: with 0.25, a
    // shot at 10.0 allows the next at 10.25.
    nextShotAt_ = now + fireInterval;
    --roundsLeft;
    // Must be set before the rays or the projectile go out, because handleHit and loose read the
    // damage from here.
    shotDamage = static_cast<float>(damage);
    if (auto* sound = getComponent<AudioSource>(); sound && sound->clip) sound->playOneShot(sound->clip);
    if (auto* anim = getComponent<Animator>()) anim->setTrigger("Fire");
    flash();
    alertCreatures();
    if (projectilePool)
        loose();
    else
        castRays();
    if (roundsLeft == 0) reload();
    return true;
}

void Weapon::castRays() {
    const Transform& eye = mainCamera ? mainCamera->transform() : transform();
    const glm::vec3 origin = eye.position();
    const glm::vec3 ahead = eye.forward(), right = eye.right(), up = eye.up();
    const SceneObject* shooter = player() ? &player()->gameObject() : nullptr;
    // A shotgun with pellets at 0 or below still fires one ray.
    const int rays = isShotgun ? std::max(1, pellets) : 1;
    Random& random = runtime().random();
    // Creatures moved since the last physics step: the shot must see them where they stand.
    if (Physics* physics = physicsOf(runtime())) physics->syncTransforms();
    for (int i = 0; i < rays; ++i) {
        glm::vec3 direction = ahead;
        if (isShotgun && spreadAngle > 0.0f) {
            // The tangent turns the angle into a sideways offset per unit ahead: at 3 degrees it
            // is about 0.052, so the pellet lands some 5.2 units off at a distance of 100. The
            // angle is drawn evenly, which crowds pellets towards the centre.
            const float off = std::tan(glm::radians(random.range(0.0f, spreadAngle)));
            const float around = random.range(0.0f, 6.2831853f);
            direction = glm::normalize(ahead + (right * std::cos(around) + up * std::sin(around)) * off);
        }
        auto hit = castShot(runtime(), origin, direction, range, shooter);
        // Once the bullet camera carries the shot, its projectile delivers the damage: the other
        // pellets must not kill the creature before it arrives.
        if (hit && handleHit(*hit)) break;
    }
}

bool Weapon::handleHit(const RaycastHit& hit) {
    if (!hit.object) return false;
    // Asked before any damage is dealt: a hit the bullet camera takes must not also hurt the
    // target here.
    if (startsBulletCam(*this, hit)) return true;
    // Not normalized: its length is the distance from the aim origin to the hit.
    const glm::vec3 direction = hit.point - aimOrigin();
    deliverPlayerHit(*hit.object, shotDamage, direction);
    return false;
}

void Weapon::loose() {
    const Transform& eye = mainCamera ? mainCamera->transform() : transform();
    const glm::vec3 from =
        muzzleFlash ? muzzleFlash->transform().position() : eye.position() + eye.forward() * 0.5f;
    SceneObject* o = projectilePool->take(projectileEntry, from, eye.rotation());
    Projectile* p = o ? o->getComponent<Projectile>() : nullptr;
    if (!p) return;
    p->damage = shotDamage;
    // Put back to its base so that a value left by an earlier flight of a reused projectile does
    // not carry over. The fields are filled before initForFlight starts the flight.
    p->addedDamage = p->baseAddedDamage;
    p->player = player();
    p->initForFlight();
}

void Weapon::flash() {
    if (!muzzleFlash) return;
    Renderer* r = muzzleFlash->getComponent<Renderer>();
    if (!r) return;
    r->setEnabled(true);
    constexpr double kFlashSeconds = 0.05;
    // The callback runs later, when the renderer may be gone; a Ref can be tested for that, a
    // plain pointer could not.
    Ref<Renderer> shown = r;
    invoke(kFlashSeconds, [shown] {
        if (shown) shown->setEnabled(false);
    });
}

void Weapon::alertCreatures() {
    const glm::vec3 from = aimOrigin();
    for (CreatureAI* ai : scene().findObjectsOfType<CreatureAI>())
        if (glm::distance(ai->transform().position(), from) <= gunshotRange) ai->hearGunshot(from);
}

bool Weapon::reload() {
    // Only a spare count of exactly 0 refuses, so -1 passes as unlimited.
    if (reloading_ || roundsLeft >= magazineSize || spareRounds == 0 || !isActiveAndEnabled()) return false;
    return startSequence(reloadSteps());
}

Sequence Weapon::reloadSteps() {
    reloading_ = true;
    while (roundsLeft < magazineSize && spareRounds != 0) {
        if (auto* sound = getComponent<AudioSource>(); sound && reloadSound && sound->isActiveAndEnabled())
            sound->playOneShot(reloadSound);
        co_await wait(reloadTime);
        // A step size of 0 or less means a full magazine; the load is then cut to the free space
        // and to the spares. With a magazine of 10, 7 rounds in it, a step of 10 and 2 spares, the
        // load goes 10, 3, 2: the magazine ends at 9, the spares at 0, and the loop stops.
        int load = roundsPerReload > 0 ? roundsPerReload : magazineSize;
        load = std::min(load, magazineSize - roundsLeft);
        if (spareRounds > 0) load = std::min(load, spareRounds);
        roundsLeft += load;
        if (spareRounds > 0) spareRounds -= load;
        if (auto* anim = getComponent<Animator>()) anim->setTrigger("Reload");
    }
    reloading_ = false;
}

// With unlimited spares the magazine's size caps the gain: 9 of 10 plus 3 gives 10, and the other
// two are lost.
void Weapon::addRounds(int rounds) {
    if (rounds <= 0) return;
    if (spareRounds >= 0)
        spareRounds += rounds;
    else
        roundsLeft = std::min(magazineSize, roundsLeft + rounds);
}

}  // namespace ws
