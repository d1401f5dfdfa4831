// A simple wandering animal: stands, turns to a random heading, walks straight for a while, stands
// again, and turns away whenever it bumps into anything but the terrain.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace ws {

class Animator;

class MyPatrollingAIScript : public Behaviour {
public:
    float speed = 4.0f;  // units per second of game time
    int state = 0;       // 0 standing, 1 walking
    // Receives "AnimState" (0 standing, 1 walking); the creature AI's animator on mainModel when empty.
    Ref<Animator> anim;
    Ref<SceneObject> mainModel;  // where the creature AI is found; this object when empty
    float idleDuration = 2.0f;
    float moveDuration = 3.0f;
    float wait = 0.0f;    // seconds in the current state
    bool freeze = false;  // while set the creature stands still and its timer stays at 0

    void onStart() override;
    void onUpdate() override;
    void onCollisionEnter(const Collision& collision) override;

    // A fresh heading from 45 to 134 degrees, whatever the old one was, and off it walks.
    void RandomTurning();

private:
    void setAnimState(int value);
    void walk(float dt);
};

}  // namespace ws
