// Registration of the component types of the menus, one function per subsystem, each defined beside
// its classes.
#pragma once

namespace ws {

class Registry;

void registerStartupTypes(Registry& r);         // start-up, loading, sounds
void registerMainMenuTypes(Registry& r);        // main menu and routing
void registerLevelSelectionTypes(Registry& r);  // level selection
void registerAvatarTypes(Registry& r);          // avatar and collections

}  // namespace ws
