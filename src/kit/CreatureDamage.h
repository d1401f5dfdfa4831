// A creature's hit points. The first time they run out the creature is dead: its AI stops, it plays
// its death, and the game's death listener on the creature is told exactly once. The body stays in
// the scene; the game removes it.
#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace ws {

class AudioClip;
class CreatureAI;

class CreatureDamage : public Behaviour {
public:
    float hitPoints = 100.0f;
    // The creature's AI; found on this object, its parents or its children when left empty.
    Ref<CreatureAI> ai;
    // The cry on the creature's own audio source as it dies; it cuts the call short.
    std::shared_ptr<AudioClip> deathSound;

    // Lowers the hit points; the hit that takes them to 0 or below kills. A dead body takes no more.
    void takeDamage(float amount);
    bool isDead() const { return dead_; }
    CreatureAI* creatureAI();

private:
    void die();
    bool dead_ = false;
};

}  // namespace ws
