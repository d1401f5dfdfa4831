// SDL's keys and controller buttons as the runtime's keys. Keys go by their place on the
// keyboard (scancodes), so W A S D sit under the same fingers on every layout.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/Keys.h"

namespace ws {

// Empty for a key the game has no use for.
std::optional<Key> keyOf(SDL_Scancode code);
std::optional<Key> padKeyOf(SDL_GameControllerButton button);
std::optional<Key> mouseKeyOf(Uint8 button);

}  // namespace ws
