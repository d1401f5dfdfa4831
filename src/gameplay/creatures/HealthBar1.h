// A health bar: floating over a creature and facing the camera, or the player's own. It stays as it
// is until the first damage, then eases towards the health left over several frames. A bar in the
// world (its fill has no rectangle on a canvas) is a quad whose width follows the fill, held at its
// left end.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Ui.h"
#include "mission/GameplayLink.h"

namespace ws {

class CreatureDamage;
class PlayerController;

class HealthBar1 : public Behaviour, public HealthBarView {
public:
    Ref<SceneObject> Health_GO;    // the bar's root; its first child's text names the creature
    Ref<Image> _healthSlider;      // fill 0..1: the health fraction
    bool isPlayer = false;         // the player's own bar instead of a creature's
    int _currentHealth = 0;        // the hit points last shown, rounded down
    float _maxHealth = 0.0f;       // the hit points at start: the full bar
    Ref<PlayerController> Player;  // player mode: this object's when empty
    Ref<CreatureDamage> Enemy;     // creature mode: this object's when empty

    SceneObject* barObject() const override { return Health_GO.get(); }
    Image* barFill() const override { return _healthSlider.get(); }

    void onStart() override;
    void onUpdate() override;

private:
    void ease(float hitPoints);

    // The world bar's fill quad: its width at a full bar and where its left end stands.
    bool worldBar_ = false;
    float fullWidth_ = 0.0f;
    float leftEnd_ = 0.0f;
};

}  // namespace ws
