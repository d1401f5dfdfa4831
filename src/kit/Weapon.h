// A gun or a bow: fires rays from the main camera (a spread of pellets for a shotgun) or looses
// projectiles from the pool, reloads its magazine step by step, and hands every ray hit first to
// the bullet camera's rule, then to the struck creature, body part or target.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace ws {

class AudioClip;
class BulletCamera;
class Camera;
class ObjectPool;
class PlayerController;
struct RaycastHit;

class Weapon : public Behaviour {
public:
    int damage = 10;  // per ray; a shotgun deals it with each pellet
    float range = 300.0f;
    int magazineSize = 10;
    int roundsLeft = 10;       // in the magazine
    int roundsPerReload = 10;  // loaded by one reload step: a shotgun loads shell by shell
    int spareRounds = -1;      // rounds to reload from; -1: as many as needed
    bool isShotgun = false;
    int pellets = 8;               // rays of one shotgun shot
    float spreadAngle = 3.0f;      // degrees off the aim a pellet may stray
    bool isSniper = false;         // aiming shows the scope overlay
    float minZoomFov = 20.0f;      // the scope's field of view
    float maxZoomFov = 45.0f;      // the field of view of an aimed weapon without a scope
    Ref<Camera> mainCamera;        // shots start here; the player's camera when left empty
    Ref<SceneObject> muzzleFlash;  // its renderer flashes with each shot
    float shotDamage = 0.0f;       // the damage of the shot being fired
    float fireInterval = 0.25f;    // seconds of game time between shots
    float reloadTime = 1.0f;       // seconds of game time per reload step
    bool droppable = false;        // the weapon set may drop it
    float gunshotRange = 120.0f;   // creatures this close hear each shot
    // With a pool set, the weapon looses entry projectileEntry of it instead of casting rays.
    Ref<ObjectPool> projectilePool;
    int projectileEntry = 0;
    // Played on the weapon's audio source as each reload step begins; the shot is its clip.
    std::shared_ptr<AudioClip> reloadSound;

    void onWake() override;
    void onDisable() override;

    // Fires once if a round is loaded and the rate of fire allows; a shot interrupts a reload.
    bool fire();
    // The same, whatever the rate of fire (scripts, tools).
    bool fireNow();
    // Starts reloading unless full, already reloading or out of spare rounds.
    bool reload();
    bool reloading() const { return reloading_; }
    // Rounds handed back (an arrow picked up): to the spares, or straight into the magazine when the
    // spares are unlimited.
    void addRounds(int rounds);

    // One ray hit of the current shot: the bullet camera's rule may take it; else it is dealt.
    // Returns true when the bullet camera took it.
    bool handleHit(const RaycastHit& hit);

    PlayerController* player();
    BulletCamera* bulletCamera() const;
    glm::vec3 aimOrigin() const;

private:
    bool shoot(bool ignoreRate);
    void castRays();
    void loose();
    void flash();
    void alertCreatures();
    Sequence reloadSteps();

    bool reloading_ = false;
    double nextShotAt_ = 0.0;
    Ref<PlayerController> player_;
};

}  // namespace ws
