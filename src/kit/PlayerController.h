// The player: walks, looks, jumps, aims and fires from the keys and the pointer (docs/controls.md),
// through a character controller. Holds the player's hit points; when they run out the mission's
// death sequence starts, once, on the player's own object. Aiming a sniper weapon shows the scope
// overlay and zooms the scope.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace ws {

class AudioClip;
class Camera;
class CharacterController;
class Image;
class Weapon;
class WeaponSet;

class PlayerController : public Behaviour {
public:
    float maxHitPoints = 100.0f;
    float hitPoints = 100.0f;
    // Set by the game for its cinematic shots and the death slow-down: no weapon switching, no
    // bullet-camera shots, and the player's hands are off the controls.
    bool bulletInAction = false;
    // Shown while a sniper weapon is aimed.
    Ref<Image> scopeOverlay;
    // The aim mark in the middle of the view, hidden while the scope shows its own.
    Ref<Image> crosshair;
    // The player's eyes; the first camera among the player's children when left empty.
    Ref<Camera> mainCamera;
    // The player's weapons; found beside the player when left empty.
    Ref<WeaponSet> weaponSet;

    float walkSpeed = 4.0f;  // units per second
    float jumpSpeed = 5.0f;  // upward speed at take-off
    float gravity = 20.0f;   // units per second squared, pulling the player down
    float lookSpeed = 2.0f;  // degrees per unit of pointer motion, unzoomed
    float maxPitch = 80.0f;  // how far up or down the player can look
    // Played on the player's own audio source each strideLength metres walked on the ground.
    std::shared_ptr<AudioClip> footstepSound;
    float strideLength = 1.8f;

    void onWake() override;
    void onStart() override;
    void onUpdate() override;

    // Gives back hit points, up to the maximum; a dead player healed above 0 lives again.
    void heal(int amount);
    // The player is struck; at 0 hit points the player dies.
    void takeDamage(float amount);
    bool isDead() const { return dead_; }

    Weapon* currentWeapon() const;
    bool aiming() const { return aiming_; }
    // Raises or lowers the current weapon to the eye, as the aim button does.
    void setAiming(bool aim);
    // Degrees the view turns per unit of look as things stand: the look speed, the player's
    // sensitivity and the zoom.
    float lookScale() const;
    // Turns the player and the camera so that the camera looks at the point.
    void aimAt(glm::vec3 point);

private:
    void walk(float dt);
    void step(float metres);  // a footstep each stride on the ground
    void look();
    float unzoomedFov() const;
    void useWeapon();
    void showScope(bool show);
    void applyFieldOfView();
    void applyPitch();

    bool dead_ = false;
    bool aiming_ = false;
    bool scopeShown_ = false;
    bool aimLetGo_ = false;  // Aim was let go while the controls rested
    float pitch_ = 0.0f;
    float verticalSpeed_ = 0.0f;
    float normalFov_ = 60.0f;
    float strode_ = 0.0f;  // metres walked since the last footstep
    Ref<CharacterController> controller_;
};

}  // namespace ws
