// Registration of the component types of the mission, one function per subsystem, each defined beside
// its classes.
#pragma once

namespace ws {

class Registry;

void registerMissionTypes(Registry& r);  // mission controller
void registerTargetTypes(Registry& r);   // targets and kill adjudication

}  // namespace ws
