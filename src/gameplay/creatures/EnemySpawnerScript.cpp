// Spawning around the player. Both offsets are added, so every creature comes in on the player's +x/+z
// side, and the last of two or more templates is never picked: the levels were tuned that way.
#include "gameplay/creatures/EnemySpawnerScript.h"

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"

namespace ws {

void EnemySpawnerScript::onStart() {
    if (!Player) Player = scene().findWithTag("Player");
    startSequence(spawnEnemy());
}

Sequence EnemySpawnerScript::spawnEnemy() {
    if (enemyToSpawn.empty()) co_return;
    for (int round = 0; round < kRounds; ++round) {
        // A scene without a player, or one whose player went away, has nobody to spawn around.
        if (!Player) {
            log::info("EnemySpawnerScript on " + gameObject().name() + ": no Player to spawn around");
            co_return;
        }
        // The entry is read afresh each round: the list may have changed during the wait.
        if (enemyToSpawn.empty()) co_return;
        const EnemyData& data = enemyToSpawn.front();
        Random& random = runtime().random();
        const float dx = random.range(50.0f, data.Radius);
        const float dz = random.range(50.0f, data.Radius);
        const glm::vec3 point = DetectGround(Player->transform().position() + glm::vec3(dx, 20.0f, dz));
        const int count = static_cast<int>(data.Enemies.size());
        const int pick = random.range(0, count - 1);
        std::shared_ptr<Template> chosen = count > 0 ? data.Enemies[static_cast<size_t>(pick)] : nullptr;
        const float delay = data.delay;
        co_await wait(delay);
        if (!chosen) continue;
        // The copy keeps its template's own rotation; only its position is the spawn point.
        if (SceneObject* made = runtime().content().instantiate(*chosen, scene()))
            made->transform().setPosition(point);
    }
}

glm::vec3 EnemySpawnerScript::DetectGround(glm::vec3 position) {
    if (auto hit = runtime().physics().raycast(position, glm::vec3(0.0f, -1.0f, 0.0f), 1000.0f))
        return hit->point;
    return position;
}

}  // namespace ws
