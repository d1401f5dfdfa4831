// The bullet camera's two rules as the kit applies them: which ray hit of the player's shot becomes
// the slowed-down cinematic instead of an ordinary hit, and what the cinematic's projectile does
// and reports when it strikes.
#pragma once

namespace ws {

class Projectile;
class Runtime;
class Weapon;
struct RaycastHit;

// The mission's next counted kill completes it.
bool isLastKill(Runtime& runtime);

// Distances beyond which a finishing shot becomes a cinematic: to a creature's own body, and to a
// body part or a target. Measured from the weapon's camera to the struck object's position.
inline constexpr float kBulletCamBodyDistance = 60.0f;
inline constexpr float kBulletCamPartDistance = 20.0f;
// The close view starts this far from a target.
inline constexpr float kTargetCloseDistance = 5.0f;

// Applies the trigger rule to one ray hit: when it applies, the weapon's bullet camera starts and
// the hit deals no damage of its own. Returns whether it started.
bool startsBulletCam(Weapon& weapon, const RaycastHit& hit);

// The gun bullet's strike: a live creature or a frozen target takes its damage and the bullet
// camera hears that it met an enemy; other things on the shot layers are reported as no enemy; a
// human target takes the damage unreported, and dead or switched-off creatures are ignored.
void strikeAsGunBullet(Projectile& bullet, const RaycastHit& hit);

}  // namespace ws
