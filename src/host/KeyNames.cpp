// Letters and digits are named by themselves; the rest by a short table.
#include "host/KeyNames.h"

namespace ws {

// SDL's keycodes for letters and digits are the characters' own ASCII codes, so the distance from
// the start of the range gives the character: SDLK_d lies 3 past SDLK_a and becomes "D". Keycodes
// follow the keyboard layout, unlike the scancodes that keyOf takes.
std::string keyName(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    switch (key) {
        case SDLK_SPACE:
            return "Space";
        case SDLK_ESCAPE:
            return "Escape";
        case SDLK_RETURN:
            return "Return";
        case SDLK_TAB:
            return "Tab";
        case SDLK_BACKSPACE:
            return "Backspace";
        case SDLK_LSHIFT:
            return "LeftShift";
        case SDLK_RSHIFT:
            return "RightShift";
        case SDLK_LCTRL:
            return "LeftControl";
        case SDLK_RCTRL:
            return "RightControl";
        case SDLK_LALT:
            return "LeftAlt";
        case SDLK_RALT:
            return "RightAlt";
        case SDLK_UP:
            return "UpArrow";
        case SDLK_DOWN:
            return "DownArrow";
        case SDLK_LEFT:
            return "LeftArrow";
        case SDLK_RIGHT:
            return "RightArrow";
        default:
            // Function keys end here, and so do the keypad's digits and Enter, whose keycodes lie
            // outside the cases above.
            return "";
    }
}

}  // namespace ws
