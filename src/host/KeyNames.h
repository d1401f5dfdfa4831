// The runtime's names for the keys SDL reports ("W", "Space", "LeftShift", "Escape", "1").
#pragma once

#include <SDL.h>

#include <string>

namespace ws {

// Empty for a key the game has no name for.
std::string keyName(SDL_Keycode key);

}  // namespace ws
