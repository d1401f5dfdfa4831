// Whether the mouse looks around or points: it looks while the player is out in the world and the
// game runs (a live player controller, time running, and in a mission the in-play controls up);
// menus, dialogs, the pause, the settings and a mission's instructions and outcome panels give
// the pointer back.
#pragma once

namespace ws {

class Runtime;

bool mouseLooks(Runtime& runtime);

}  // namespace ws
