// Letters, digits and function keys run in order in both tables; the rest by name.
#include "host/SdlKeys.h"

namespace ws {
namespace {

// Plain integer arithmetic with no range check, so it holds only while Key's letters, Digit1 to
// Digit9 and F1 to F12 each run consecutively, as SDL's scancodes do. An enumerator inserted or
// moved inside one of those runs would shift the keys after it without a compile error.
Key offset(Key first, int by) {
    return static_cast<Key>(static_cast<int>(first) + by);
}

}  // namespace

// The runs are tried first and turned into a distance from their first key: SDL_SCANCODE_D is 3
// past SDL_SCANCODE_A, so it gives the Key 3 past Key::A.
std::optional<Key> keyOf(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return offset(Key::A, code - SDL_SCANCODE_A);
    // SDL counts 1..9 then 0.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return offset(Key::Digit1, code - SDL_SCANCODE_1);
    // SDL places F13 and up apart from F1 to F12, so they match nothing here and come back empty.
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return offset(Key::F1, code - SDL_SCANCODE_F1);
    switch (code) {
        // SDL's 0 follows its 9, so including it in the digit run would give whichever Key comes
        // after Digit9.
        case SDL_SCANCODE_0:
            return Key::Digit0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        // Both Enter keys share one Key, so the game cannot tell them apart.
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        default:
            return std::nullopt;
    }
}

// The triggers have no case because SDL reports them as axes, not buttons. The guide button comes
// back empty.
std::optional<Key> padKeyOf(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::PadA;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::PadB;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::PadX;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::PadY;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::PadBack;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::PadStart;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return Key::PadLeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return Key::PadRightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::PadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::PadRightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::PadRight;
        default:
            return std::nullopt;
    }
}

// SDL numbers the buttons left 1, middle 2, right 3, while Pointer1 is the right and Pointer2 the
// middle, so subtracting one would swap those two. Side buttons come back empty.
std::optional<Key> mouseKeyOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return Key::Pointer0;
        case SDL_BUTTON_RIGHT:
            return Key::Pointer1;
        case SDL_BUTTON_MIDDLE:
            return Key::Pointer2;
        default:
            return std::nullopt;
    }
}

}  // namespace ws
