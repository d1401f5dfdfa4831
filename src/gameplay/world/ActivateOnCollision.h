// A proximity spot: a sphere trigger that shows a group of objects (creatures around a water hole,
// a herd) when the player walks near and hides them again when the player walks away.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace ws {

class ActivateOnCollision : public Behaviour {
public:
    std::vector<Ref<SceneObject>> Objects;
    float activeDistance = 45.0f;  // the sphere's radius
    bool stopCollision = false;    // with dontWorkInLevel: the spot is dead in that mission
    int dontWorkInLevel = 0;
    int x = 0;  // how many of Objects the last entry showed

    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace ws
