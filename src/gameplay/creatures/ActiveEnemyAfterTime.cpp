// Timed creature activation. A missing or already awake entry ends the activator for good: the
// level designer orders the list so that this never happens by accident.
#include "gameplay/creatures/ActiveEnemyAfterTime.h"

#include "engine/Runtime.h"
#include "kit/CreatureAI.h"
#include "platform/MinimapMarker.h"

namespace ws {

void ActiveEnemyAfterTime::onUpdate() {
    if (Enemy.empty() || activating) return;
    c_time += gameTime(*this).deltaTime();
    if (c_time < Activetime) return;
    activating = true;
    if (RandomEnemy)
        RandomSpawn();
    else
        Spawn();
}

void ActiveEnemyAfterTime::Spawn() {
    if (i >= static_cast<int>(Enemy.size())) {
        activating = true;
        return;
    }
    SceneObject* creature = Enemy[static_cast<size_t>(i)].get();
    if (creature && !creature->activeSelf()) {
        if (auto* marker = creature->getComponent<MinimapMarker>()) marker->isActive = ShowOnMap;
        creature->setActive(true);
        if (auto* ai = creature->getComponent<CreatureAI>()) {
            ai->huntPlayer = HuntPlayer;
            const bool patrol = !StayStill && ai->hasWaypointGroup();
            ai->walkOnPatrol = patrol;
            ai->standWatch = !patrol;
            // Standing watch or patrolling is a quiet creature: only the plain case keeps the hunt.
            if (StayStill || WalkOnWP) ai->huntPlayer = false;
        }
        c_time = 0.0f;
        activating = false;
    }
    ++i;
}

void ActiveEnemyAfterTime::RandomSpawn() {
    const int limit = LimitEnemies ? maxEnemy : static_cast<int>(Enemy.size());
    E_Max = limit;
    if (i >= limit) return;
    const int pick = runtime().random().range(0, static_cast<int>(Enemy.size()));
    SceneObject* creature = Enemy[static_cast<size_t>(pick)].get();
    if (creature && !creature->activeSelf()) {
        creature->setActive(true);
        c_time = 0.0f;
        ++i;
        activating = false;
    } else {
        activating = true;
    }
}

}  // namespace ws
