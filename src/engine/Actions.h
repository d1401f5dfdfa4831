// The player's actions (move, look, fire, aim, reload, ...) and the keys and axes bound to them.
// The game asks for actions, never for keys, so that a player can bind them again; the defaults
// are the usual mouse and keyboard ones and a game controller's (docs/controls.md lists them).
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Keys.h"

namespace ws {

class Input;

enum class Action {
    MoveForward,  // -1 (back) .. 1 (forward)
    MoveRight,    // -1 (left) .. 1 (right)
    LookX,        // this frame's turn, in the pointer's units
    LookY,
    Jump,
    Fire,
    Aim,
    Reload,
    Weapon1,
    Weapon2,
    Weapon3,
    Weapon4,
    Weapon5,
    Pause,
    Back,
    Zoom,  // this frame's notches towards a deeper zoom; a key gives one as it goes down
    NightVision,
    Count
};
constexpr int kActionCount = static_cast<int>(Action::Count);

// One way to trigger an action: a key, which counts as scale while held, or an axis times scale.
struct ActionBinding {
    std::optional<Key> key;
    std::optional<Axis> axis;
    float scale = 1.0f;
    bool operator==(const ActionBinding&) const = default;
};

class ActionMap {
public:
    ActionMap();  // the default bindings

    const std::vector<ActionBinding>& bindings(Action a) const { return bindings_[index(a)]; }
    void bind(Action a, ActionBinding binding) { bindings_[index(a)].push_back(binding); }
    void unbind(Action a) { bindings_[index(a)].clear(); }
    void restoreDefaults();
    // Binds the action to `key` in place of its first key of the same kind (keyboard and mouse, or
    // game controller) and direction (`sign` below 0 for the back and left halves of movement).
    void rebind(Action a, Key key, float sign = 1.0f);
    // That first key, as a settings panel shows it; empty when there is none.
    std::optional<Key> boundKey(Action a, bool pad, float sign = 1.0f) const;

    // A button action: held while one of its keys is held; down or up in the frame one changed.
    bool held(const Input& in, Action a) const;
    bool down(const Input& in, Action a) const;
    bool up(const Input& in, Action a) const;
    // The sum of its keys and axes; the two movement actions stay within -1..1.
    float value(const Input& in, Action a) const;

    bool operator==(const ActionMap&) const = default;

private:
    static size_t index(Action a) { return static_cast<size_t>(a); }
    std::array<std::vector<ActionBinding>, kActionCount> bindings_;
};

// The name of an action as settings and docs write it ("MoveForward", "Look X", "Fire").
std::string_view actionName(Action a);
std::optional<Action> actionNamed(std::string_view name);

}  // namespace ws
