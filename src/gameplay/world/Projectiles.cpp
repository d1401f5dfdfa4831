// The bullet and the arrow.
#include "gameplay/world/Projectiles.h"

#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "mission/QuestManager.h"

namespace ws {

void Bullet::onStart() {
    scene().destroy(&gameObject(), kLifetime);
}

void Bullet::onUpdate() {
    // Not scaled by frame time: at 60 frames a second it covers 6 units a second, at 30 only 3.
    transform().translate(glm::vec3(0.0f, 0.0f, kStepPerFrame));
}

void Bullet::onTriggerEnter(Collider& other) {
    // The name must match exactly, so "Cube (1)" is flown through.
    if (other.gameObject().name() != "Cube") return;
    scene().destroy(&other.gameObject());
    scene().destroy(&gameObject());
}

void Arrow::onStart() {
    Quests = scene().findObjectOfType<QuestManager>();
    counter = 0;
}

}  // namespace ws
