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

}  // namespace ws
