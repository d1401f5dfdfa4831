// Wakes the creatures that stand inactive in a mission's level, one after another at a fixed interval,
// in list order or at random, and decides how each woken creature behaves and whether the minimap
// shows it. The mission controller keeps it disabled until the mission starts, so its clock only
// runs during play.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "mission/GameplayLink.h"

namespace ws {

class ActiveEnemyAfterTime : public Behaviour, public EnemyActivation {
public:
    void setActivation(bool on) override { setEnabled(on); }

    float Activetime = 0.0f;    // seconds of game time between two activations, and before the first
    bool RandomEnemy = false;   // pick the next creature at random instead of in list order
    bool LimitEnemies = false;  // random mode: stop after maxEnemy activations
    bool HuntPlayer = false;    // list order: the woken creature's hunt-the-player switch
    bool StayStill = false;     // woken creatures stand watch (wins over WalkOnWP)
    bool WalkOnWP = false;      // woken creatures patrol their waypoints when they have any
    bool ShowOnMap = false;     // the woken creature's minimap marker
    int maxEnemy = 0;
    std::vector<Ref<SceneObject>> Enemy;  // the creatures to wake, inactive in the scene

    int i = 0;      // next list position, or activations so far in random mode
    int E_Max = 0;  // the limit the last random attempt worked with
    float c_time = 0.0f;
    // While set the activator waits for nothing: an attempt is under way, or it has finished for good.
    // Only a successful activation clears it.
    bool activating = false;

    void onUpdate() override;

private:
    void Spawn();
    void RandomSpawn();
};

}  // namespace ws
