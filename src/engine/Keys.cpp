// The name table of keys and axes.
#include "engine/Keys.h"

#include <array>

namespace ws {
namespace {

constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "Space",
    "Enter",
    "Escape",
    "Tab",
    "Backspace",
    "LeftShift",
    "RightShift",
    "LeftControl",
    "RightControl",
    "LeftAlt",
    "RightAlt",
    "Up",
    "Down",
    "Left",
    "Right",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "Pointer0",
    "Pointer1",
    "Pointer2",
    "PadA",
    "PadB",
    "PadX",
    "PadY",
    "PadBack",
    "PadStart",
    "PadLeftStick",
    "PadRightStick",
    "PadLeftShoulder",
    "PadRightShoulder",
    "PadUp",
    "PadDown",
    "PadLeft",
    "PadRight",
    "PadLeftTrigger",
    "PadRightTrigger",
};

constexpr std::array<std::string_view, kAxisCount> kAxisNames = {
    "Mouse X", "Mouse Y", "Horizontal", "Vertical", "Mouse ScrollWheel", "Pad Look X", "Pad Look Y"};

}  // namespace

std::string_view keyName(Key key) {
    const int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCount ? kKeyNames[static_cast<size_t>(i)] : std::string_view{};
}

std::string_view axisName(Axis axis) {
    const int i = static_cast<int>(axis);
    return i >= 0 && i < kAxisCount ? kAxisNames[static_cast<size_t>(i)] : std::string_view{};
}

std::optional<Key> keyNamed(std::string_view name) {
    for (size_t i = 0; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

std::optional<Axis> axisNamed(std::string_view name) {
    for (size_t i = 0; i < kAxisNames.size(); ++i)
        if (kAxisNames[i] == name) return static_cast<Axis>(i);
    return std::nullopt;
}

bool isPadKey(Key key) {
    return key >= Key::PadA && key < Key::Count;
}

std::optional<Key> pointerKey(int button) {
    if (button < 0 || button > 2) return std::nullopt;
    return static_cast<Key>(static_cast<int>(Key::Pointer0) + button);
}

}  // namespace ws
