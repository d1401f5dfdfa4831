// The keys and axes the runtime knows, and their names: the names scripts and content write
// ("W", "Space", "LeftShift", "Pointer0", "Mouse X"). Queries take the enum, so a frame never
// builds a string to ask whether a key is held.
#pragma once

#include <optional>
#include <string_view>

namespace ws {

enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Up,
    Down,
    Left,
    Right,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Pointer0,
    Pointer1,
    Pointer2,  // pointer buttons: left, right, middle
    // A game controller's buttons, named as on the usual pad; the triggers count as held once
    // pulled past half-way.
    PadA,
    PadB,
    PadX,
    PadY,
    PadBack,
    PadStart,
    PadLeftStick,
    PadRightStick,
    PadLeftShoulder,
    PadRightShoulder,
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
    PadLeftTrigger,
    PadRightTrigger,
    Count
};
constexpr int kKeyCount = static_cast<int>(Key::Count);

// Continuous inputs: "Mouse X" and "Mouse Y" are this frame's pointer motion, "Horizontal" and
// "Vertical" a stick's position (-1..1), "Mouse ScrollWheel" this frame's wheel notches, and
// "Pad Look X" and "Pad Look Y" this frame's turn from the right stick, in the pointer's units.
enum class Axis { MouseX, MouseY, Horizontal, Vertical, MouseScrollWheel, PadLookX, PadLookY, Count };
constexpr int kAxisCount = static_cast<int>(Axis::Count);

// The name of a key or axis, as scripts write it.
std::string_view keyName(Key key);
std::string_view axisName(Axis axis);
// The name a player reads for a key ("Left mouse button", "A button", "Left shift"); only for
// showing, never read back.
std::string_view keyDisplayName(Key key);
// A key or axis by its name (case matters: "W", "Space", "Mouse X"); empty when there is none.
std::optional<Key> keyNamed(std::string_view name);
std::optional<Axis> axisNamed(std::string_view name);
// Whether a key is a game controller's (the others are the keyboard's and the mouse's).
bool isPadKey(Key key);
// The key of a pointer button (0 left, 1 right, 2 middle); empty for any other number.
std::optional<Key> pointerKey(int button);

}  // namespace ws
