// Registration of the kit's components: one short table per class.
#include "kit/KitTypes.h"

#include "engine/Animation.h"
#include "engine/Audio.h"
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

// Describes the kit's components to a Registry, pairing a string name with a pointer to each
// listed member and, for fields, a line of description. registerKitTypes is the way in and runs
// the three helpers, for the player, the weapons and the creatures, on the same registry. The
// names are plain strings that the compiler does not tie to the members: renaming a member in C++
// breaks the build here, while a changed string compiles and alters the registered name. Methods
// that are not listed, such as CreatureAI::hearGunshot, stay callable from C++ alone as far as
// these tables go.
void registerPlayer(Registry& r) {
    // bulletInAction is more than a display value: startsBulletCam returns false while it is set,
    // so holding it true keeps every further shot an ordinary hit.
    r.component<PlayerController>("PlayerController")
        .field("maxHitPoints", &PlayerController::maxHitPoints, "the player's full health")
        .field("hitPoints", &PlayerController::hitPoints, "the player's health now")
        .field("bulletInAction", &PlayerController::bulletInAction, "whether a bullet-camera shot is flying")
        .field("scopeOverlay", &PlayerController::scopeOverlay, "the scope's picture shown while zoomed")
        .field("crosshair", &PlayerController::crosshair, "the aim mark, hidden while the scope shows")
        .field("mainCamera", &PlayerController::mainCamera, "the player's camera")
        .field("weaponSet", &PlayerController::weaponSet, "the player's weapons")
        .field("walkSpeed", &PlayerController::walkSpeed, "walking speed in units a second")
        .field("jumpSpeed", &PlayerController::jumpSpeed, "upward speed at take-off")
        .field("gravity", &PlayerController::gravity, "units a second squared pulling the player down")
        .field("lookSpeed", &PlayerController::lookSpeed, "degrees of turn per unit of pointer motion")
        .field("maxPitch", &PlayerController::maxPitch, "how far up or down the player can look, in degrees")
        .field("footstepSound", &PlayerController::footstepSound,
               "played on the player's audio source at each stride on the ground")
        .field("strideLength", &PlayerController::strideLength, "metres walked between two footsteps")
        .op("heal", &PlayerController::heal)
        .op("takeDamage", &PlayerController::takeDamage)
        .op("setAiming", &PlayerController::setAiming);

    // Slots are positions in weapons, and because slot 0 stands for empty hands, the first real
    // weapon belongs in slot 1. firstSlot and currentSlot are separate fields, so the starting
    // choice is not lost when the slot in hand changes.
    r.component<WeaponSet>("WeaponSet")
        .field("weapons", &WeaponSet::weapons, "the weapons by slot; slot 0 is empty hands")
        .field("firstSlot", &WeaponSet::firstSlot, "the slot in hand when the scene starts")
        .field("currentSlot", &WeaponSet::currentSlot, "the slot in hand now")
        .field("dropOnDeath", &WeaponSet::dropOnDeath,
               "whether the weapon in hand drops when the player dies")
        .field("player", &WeaponSet::player, "the player who carries the weapons")
        .op("switchTo", &WeaponSet::switchTo)
        .op("dropWeapon", &WeaponSet::dropWeapon);
}

// The four tables belong together: a Weapon names the pool and the entry its projectiles come
// from, ObjectPool holds those entries, Projectile is what flies, and AmmoPickup points back at
// the weapon object that it supplies.
void registerWeapons(Registry& r) {
    // damage and shotDamage are distinct: the bullet camera's trigger rule reads shotDamage, the
    // value of the shot under way, so changing damage alone does not alter a decision already
    // being made. In spareRounds, -1 is a marker for an unlimited supply and not a count, so
    // arithmetic on it must treat it apart. The two zoom fields are the views of two kinds of
    // weapon, with and without a scope, and not the ends of one range.
    r.component<Weapon>("Weapon")
        .field("damage", &Weapon::damage, "damage per ray; a shotgun deals it with each pellet")
        .field("range", &Weapon::range, "how far a shot reaches, in metres")
        .field("magazineSize", &Weapon::magazineSize, "rounds a full magazine holds")
        .field("roundsLeft", &Weapon::roundsLeft, "rounds in the magazine")
        .field("roundsPerReload", &Weapon::roundsPerReload,
               "rounds loaded by one reload step: a shotgun loads shell by shell")
        .field("spareRounds", &Weapon::spareRounds, "rounds to reload from; -1: as many as needed")
        .field("isShotgun", &Weapon::isShotgun, "whether a shot fires a spread of pellets")
        .field("pellets", &Weapon::pellets, "rays of one shotgun shot")
        .field("spreadAngle", &Weapon::spreadAngle, "degrees off the aim a pellet may stray")
        .field("isSniper", &Weapon::isSniper, "aiming shows the scope overlay")
        .field("minZoomFov", &Weapon::minZoomFov, "the scope's field of view")
        .field("maxZoomFov", &Weapon::maxZoomFov, "the field of view of an aimed weapon without a scope")
        .field("mainCamera", &Weapon::mainCamera, "shots start here; the player's camera when left empty")
        .field("muzzleFlash", &Weapon::muzzleFlash, "its renderer flashes with each shot")
        .field("shotDamage", &Weapon::shotDamage, "the damage of the shot being fired")
        .field("fireInterval", &Weapon::fireInterval, "seconds of game time between shots")
        .field("reloadTime", &Weapon::reloadTime, "seconds of game time per reload step")
        .field("droppable", &Weapon::droppable, "the weapon set may drop it")
        .field("gunshotRange", &Weapon::gunshotRange, "creatures this close hear each shot")
        .field("projectilePool", &Weapon::projectilePool, "the pool the gun's projectiles come from")
        .field("projectileEntry", &Weapon::projectileEntry, "the pool's entry the gun fires")
        .field("reloadSound", &Weapon::reloadSound, "played on the gun's audio source at each reload step")
        .op("fire", &Weapon::fire)
        .op("fireNow", &Weapon::fireNow)
        .op("reload", &Weapon::reload)
        .op("addRounds", &Weapon::addRounds);

    // A gun bullet's strike adds damage and addedDamage, so 50 and 20 deliver 70; baseAddedDamage
    // takes no part in that sum. The speed, gravity and lifetime fields are described for a free
    // flight only.
    r.component<Projectile>("Projectile")
        .field("cameraMount", &Projectile::cameraMount, "where the bullet camera rides on the projectile")
        .field("damage", &Projectile::damage, "damage of a hit")
        .field("baseAddedDamage", &Projectile::baseAddedDamage,
               "damage added to each hit before the gun's level")
        .field("addedDamage", &Projectile::addedDamage, "damage added to each hit now")
        .field("isGunBullet", &Projectile::isGunBullet,
               "whether it is a gun's bullet (which may carry the bullet camera)")
        .field("speed", &Projectile::speed, "launch speed of a free flight, units a second")
        .field("useGravity", &Projectile::useGravity, "a free flight falls")
        .field("lifetime", &Projectile::lifetime, "seconds a free flight lasts before it goes back unstruck")
        .field("restTime", &Projectile::restTime, "seconds it rests where it struck before going back")
        .field("player", &Projectile::player, "the player who fired it")
        .op("initForFlight", &Projectile::initForFlight);

    r.component<ObjectPool>("ObjectPool")
        .field("entries", &ObjectPool::entries, "what the pool holds: a template and how many of it")
        .field("preload", &ObjectPool::preload, "whether the pool makes its objects when the scene loads");

    r.component<AmmoPickup>("AmmoPickup")
        .field("weapon", &AmmoPickup::weapon, "the weapon object that gets the rounds")
        .field("rounds", &AmmoPickup::rounds, "rounds the pick-up gives")
        .op("collect", &AmmoPickup::collect);
}

void registerCreatures(Registry& r) {
    // Each number is written beside its name, so reordering this list changes no value; a new part
    // needs a number of its own.
    r.enumeration<Location>(
        "Location",
        {{"Head", 0}, {"Body", 1}, {"Neck", 2}, {"Tail", 3}, {"Brain", 4}, {"Lungs", 5}, {"Heart", 6}});

    // These fields feed CreatureAI::decide(), which takes the first that applies: stopped,
    // fleeing, hunting a living player, patrolling, then watching or idling. A patrol therefore
    // wins over standWatch, but only if waypointGroup has children. On a gunshot within
    // hearingRange, faction 2 flees for fleeTime seconds and faction 3 charges; faction 1 never
    // starts the bullet camera. turnSpeed is spread over frames: 180 degrees a second at 0.02
    // seconds a frame allows 3.6 degrees. setSpeed(3, false) replaces both walking and running
    // speed, and setSpeed(-1, false) restores them; with true it halts the creature and ignores
    // the number.
    r.component<CreatureAI>("CreatureAI")
        .field("faction", &CreatureAI::faction, "the creature's side: creatures of another side are enemies")
        .field("huntPlayer", &CreatureAI::huntPlayer,
               "whether the creature goes for the player when it notices them")
        .field("walkOnPatrol", &CreatureAI::walkOnPatrol,
               "whether the creature walks its waypoints when idle")
        .field("standWatch", &CreatureAI::standWatch, "whether the creature stays where it is when idle")
        .field("waypointGroup", &CreatureAI::waypointGroup,
               "the object whose children are the patrol waypoints")
        .field(
            "lookPoint", &CreatureAI::lookPoint,
            "where the bullet camera watches the creature from once struck; the creature itself when unset")
        .field("animator", &CreatureAI::animator,
               "the animator that shows the creature walking, running and dying")
        .field("deathState", &CreatureAI::deathState, "the animator state played when the creature dies")
        .field("walkSpeed", &CreatureAI::walkSpeed, "speed on patrol, in units a second")
        .field("runSpeed", &CreatureAI::runSpeed,
               "speed when hunting, charging or fleeing, in units a second")
        .field("turnSpeed", &CreatureAI::turnSpeed, "turning speed in degrees a second")
        .field("waypointRadius", &CreatureAI::waypointRadius, "how near a waypoint counts as reached")
        .field("attackRange", &CreatureAI::attackRange, "how near the creature must be to attack")
        .field("attackDamage", &CreatureAI::attackDamage, "damage of one attack")
        .field("attackInterval", &CreatureAI::attackInterval, "seconds between bites")
        .field("hearingRange", &CreatureAI::hearingRange,
               "how far off a gunshot is heard; further ones go unheard")
        .field("fleeTime", &CreatureAI::fleeTime, "seconds a frightened prey runs")
        .field("followTerrain", &CreatureAI::followTerrain, "keeps its feet on the ground as it moves")
        .op("setSpeed", &CreatureAI::setSpeed);

    // Death is tested only inside takeDamage, so writing 0 to hitPoints kills nothing until the
    // next hit. From 30 hit points a hit of 30 leaves exactly 0 and kills; later hits return
    // before subtracting. An empty ai is looked up on first use and then kept.
    r.component<CreatureDamage>("CreatureDamage")
        .field("hitPoints", &CreatureDamage::hitPoints, "the creature's health; it dies at 0")
        .field("ai", &CreatureDamage::ai, "the creature that takes the damage")
        .field("deathSound", &CreatureDamage::deathSound,
               "the cry played on the creature's audio source as it dies, over its call")
        .op("takeDamage", &CreatureDamage::takeDamage);

    // This component holds no hit points in its table; they belong to the CreatureDamage reached
    // through creature(). In the bullet camera's forecast a multiplier of 2.5 makes a 40 damage
    // shot count as 100. takeHit needs a second argument besides the damage, which
    // deliverPlayerHit passes as true.
    r.component<BodyPartDamage>("BodyPartDamage")
        .field("location", &BodyPartDamage::location,
               "which part this collider is: head, heart, body or legs")
        .field("damageMultiplier", &BodyPartDamage::damageMultiplier,
               "how much a hit here counts, times the weapon's damage")
        .field("ai", &BodyPartDamage::ai, "the creature this body part belongs to")
        .op("takeHit", &BodyPartDamage::takeHit);
}

}  // namespace

// A component is registered only if its table sits in a helper called from here; a new helper left
// out of this list leaves its components unknown to the registry.
void registerKitTypes(Registry& registry) {
    registerPlayer(registry);
    registerWeapons(registry);
    registerCreatures(registry);
}

}  // namespace ws
