// Registration of the component types of the game's services, one function per subsystem, each defined beside
// its classes.
#pragma once

namespace ws {

class Registry;

void registerAdPlacementTypes(Registry& r);  // ad placements
void registerReminderTypes(Registry& r);     // local reminders
void registerAnalyticsTypes(Registry& r);    // analytics events

}  // namespace ws
