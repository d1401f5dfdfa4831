// A body-part collider of a creature: a hit here passes its damage, times the part's multiplier, to
// the creature, and a hit by the player shows which part was struck ("Head Shot").
#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "kit/Location.h"

namespace ws {

class CreatureAI;
class CreatureDamage;

class BodyPartDamage : public Behaviour {
public:
    Location location = Location::Body;
    float damageMultiplier = 1.0f;
    // The creature's AI; found on this object or its parents when left empty.
    Ref<CreatureAI> ai;

    void takeHit(float damage, bool byPlayer);
    CreatureAI* creatureAI();
    // The creature's hit points: beside its AI, else on this object's parents.
    CreatureDamage* creature();

private:
    Ref<CreatureDamage> creature_;
};

}  // namespace ws
