// Registration of the game's component types, one function per subsystem, each defined beside
// its classes.
#pragma once

namespace ws {

class Registry;

void registerGameTypes(Registry& r);

void registerStartupTypes(Registry& r);        // start-up, loading, sounds
void registerMainMenuTypes(Registry& r);       // main menu and routing
void registerLevelSelectionTypes(Registry& r);  // level selection
void registerAvatarTypes(Registry& r);         // avatar and collections
void registerGunShopTypes(Registry& r);        // gun shop
void registerDailyRewardTypes(Registry& r);    // daily reward claims
void registerAdPlacementTypes(Registry& r);    // ad placements
void registerReminderTypes(Registry& r);       // local reminders
void registerAnalyticsTypes(Registry& r);      // analytics events
void registerMissionTypes(Registry& r);        // mission controller
void registerTargetTypes(Registry& r);         // targets and kill adjudication
void registerBulletCameraTypes(Registry& r);   // bullet camera
void registerScopeTypes(Registry& r);          // scope, night vision, gun readiness
void registerCreatureTypes(Registry& r);       // creature spawning, movement, health bars
void registerWorldTypes(Registry& r);          // projectiles and world triggers
void registerTutorialTypes(Registry& r);       // tutorial and hints

}  // namespace ws
