// The player's weapons by slot number: equips the first slot when the player appears, switches
// between slots (never during a cinematic shot), and drops a weapon, which leaves the player's
// hands and falls.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace ws {

class PlayerController;
class Weapon;

class WeaponSet : public Behaviour {
public:
    // weapons[n] is the weapon object of slot n; an empty entry is an empty slot. The number keys
    // choose slots 1 to 5.
    std::vector<Ref<SceneObject>> weapons;
    // The slot equipped when the player appears; the game sets it before showing the player.
    int firstSlot = 1;
    // The slot in the player's hands; -1 when the hands are empty.
    int currentSlot = -1;
    // Set when the player's death dropped the weapon: the hands stay empty afterwards.
    bool dropOnDeath = false;
    // The player whose flags govern switching; found above or beside the set when left empty.
    Ref<PlayerController> player;

    void onWake() override;
    void onStart() override;
    void onUpdate() override;

    // Equips the slot; refused (false) during a cinematic shot, after a death drop, and for a slot
    // that holds no weapon.
    bool switchTo(int slot);
    // Drops the weapon of the slot if it is marked droppable: it leaves the hands, falls under
    // gravity and the slot is empty from then on. Returns whether it was dropped.
    bool dropWeapon(int slot);
    Weapon* currentWeapon() const;
    Weapon* weaponIn(int slot) const;

private:
    void equip(int slot);
    int equippedFirst_ = -1;
};

}  // namespace ws
