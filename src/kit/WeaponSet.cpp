// Weapon slots, switching and dropping.
#include "kit/WeaponSet.h"

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/SceneObject.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"

namespace ws {

// Equipping activates the object in one slot, deactivates those in the others and records the
// result in currentSlot, which becomes -1 when the chosen slot has no weapon. Only switchTo can
// refuse; the start, a changed firstSlot and the replacement after a drop equip directly. The
// player found on waking is the one whose bulletInAction flag later blocks switching.
void WeaponSet::onWake() {
    if (!player) {
        PlayerController* found = getComponentInParent<PlayerController>();
        if (!found && gameObject().parent())
            found = gameObject().parent()->getComponentInChildren<PlayerController>(true);
        player = found;
    }
}

void WeaponSet::onStart() {
    // The bullet camera switches the main camera's object off while its rig, under the weapon, runs.
    if (player && player->mainCamera && transform().isChildOf(player->mainCamera->transform()))
        log::warn(gameObject().name() + ": WeaponSet: the weapons hang under the main camera \"" +
                  player->mainCamera->gameObject().name() +
                  "\"; the bullet camera would switch them off with it");
    equip(firstSlot);
    equippedFirst_ = firstSlot;
}

void WeaponSet::onUpdate() {
    // The game may choose the first slot after the set has started (the tutorial does).
    if (firstSlot != equippedFirst_) {
        // The comparison is with the last firstSlot applied, not with currentSlot, so a switch by
        // the player stands: from first slot 1 to slot 3 stays at 3 until firstSlot itself
        // changes.
        equippedFirst_ = firstSlot;
        equip(firstSlot);
    }
}

Weapon* WeaponSet::weaponIn(int slot) const {
    // Lets callers pass -1 for empty hands and get null.
    if (slot < 0 || slot >= static_cast<int>(weapons.size())) return nullptr;
    const Ref<SceneObject>& o = weapons[static_cast<size_t>(slot)];
    return o ? o->getComponent<Weapon>() : nullptr;
}

Weapon* WeaponSet::currentWeapon() const {
    return weaponIn(currentSlot);
}

bool WeaponSet::switchTo(int slot) {
    // Tested before the cinematic shot, so asking for the weapon already in hand succeeds even
    // then.
    if (slot == currentSlot) return weaponIn(slot) != nullptr;
    if (player && player->bulletInAction) return false;
    if (dropOnDeath || !weaponIn(slot)) return false;
    equip(slot);
    return true;
}

bool WeaponSet::dropWeapon(int slot) {
    Weapon* weapon = weaponIn(slot);
    if (!weapon || !weapon->droppable) return false;
    SceneObject& o = weapon->gameObject();
    // With the component disabled, shoot and reload refuse, although the object itself is made
    // active below.
    weapon->setEnabled(false);
    o.transform().setParent(nullptr);
    // A weapon dropped from a slot not in hand was inactive and would otherwise not be seen
    // falling.
    o.setActive(true);
    Rigidbody* body = o.getComponent<Rigidbody>();
    if (!body) {
        if (!o.getComponent<Collider>()) {
            auto* box = o.addComponent<BoxCollider>();
            box->size = glm::vec3(0.1f, 0.2f, 0.7f);
            box->refresh();
        }
        body = o.addComponent<Rigidbody>();
    }
    body->setKinematic(false);
    body->setUseGravity(true);
    // Emptied before a replacement is sought: otherwise the search could pick the dropped weapon
    // again, or equip could deactivate it on the ground.
    weapons[static_cast<size_t>(slot)].reset();
    if (slot != currentSlot) return true;
    currentSlot = -1;
    if (dropOnDeath) return true;
    // The lowest-numbered slot that holds a weapon wins, counting from 0; if there is none,
    // currentSlot stays -1.
    for (int next = 0; next < static_cast<int>(weapons.size()); ++next)
        if (weaponIn(next)) {
            equip(next);
            break;
        }
    return true;
}

void WeaponSet::equip(int slot) {
    for (int i = 0; i < static_cast<int>(weapons.size()); ++i)
        if (const Ref<SceneObject>& o = weapons[static_cast<size_t>(i)]) o->setActive(i == slot);
    currentSlot = weaponIn(slot) ? slot : -1;
}

}  // namespace ws
