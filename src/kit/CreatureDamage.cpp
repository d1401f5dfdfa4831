// Creature hit points and death.
#include "kit/CreatureDamage.h"

#include "engine/Audio.h"
#include "engine/SceneObject.h"
#include "kit/CreatureAI.h"
#include "kit/GameLink.h"

namespace ws {

CreatureAI* CreatureDamage::creatureAI() {
    if (!ai) {
        CreatureAI* found = getComponentInParent<CreatureAI>();
        if (!found) found = getComponentInChildren<CreatureAI>(true);
        ai = found;
    }
    return ai.get();
}

void CreatureDamage::takeDamage(float amount) {
    if (dead_) return;
    hitPoints -= amount;
    if (hitPoints <= 0.0f) die();
}

void CreatureDamage::die() {
    // Set before anything is told, so that a hit landing from inside the death handling (another
    // pellet, a second hit in the same frame) finds the creature already dead.
    dead_ = true;
    if (CreatureAI* brain = creatureAI()) brain->die();
    if (auto* sound = getComponent<AudioSource>(); sound && deathSound && sound->isActiveAndEnabled()) {
        sound->stop();
        sound->playOneShot(deathSound);
    }
    DeathListener* listener = gameObject().getComponent<DeathListener>();
    if (!listener) listener = gameObject().getComponentInChildren<DeathListener>(true);
    if (listener) listener->OnDie();
}

}  // namespace ws
