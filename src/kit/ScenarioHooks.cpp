// Scenario shots and hits.
#include "kit/ScenarioHooks.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "kit/BodyPartDamage.h"
#include "kit/CreatureDamage.h"
#include "kit/GameLink.h"
#include "kit/Hits.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"

namespace ws {

namespace {

// Where a shot at the object should land: the centre of its collider, else of the first collider
// below it, else the object's own position.
glm::vec3 aimPoint(const SceneObject& o) {
    const Collider* c = o.getComponent<Collider>();
    if (!c) c = o.getComponentInChildren<Collider>();
    if (!c) return o.transform().position();
    // The collider's centre is given in its own local space, so its transform carries it into the
    // world.
    return c->transform().transformPoint(c->center);
}

PlayerController* playerOn(SceneObject& o) {
    if (auto* p = o.getComponent<PlayerController>()) return p;
    return o.getComponentInChildren<PlayerController>(true);
}

}  // namespace

// The checks run before anything changes, and each failure sets error and returns false. The
// player is turned only once a loaded weapon is in hand, and stays turned if fireNow then refuses.
bool shootAt(Runtime& runtime, SceneObject& target, SceneObject* part, std::string& error) {
    PlayerController* player = runtime.scene().findObjectOfType<PlayerController>();
    if (!player) {
        error = "no active PlayerController in the scene";
        return false;
    }
    Weapon* weapon = player->currentWeapon();
    if (!weapon || !weapon->isActiveAndEnabled()) {
        error = "the player holds no weapon";
        return false;
    }
    if (weapon->roundsLeft <= 0) {
        error = "the player's weapon has no round loaded";
        return false;
    }
    player->aimAt(aimPoint(part ? *part : target));
    if (!weapon->fireNow()) {
        error = "the player's weapon did not fire";
        return false;
    }
    return true;
}

bool dealDamage(Runtime& runtime, SceneObject& target, float amount, std::string& error) {
    (void)runtime;
    // NaN and infinity are refused along with negatives. Zero is accepted, though takeDamage
    // ignores it and the call still returns true.
    if (!std::isfinite(amount) || amount < 0.0f) {
        error = "expected an amount of 0 or more, found " + std::to_string(amount);
        return false;
    }
    // A player on the target or below it takes the damage directly and never reaches the hit
    // delivery used for creatures and targets.
    if (PlayerController* player = playerOn(target)) {
        player->takeDamage(amount);
        return true;
    }
    // Something must be there to receive the hit, so that a wrongly chosen object ends in an error
    // message and not in a reported success.
    const bool takesHits = target.getComponent<BodyPartDamage>() ||
                           target.getComponentInParent<CreatureDamage>() || findTarget(target);
    if (!takesHits) {
        error = "\"" + target.name() + "\" has no PlayerController, CreatureDamage, BodyPartDamage or target";
        return false;
    }
    // No shot was fired, so there is no path to pass; a striking Projectile gives its direction of
    // travel here.
    deliverPlayerHit(target, amount, glm::vec3(0.0f));
    return true;
}

// An object's own name wins over a body part's location. With no object called "Lungs", the first
// part whose location reads "Lungs" is returned, and null if there is none.
SceneObject* findBodyPart(SceneObject& creature, std::string_view name) {
    if (Transform* t = creature.transform().find(name)) return &t->object();
    for (BodyPartDamage* part : creature.getComponentsInChildren<BodyPartDamage>(true))
        if (locationName(part->location) == name) return &part->gameObject();
    return nullptr;
}

}  // namespace ws
