// Rounds lying in the world for a weapon: a spent arrow or a box of shells. When the player walks
// into it the rounds go back to the weapon it points at, and the object goes back to its pool.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace ws {

class Weapon;

class AmmoPickup : public Behaviour {
public:
    Ref<SceneObject> weapon;  // the weapon object that gets the rounds
    int rounds = 1;

    void pointAt(SceneObject& weaponObject) { weapon = &weaponObject; }
    // Hands the rounds over; false when the weapon is gone.
    bool collect();
    void onTriggerEnter(Collider& other) override;
};

}  // namespace ws
