// A burnable thing carries a trigger collider while it has not burnt; catching fire makes it solid,
// and a solid one is taken as burnt already, so that it burns once however often it comes back
// (and a new fire that carries this behaviour does not light it again where it stands).
#include "gameplay/world/burnObjects.h"

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"

namespace ws {

void burnObjects::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("CanBurn") || !other.isTrigger) return;
    other.isTrigger = false;
    if (!firePrefab) {
        log::error(gameObject().name() + ": burnObjects has no firePrefab");
        return;
    }
    // The fire keeps the template's own rotation; only its place is the burning thing's.
    if (SceneObject* fire = runtime().content().instantiate(*firePrefab, scene()))
        fire->transform().setPosition(other.transform().position());
}

}  // namespace ws
