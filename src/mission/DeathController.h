// Judges a creature's or vehicle's death for the mission: a hunted kill that may count, an innocent
// or a vehicle that fails the mission after its notice, or a kill that ends the tutorial. It also
// hides the creature's minimap marker and floating health bar and removes the body later.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "kit/GameLink.h"

namespace ws {

class CreatureDamage;
class QuestManager;
class Registry;

class DeathController : public Behaviour, public DeathListener {
public:
    bool IsVehicle = false;         // a faction-1 vehicle rather than an innocent creature
    Ref<SceneObject> VehicleBlast;  // optional: shown when the vehicle is destroyed
    float DestroyTime = 5.0f;       // seconds before the body leaves the scene
    Ref<CreatureDamage> CD;
    Ref<QuestManager> QM;
    std::string TargetName;  // the mission's target, copied at each hunted kill

    void onStart() override;

    void OnDie() override;
    void Killed_Enemy();
    Sequence Killed_Innocent();
    Sequence DestroyVehicle();

private:
    friend void registerTargetTypes(Registry& r);

    void resolve();
    void hideHealthBar();
    void removeBody();
    int faction();
};

}  // namespace ws
