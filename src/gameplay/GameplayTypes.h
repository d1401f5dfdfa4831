// Registration of the component types of gameplay, one function per subsystem, each defined beside
// its classes.
#pragma once

namespace ws {

class Registry;

void registerBulletCameraTypes(Registry& r);  // bullet camera
void registerScopeTypes(Registry& r);         // scope, night vision, gun readiness
void registerCreatureTypes(Registry& r);      // creature spawning, movement, health bars
void registerWorldTypes(Registry& r);         // projectiles and world triggers
void registerTutorialTypes(Registry& r);      // tutorial and hints

}  // namespace ws
