// Picking rounds up.
#include "kit/AmmoPickup.h"

#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "kit/ObjectPool.h"
#include "kit/PlayerController.h"
#include "kit/Projectile.h"
#include "kit/Weapon.h"

namespace ws {

bool AmmoPickup::collect() {
    Weapon* w = weapon ? weapon->getComponent<Weapon>() : nullptr;
    if (!w) return false;
    w->addRounds(rounds);
    ObjectPool::giveBack(gameObject());
    return true;
}

void AmmoPickup::onTriggerEnter(Collider& other) {
    // An arrow still in flight brushes past its archer as it leaves the bow.
    if (auto* flight = getComponent<Projectile>(); flight && !flight->struck()) return;
    if (other.getComponentInParent<PlayerController>() || other.gameObject().compareTag("Player")) collect();
}

}  // namespace ws
