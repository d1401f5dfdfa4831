// Body-part hits.
#include "kit/BodyPartDamage.h"

#include "engine/SceneObject.h"
#include "kit/CreatureAI.h"
#include "kit/CreatureDamage.h"
#include "kit/GameLink.h"

namespace ws {

// A search that finds nothing is not remembered, so the next call climbs the parents again.
CreatureAI* BodyPartDamage::creatureAI() {
    if (!ai) ai = getComponentInParent<CreatureAI>();
    return ai.get();
}

CreatureDamage* BodyPartDamage::creature() {
    if (!creature_) {
        CreatureDamage* found = nullptr;
        if (CreatureAI* brain = creatureAI()) found = brain->getComponent<CreatureDamage>();
        if (!found) found = getComponentInParent<CreatureDamage>();
        creature_ = found;
    }
    return creature_.get();
}

// With a multiplier of 2.5, 10 damage reaches the creature as 25. The hit message depends only on
// byPlayer and a current mission, so it starts even when no CreatureDamage was found.
void BodyPartDamage::takeHit(float damage, bool byPlayer) {
    if (CreatureDamage* body = creature()) body->takeDamage(damage * damageMultiplier);
    if (!byPlayer) return;
    if (MissionLink* mission = MissionLink::current(runtime()))
        startSequence(mission->HitInfo(locationName(location) + " Shot"));
}

}  // namespace ws
