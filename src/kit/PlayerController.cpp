// The player's controls and hit points.
#include "kit/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/Audio.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "kit/GameLink.h"
#include "kit/LookSettings.h"
#include "kit/Weapon.h"
#include "kit/WeaponSet.h"

namespace ws {

namespace {

// Degrees in [0, 360) read as a signed angle.
float signedAngle(float degrees) {
    // For example, 350 becomes -10, a slight upward tilt, which fits the range from -maxPitch to
    // maxPitch that look() clamps to.
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

}  // namespace

void PlayerController::onWake() {
    if (!mainCamera) mainCamera = getComponentInChildren<Camera>(true);
    if (!weaponSet) {
        WeaponSet* found = getComponentInChildren<WeaponSet>(true);
        // The player's own children come first; only then is the search widened to everything
        // under the parent, which covers weapons mounted beside the player.
        if (!found && gameObject().parent())
            found = gameObject().parent()->getComponentInChildren<WeaponSet>(true);
        weaponSet = found;
    }
    controller_ = getComponent<CharacterController>();
}

void PlayerController::onStart() {
    if (mainCamera) {
        // Read before any aiming changes the camera; unzoomedFov falls back on it when the
        // settings name no view of their own.
        normalFov_ = mainCamera->fieldOfView;
        // Starting from the scene's own tilt keeps the view from jumping at the first look.
        pitch_ = signedAngle(mainCamera->transform().localEulerAngles().x);
    }
}

void PlayerController::onUpdate() {
    const float dt = gameTime(*this).deltaTime();
    // Paused, dead or watching a cinematic: the controls rest. Aim let go meanwhile (or taken
    // from the player with the window's focus) still lowers the gun once play resumes.
    if (dead_ || dt <= 0.0f) {
        aimLetGo_ = aimLetGo_ || runtime().input().actionUp(Action::Aim);
        return;
    }
    if (bulletInAction) {
        // Runs on each such frame, so the scope stays hidden and the unzoomed view is kept until
        // the flag is cleared.
        setAiming(false);
        return;
    }
    walk(dt);
    look();
    useWeapon();
    // Applied every frame, so a changed view setting or weapon takes effect without a new press of
    // Aim.
    applyFieldOfView();
}

void PlayerController::heal(int amount) {
    if (amount <= 0) return;
    // Healing 10 at 95 of 100 stops at 100.
    hitPoints = std::min(maxHitPoints, hitPoints + static_cast<float>(amount));
    if (hitPoints > 0.0f) dead_ = false;
}

void PlayerController::takeDamage(float amount) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // amounts.
    if (dead_ || !(amount > 0.0f)) return;
    hitPoints = std::max(0.0f, hitPoints - amount);
    if (hitPoints > 0.0f) return;
    // Set before the sequence starts: later hits return at the top, so one death starts one
    // sequence. Only heal clears it.
    dead_ = true;
    setAiming(false);
    if (MissionLink* mission = MissionLink::current(runtime())) startSequence(mission->PlayerDie());
}

Weapon* PlayerController::currentWeapon() const {
    return weaponSet ? weaponSet->currentWeapon() : nullptr;
}

void PlayerController::setAiming(bool aim) {
    Weapon* weapon = currentWeapon();
    // Aiming never holds without a weapon, which is what lets the next line read isSniper once
    // aiming_ is true.
    aiming_ = aim && weapon;
    showScope(aiming_ && weapon->isSniper);
    applyFieldOfView();
}

void PlayerController::aimAt(glm::vec3 point) {
    Transform& eye = mainCamera ? mainCamera->transform() : transform();
    glm::vec3 to = point - eye.position();
    // A point at the eye itself gives no direction to turn to.
    if (glm::dot(to, to) < 1e-10f) return;
    if (&eye == &transform()) {
        eye.lookAt(point);
        return;
    }
    // The body takes only the turn about the vertical axis: a point straight along +x gives 90
    // degrees, one along +z gives 0.
    transform().setRotation(glm::angleAxis(std::atan2(to.x, to.z), glm::vec3(0, 1, 0)));
    // Turning the body can carry the eye with it, so the direction is measured again before the
    // pitch is taken.
    to = point - eye.position();
    // Negative pitch looks up: a point 1 above and 1 ahead of the eye gives -45.
    pitch_ = -glm::degrees(std::atan2(to.y, std::hypot(to.x, to.z)));
    applyPitch();
    // A camera mounted under a turned head is aimed directly.
    if (glm::dot(eye.forward(), glm::normalize(to)) < 0.99999f) eye.lookAt(point);
}

void PlayerController::walk(float dt) {
    const Input& in = runtime().input();
    const float sideways = in.actionValue(Action::MoveRight);
    const float ahead = in.actionValue(Action::MoveForward);
    glm::vec3 forward = transform().forward(), right = transform().right();
    forward.y = right.y = 0.0f;
    glm::vec3 motion = forward * ahead + right * sideways;
    // Two full keys at once add up to a length of about 1.41, which is cut to 1 so that diagonal
    // walking is no faster; a half-pushed stick keeps its smaller value.
    if (glm::dot(motion, motion) > 1.0f) motion = glm::normalize(motion);
    motion *= walkSpeed;
    if (!controller_) controller_ = getComponent<CharacterController>();
    if (!controller_) {
        // Without a character controller there is no ground check, so gravity, jumping and
        // footsteps are left out.
        transform().translate(motion * dt, true);
        return;
    }
    if (controller_->isGrounded()) {
        verticalSpeed_ = std::max(verticalSpeed_, -1.0f);  // pressed to the ground, not falling
        // Comes after the floor of -1 above, so the take-off speed replaces it.
        if (in.actionDown(Action::Jump)) verticalSpeed_ = jumpSpeed;
        step(glm::length(motion) * dt);
    }
    verticalSpeed_ -= gravity * dt;
    CollisionFlags flags = controller_->move((motion + glm::vec3(0, verticalSpeed_, 0)) * dt);
    // A struck ceiling ends the rise at once; otherwise the player would hang there until gravity
    // had used up the speed.
    if (flags.above && verticalSpeed_ > 0.0f) verticalSpeed_ = 0.0f;
}

float PlayerController::lookScale() const {
    const LookSettings* settings = runtime().service<LookSettings>();
    float scale = lookSpeed * (settings ? settings->sensitivity : 1.0f);
    // Zoomed in, the same hand movement turns the view by the same share of the screen as unzoomed,
    // so aiming through the scope feels as it does without it.
    const float unzoomed = unzoomedFov();
    // A view of 15 degrees against 60 unzoomed leaves a quarter of the turning speed.
    if (mainCamera && unzoomed > 0.0f) scale *= mainCamera->fieldOfView / unzoomed;
    return scale;
}

float PlayerController::unzoomedFov() const {
    const LookSettings* settings = runtime().service<LookSettings>();
    return settings && settings->fieldOfView > 0.0f ? settings->fieldOfView : normalFov_;
}

void PlayerController::step(float metres) {
    strode_ += metres;
    if (strode_ < strideLength || metres <= 0.0f) return;
    // The excess is dropped, not carried over: a stride that ends at 1.9 with a length of 1.8
    // starts again from 0.
    strode_ = 0.0f;
    auto* feet = getComponent<AudioSource>();
    if (feet && footstepSound && feet->isActiveAndEnabled()) feet->playOneShot(footstepSound);
}

void PlayerController::look() {
    const Input& in = runtime().input();
    const float scale = lookScale();
    const float yaw = in.actionValue(Action::LookX) * scale;
    // Yaw turns the whole player and so the walking direction; pitch below tilts only the camera
    // and the weapons.
    if (yaw != 0.0f) transform().rotate(glm::vec3(0, yaw, 0), true);
    const LookSettings* settings = runtime().service<LookSettings>();
    const float pitch = in.actionValue(Action::LookY) * (settings && settings->invertY ? -scale : scale);
    if (pitch != 0.0f) {
        // Subtracted because positive pitch_ looks down. From -75, a pitch of 10 would give -85
        // and is held at -80 by the default limit.
        pitch_ = std::clamp(pitch_ - pitch, -maxPitch, maxPitch);
        applyPitch();
    }
}

void PlayerController::useWeapon() {
    const Input& in = runtime().input();
    if (weaponSet)
        for (int slot = 1; slot <= 5; ++slot)
            if (in.actionDown(static_cast<Action>(static_cast<int>(Action::Weapon1) + slot - 1)))
                weaponSet->switchTo(slot);
    // Read after the slot keys, so reload and fire below reach the weapon just switched to.
    Weapon* weapon = currentWeapon();
    if (in.actionDown(Action::Aim)) setAiming(true);
    // Checked after the press, so a press and release within one frame ends lowered. A release
    // remembered from a pause is ignored if Aim is held again by now.
    if (in.actionUp(Action::Aim) || (aimLetGo_ && !in.action(Action::Aim))) setAiming(false);
    aimLetGo_ = false;
    // A switch while aiming brings the new weapon to the eye, with its own scope or none.
    if (aiming_) setAiming(true);
    if (!weapon) return;
    if (in.actionDown(Action::Reload)) weapon->reload();
    if (in.action(Action::Fire)) weapon->fire();
}

void PlayerController::showScope(bool show) {
    // useWeapon calls setAiming on every aimed frame; without this return, Zoom_UnZoom would be
    // called each time instead of once per showing.
    if (show == scopeShown_) return;
    scopeShown_ = show;
    if (scopeOverlay) scopeOverlay->gameObject().setActive(show);
    if (crosshair) crosshair->gameObject().setActive(!show);
    if (!show) return;
    ScopeZoom* scope = getComponentInParent<ScopeZoom>();
    if (!scope) scope = getComponentInChildren<ScopeZoom>(true);
    if (scope) scope->Zoom_UnZoom();
}

void PlayerController::applyFieldOfView() {
    if (!mainCamera) return;
    Weapon* weapon = currentWeapon();
    if (!aiming_ || !weapon)
        mainCamera->fieldOfView = unzoomedFov();
    else
        mainCamera->fieldOfView = weapon->isSniper ? weapon->minZoomFov : weapon->maxZoomFov;
}

void PlayerController::applyPitch() {
    // Only the tilt goes into the local rotation; the yaw comes from the player's own transform.
    const glm::quat tilt = eulerToQuat(glm::vec3(pitch_, 0.0f, 0.0f));
    if (mainCamera) mainCamera->transform().setLocalRotation(tilt);
    // The weapons hang beside the camera, not under it, so they are tilted with it.
    if (weaponSet && &weaponSet->gameObject() != &gameObject() && mainCamera &&
        weaponSet->transform().parent() == mainCamera->transform().parent())
        weaponSet->transform().setLocalRotation(tilt);
}

}  // namespace ws
