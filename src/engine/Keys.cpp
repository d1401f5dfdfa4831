// The name tables of keys and axes, and the names a player reads for keys.
#include "engine/Keys.h"

#include <array>

namespace ws {
namespace {

// Each key's name as scripts and the settings file write it, and the name a player reads for it in
// the settings panel.
struct KeyNames {
    // keyNamed matches `name` only, so `shown` can be reworded freely, while changing a `name`
    // makes its old spelling unknown.
    std::string_view name, shown;
};

// A row's position is its Key's numeric value, so the rows must keep the order of the enum. A
// missing row at the end still compiles and leaves empty names there.
constexpr std::array<KeyNames, kKeyCount> kKeyNames = {{
    {"A", "A"},
    {"B", "B"},
    {"C", "C"},
    {"D", "D"},
    {"E", "E"},
    {"F", "F"},
    {"G", "G"},
    {"H", "H"},
    {"I", "I"},
    {"J", "J"},
    {"K", "K"},
    {"L", "L"},
    {"M", "M"},
    {"N", "N"},
    {"O", "O"},
    {"P", "P"},
    {"Q", "Q"},
    {"R", "R"},
    {"S", "S"},
    {"T", "T"},
    {"U", "U"},
    {"V", "V"},
    {"W", "W"},
    {"X", "X"},
    {"Y", "Y"},
    {"Z", "Z"},
    {"0", "0"},
    {"1", "1"},
    {"2", "2"},
    {"3", "3"},
    {"4", "4"},
    {"5", "5"},
    {"6", "6"},
    {"7", "7"},
    {"8", "8"},
    {"9", "9"},
    {"Space", "Space"},
    {"Enter", "Enter"},
    {"Escape", "Escape"},
    {"Tab", "Tab"},
    {"Backspace", "Backspace"},
    {"LeftShift", "Left shift"},
    {"RightShift", "Right shift"},
    {"LeftControl", "Left Ctrl"},
    {"RightControl", "Right Ctrl"},
    {"LeftAlt", "Left Alt"},
    {"RightAlt", "Right Alt"},
    {"Up", "Up arrow"},
    {"Down", "Down arrow"},
    {"Left", "Left arrow"},
    {"Right", "Right arrow"},
    {"F1", "F1"},
    {"F2", "F2"},
    {"F3", "F3"},
    {"F4", "F4"},
    {"F5", "F5"},
    {"F6", "F6"},
    {"F7", "F7"},
    {"F8", "F8"},
    {"F9", "F9"},
    {"F10", "F10"},
    {"F11", "F11"},
    {"F12", "F12"},
    {"Pointer0", "Left mouse button"},
    {"Pointer1", "Right mouse button"},
    {"Pointer2", "Middle mouse button"},
    {"PadA", "A button"},
    {"PadB", "B button"},
    {"PadX", "X button"},
    {"PadY", "Y button"},
    {"PadBack", "Back button"},
    {"PadStart", "Start button"},
    {"PadLeftStick", "Left stick"},
    {"PadRightStick", "Right stick"},
    {"PadLeftShoulder", "Left bumper"},
    {"PadRightShoulder", "Right bumper"},
    {"PadUp", "D-pad up"},
    {"PadDown", "D-pad down"},
    {"PadLeft", "D-pad left"},
    {"PadRight", "D-pad right"},
    {"PadLeftTrigger", "Left trigger"},
    {"PadRightTrigger", "Right trigger"},
}};

// Indexed by Axis value in the same way, so the order matters here too.
constexpr std::array<std::string_view, kAxisCount> kAxisNames = {
    "Mouse X", "Mouse Y", "Horizontal", "Vertical", "Mouse ScrollWheel", "Pad Look X", "Pad Look Y"};

}  // namespace

// The range test comes before the index, so a value outside the table gives an empty view. The
// views returned point at string literals and stay valid for the whole run.
std::string_view keyName(Key key) {
    const int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCount ? kKeyNames[static_cast<size_t>(i)].name : std::string_view{};
}

std::string_view keyDisplayName(Key key) {
    const int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCount ? kKeyNames[static_cast<size_t>(i)].shown : std::string_view{};
}

std::string_view axisName(Axis axis) {
    const int i = static_cast<int>(axis);
    return i >= 0 && i < kAxisCount ? kAxisNames[static_cast<size_t>(i)] : std::string_view{};
}

// The row where the name is found becomes the key: "C" is in row 2, so the result is the Key of
// value 2. The match is exact, including case: "LeftShift" is found, "leftshift" and the displayed
// "Left shift" are not.
std::optional<Key> keyNamed(std::string_view name) {
    for (size_t i = 0; i < kKeyNames.size(); ++i)
        if (kKeyNames[i].name == name) return static_cast<Key>(i);
    return std::nullopt;
}

std::optional<Axis> axisNamed(std::string_view name) {
    for (size_t i = 0; i < kAxisNames.size(); ++i)
        if (kAxisNames[i] == name) return static_cast<Axis>(i);
    return std::nullopt;
}

// This holds only while the pad's keys, triggers included, are the last block of the enum, from
// PadA up to Count. A key of another kind added after PadA would be taken for a pad key.
bool isPadKey(Key key) {
    return key >= Key::PadA && key < Key::Count;
}

// Counts on from Pointer0, so the three pointer keys must stay consecutive: button 2 gives the key
// two after Pointer0, the middle one. For other buttons Input ignores presses and releases and
// answers its queries with false.
std::optional<Key> pointerKey(int button) {
    if (button < 0 || button > 2) return std::nullopt;
    return static_cast<Key>(static_cast<int>(Key::Pointer0) + button);
}

}  // namespace ws
