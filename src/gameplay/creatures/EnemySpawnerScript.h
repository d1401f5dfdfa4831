// Creates five creatures from templates around the player, one after another, each after a delay,
// at random spots 50 units or more out along both horizontal axes, dropped onto the ground below.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Content.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace ws {

// One set of spawn settings.
struct EnemyData {
    std::vector<std::shared_ptr<Template>> Enemies;  // the templates to copy
    float Radius = 0.0f;                             // upper bound of each horizontal offset from the player
    float delay = 2.0f;                              // seconds of game time before each creature is created
};

class EnemySpawnerScript : public Behaviour {
public:
    Ref<SceneObject> Player;  // the centre of the spawn area; the object tagged "Player" when empty
    std::vector<EnemyData> enemyToSpawn{EnemyData{}};  // only the first entry is used

    void onStart() override;

    Sequence spawnEnemy();
    // The ground point straight below, or the position itself when there is nothing below.
    glm::vec3 DetectGround(glm::vec3 position);

    static constexpr int kRounds = 5;
};

}  // namespace ws
