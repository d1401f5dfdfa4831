// The action map: default bindings and reading actions from the input.
#include "engine/Actions.h"

#include <algorithm>

#include "engine/Input.h"

namespace ws {
namespace {

constexpr std::array<std::string_view, kActionCount> kActionNames = {
    "MoveForward", "MoveRight", "Look X",  "Look Y",  "Jump",  "Fire", "Aim",  "Reload",      "Weapon1",
    "Weapon2",     "Weapon3",   "Weapon4", "Weapon5", "Pause", "Back", "Zoom", "NightVision",
};

ActionBinding keyBinding(Key k, float scale = 1.0f) {
    return {k, std::nullopt, scale};
}
ActionBinding axisBinding(Axis a) {
    return {std::nullopt, a, 1.0f};
}

}  // namespace

ActionMap::ActionMap() {
    restoreDefaults();
}

void ActionMap::restoreDefaults() {
    for (auto& list : bindings_)
        list.clear();
    // Mouse and keyboard first, then the game controller: the left stick walks, the right stick
    // looks, the triggers fire and aim.
    bindings_[index(Action::MoveForward)] = {keyBinding(Key::W), keyBinding(Key::S, -1.0f),
                                             keyBinding(Key::Up), keyBinding(Key::Down, -1.0f),
                                             axisBinding(Axis::Vertical)};
    bindings_[index(Action::MoveRight)] = {keyBinding(Key::D), keyBinding(Key::A, -1.0f),
                                           keyBinding(Key::Right), keyBinding(Key::Left, -1.0f),
                                           axisBinding(Axis::Horizontal)};
    bindings_[index(Action::LookX)] = {axisBinding(Axis::MouseX), axisBinding(Axis::PadLookX)};
    bindings_[index(Action::LookY)] = {axisBinding(Axis::MouseY), axisBinding(Axis::PadLookY)};
    bindings_[index(Action::Jump)] = {keyBinding(Key::Space), keyBinding(Key::PadA)};
    bindings_[index(Action::Fire)] = {keyBinding(Key::Pointer0), keyBinding(Key::PadRightTrigger)};
    bindings_[index(Action::Aim)] = {keyBinding(Key::Pointer1), keyBinding(Key::PadLeftTrigger)};
    bindings_[index(Action::Reload)] = {keyBinding(Key::R), keyBinding(Key::PadX)};
    const Key digits[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5};
    const Key pad[] = {Key::PadUp, Key::PadRight, Key::PadDown, Key::PadLeft, Key::PadY};
    for (int i = 0; i < 5; ++i)
        bindings_[index(Action::Weapon1) + static_cast<size_t>(i)] = {keyBinding(digits[i]),
                                                                      keyBinding(pad[i])};
    bindings_[index(Action::Pause)] = {keyBinding(Key::P), keyBinding(Key::PadStart)};
    bindings_[index(Action::Back)] = {keyBinding(Key::Escape), keyBinding(Key::PadB)};
    // A controller has no wheel: its bumpers step the zoom, the right one deeper.
    bindings_[index(Action::Zoom)] = {axisBinding(Axis::MouseScrollWheel), keyBinding(Key::PadRightShoulder),
                                      keyBinding(Key::PadLeftShoulder, -1.0f)};
    bindings_[index(Action::NightVision)] = {keyBinding(Key::N), keyBinding(Key::PadBack)};
}

void ActionMap::rebind(Action a, Key key, float sign) {
    // The binding replaced is the first of the same device and direction; a key pressed for an
    // action that had none of that kind is added.
    const bool pad = isPadKey(key);
    for (ActionBinding& b : bindings_[index(a)])
        if (b.key && isPadKey(*b.key) == pad && (b.scale < 0.0f) == (sign < 0.0f)) {
            b.key = key;
            return;
        }
    bind(a, keyBinding(key, sign < 0.0f ? -1.0f : 1.0f));
}

std::optional<Key> ActionMap::boundKey(Action a, bool pad, float sign) const {
    for (const ActionBinding& b : bindings(a))
        if (b.key && isPadKey(*b.key) == pad && (b.scale < 0.0f) == (sign < 0.0f)) return b.key;
    return std::nullopt;
}

bool ActionMap::held(const Input& in, Action a) const {
    for (const ActionBinding& b : bindings(a))
        if (b.key && in.key(*b.key)) return true;
    return false;
}

bool ActionMap::down(const Input& in, Action a) const {
    for (const ActionBinding& b : bindings(a))
        if (b.key && in.keyDown(*b.key)) return true;
    return false;
}

bool ActionMap::up(const Input& in, Action a) const {
    // Released when the last of its keys lets go.
    bool released = false;
    for (const ActionBinding& b : bindings(a))
        if (b.key) {
            if (in.key(*b.key)) return false;
            released = released || in.keyUp(*b.key);
        }
    return released;
}

float ActionMap::value(const Input& in, Action a) const {
    // The zoom counts notches, as the wheel gives them: a key makes one as it goes down, not one a
    // frame while held.
    const bool notches = a == Action::Zoom;
    float v = 0.0f;
    for (const ActionBinding& b : bindings(a)) {
        if (b.key && (notches ? in.keyDown(*b.key) : in.key(*b.key))) v += b.scale;
        if (b.axis) v += in.axis(*b.axis) * b.scale;
    }
    if (a == Action::MoveForward || a == Action::MoveRight) v = std::clamp(v, -1.0f, 1.0f);
    return v;
}

std::string_view actionName(Action a) {
    const int i = static_cast<int>(a);
    return i >= 0 && i < kActionCount ? kActionNames[static_cast<size_t>(i)] : std::string_view{};
}

std::optional<Action> actionNamed(std::string_view name) {
    for (size_t i = 0; i < kActionNames.size(); ++i)
        if (kActionNames[i] == name) return static_cast<Action>(i);
    return std::nullopt;
}

}  // namespace ws
