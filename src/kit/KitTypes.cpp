// Registration of the kit's components: one short table per class.
#include "kit/KitTypes.h"

#include "engine/Animation.h"
#include "engine/Content.h"
#include "engine/Registry.h"
#include "engine/Render.h"
#include "engine/Ui.h"
#include "kit/AmmoPickup.h"
#include "kit/BodyPartDamage.h"
#include "kit/CreatureAI.h"
#include "kit/CreatureDamage.h"
#include "kit/ObjectPool.h"
#include "kit/PlayerController.h"
#include "kit/Projectile.h"
#include "kit/Weapon.h"
#include "kit/WeaponSet.h"

namespace ws {

namespace {

void registerPlayer(Registry& r) {
    r.component<PlayerController>("PlayerController")
        .field("maxHitPoints", &PlayerController::maxHitPoints)
        .field("hitPoints", &PlayerController::hitPoints)
        .field("bulletInAction", &PlayerController::bulletInAction)
        .field("scopeOverlay", &PlayerController::scopeOverlay)
        .field("mainCamera", &PlayerController::mainCamera)
        .field("weaponSet", &PlayerController::weaponSet)
        .field("walkSpeed", &PlayerController::walkSpeed)
        .field("jumpSpeed", &PlayerController::jumpSpeed)
        .field("gravity", &PlayerController::gravity)
        .field("lookSpeed", &PlayerController::lookSpeed)
        .field("maxPitch", &PlayerController::maxPitch)
        .op("heal", &PlayerController::heal)
        .op("takeDamage", &PlayerController::takeDamage)
        .op("setAiming", &PlayerController::setAiming);

    r.component<WeaponSet>("WeaponSet")
        .field("weapons", &WeaponSet::weapons)
        .field("firstSlot", &WeaponSet::firstSlot)
        .field("currentSlot", &WeaponSet::currentSlot)
        .field("dropOnDeath", &WeaponSet::dropOnDeath)
        .field("player", &WeaponSet::player)
        .op("switchTo", &WeaponSet::switchTo)
        .op("dropWeapon", &WeaponSet::dropWeapon);
}

void registerWeapons(Registry& r) {
    r.component<Weapon>("Weapon")
        .field("damage", &Weapon::damage)
        .field("range", &Weapon::range)
        .field("magazineSize", &Weapon::magazineSize)
        .field("roundsLeft", &Weapon::roundsLeft)
        .field("roundsPerReload", &Weapon::roundsPerReload)
        .field("spareRounds", &Weapon::spareRounds)
        .field("isShotgun", &Weapon::isShotgun)
        .field("pellets", &Weapon::pellets)
        .field("spreadAngle", &Weapon::spreadAngle)
        .field("isSniper", &Weapon::isSniper)
        .field("minZoomFov", &Weapon::minZoomFov)
        .field("maxZoomFov", &Weapon::maxZoomFov)
        .field("mainCamera", &Weapon::mainCamera)
        .field("muzzleFlash", &Weapon::muzzleFlash)
        .field("shotDamage", &Weapon::shotDamage)
        .field("fireInterval", &Weapon::fireInterval)
        .field("reloadTime", &Weapon::reloadTime)
        .field("droppable", &Weapon::droppable)
        .field("gunshotRange", &Weapon::gunshotRange)
        .field("projectilePool", &Weapon::projectilePool)
        .field("projectileEntry", &Weapon::projectileEntry)
        .op("fire", &Weapon::fire)
        .op("fireNow", &Weapon::fireNow)
        .op("reload", &Weapon::reload)
        .op("addRounds", &Weapon::addRounds);

    r.component<Projectile>("Projectile")
        .field("cameraMount", &Projectile::cameraMount)
        .field("damage", &Projectile::damage)
        .field("baseAddedDamage", &Projectile::baseAddedDamage)
        .field("addedDamage", &Projectile::addedDamage)
        .field("isGunBullet", &Projectile::isGunBullet)
        .field("speed", &Projectile::speed)
        .field("useGravity", &Projectile::useGravity)
        .field("lifetime", &Projectile::lifetime)
        .field("restTime", &Projectile::restTime)
        .field("player", &Projectile::player)
        .op("initForFlight", &Projectile::initForFlight);

    r.component<ObjectPool>("ObjectPool")
        .field("entries", &ObjectPool::entries)
        .field("preload", &ObjectPool::preload);

    r.component<AmmoPickup>("AmmoPickup")
        .field("weapon", &AmmoPickup::weapon)
        .field("rounds", &AmmoPickup::rounds)
        .op("collect", &AmmoPickup::collect);
}

void registerCreatures(Registry& r) {
    r.enumeration<Location>(
        "Location",
        {{"Head", 0}, {"Body", 1}, {"Neck", 2}, {"Tail", 3}, {"Brain", 4}, {"Lungs", 5}, {"Heart", 6}});

    r.component<CreatureAI>("CreatureAI")
        .field("faction", &CreatureAI::faction)
        .field("huntPlayer", &CreatureAI::huntPlayer)
        .field("walkOnPatrol", &CreatureAI::walkOnPatrol)
        .field("standWatch", &CreatureAI::standWatch)
        .field("waypointGroup", &CreatureAI::waypointGroup)
        .field("lookPoint", &CreatureAI::lookPoint)
        .field("animator", &CreatureAI::animator)
        .field("deathState", &CreatureAI::deathState)
        .field("walkSpeed", &CreatureAI::walkSpeed)
        .field("runSpeed", &CreatureAI::runSpeed)
        .field("turnSpeed", &CreatureAI::turnSpeed)
        .field("waypointRadius", &CreatureAI::waypointRadius)
        .field("attackRange", &CreatureAI::attackRange)
        .field("attackDamage", &CreatureAI::attackDamage)
        .field("attackInterval", &CreatureAI::attackInterval)
        .field("hearingRange", &CreatureAI::hearingRange)
        .field("fleeTime", &CreatureAI::fleeTime)
        .field("followTerrain", &CreatureAI::followTerrain)
        .op("setSpeed", &CreatureAI::setSpeed);

    r.component<CreatureDamage>("CreatureDamage")
        .field("hitPoints", &CreatureDamage::hitPoints)
        .field("ai", &CreatureDamage::ai)
        .op("takeDamage", &CreatureDamage::takeDamage);

    r.component<BodyPartDamage>("BodyPartDamage")
        .field("location", &BodyPartDamage::location)
        .field("damageMultiplier", &BodyPartDamage::damageMultiplier)
        .field("ai", &BodyPartDamage::ai)
        .op("takeHit", &BodyPartDamage::takeHit);
}

}  // namespace

void registerKitTypes(Registry& registry) {
    registerPlayer(registry);
    registerWeapons(registry);
    registerCreatures(registry);
}

}  // namespace ws
