// The game's own simple projectiles: a bullet that flies straight and knocks out practice cubes,
// and an arrow that only keeps a count for the mission.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "mission/QuestManager.h"

namespace ws {

// Flies 0.1 units a frame along its forward axis (so its speed follows the frame rate), takes an
// object named "Cube" that meets its trigger out with it, and goes by itself after 10 seconds.
class Bullet : public Behaviour {
public:
    static constexpr float kStepPerFrame = 0.1f;
    static constexpr double kLifetime = 10.0;  // seconds of game time

    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(Collider& other) override;
};

class Arrow : public Behaviour {
public:
    int counter = 0;
    Ref<QuestManager> Quests;  // the scene's mission controller, found when it starts
    bool temp = false;

    void onStart() override;
};

}  // namespace ws
