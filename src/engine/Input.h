// Keys, pointer buttons and axes, as the frame sees them (engine/Keys.h names them). "Down" and
// "Up" hold for the one frame in which the change happened. The game asks through its action map
// (engine/Actions.h) rather than for keys, so players can bind them again.
#pragma once

#include <array>
#include <bitset>
#include <glm/glm.hpp>
#include <string_view>

#include "engine/Actions.h"
#include "engine/Keys.h"

namespace ws {

class Input {
public:
    bool key(Key k) const { return held_[index(k)]; }
    bool keyDown(Key k) const { return down_[index(k)]; }
    bool keyUp(Key k) const { return up_[index(k)]; }
    bool pointer(int button) const { return is(held_, pointerKey(button)); }
    bool pointerDown(int button) const { return is(down_, pointerKey(button)); }
    bool pointerUp(int button) const { return is(up_, pointerKey(button)); }
    // The raw axis as the window or a script set it; the motions ("Mouse X", "Mouse Y", the wheel,
    // the right stick's turn) last one frame.
    float axis(Axis a) const { return axes_[static_cast<size_t>(a)]; }
    glm::vec2 pointerPosition() const { return pointerPosition_; }

    // What the game asks: an action through the bindings of the action map.
    bool action(Action a) const { return actions_.held(*this, a); }
    bool actionDown(Action a) const { return actions_.down(*this, a); }
    bool actionUp(Action a) const { return actions_.up(*this, a); }
    float actionValue(Action a) const { return actions_.value(*this, a); }
    ActionMap& actions() { return actions_; }
    const ActionMap& actions() const { return actions_; }

    // Fed by the window, or by scenario scripts.
    void press(Key k);
    void release(Key k);
    void pressPointer(int button);
    void releasePointer(int button);
    void setAxis(Axis a, float value) { axes_[static_cast<size_t>(a)] = value; }
    void setPointerPosition(glm::vec2 p) { pointerPosition_ = p; }
    // By name, for tests and tools; an unknown name is refused (false).
    bool press(std::string_view keyName);
    bool release(std::string_view keyName);
    bool setAxis(std::string_view axisName, float value);
    // The key was answered by one part of the game (a key being bound, a panel closed by Escape):
    // nothing else sees it this frame, nor its release.
    void consume(Key k);
    // The same for the action's keys that went down or up this frame.
    void consume(Action a);
    // Lets go of every held key, as when the window loses the keyboard.
    void releaseAll();
    // Clears the one-frame changes and the per-frame motion (pointer, wheel, the right stick's
    // turn); called at the end of every frame.
    void endFrame();

private:
    using Keys = std::bitset<kKeyCount>;
    static size_t index(Key k) { return static_cast<size_t>(k); }
    static bool is(const Keys& set, std::optional<Key> k) { return k && set[index(*k)]; }
    Keys held_, down_, up_;
    std::array<float, kAxisCount> axes_{};
    glm::vec2 pointerPosition_{0.0f};
    ActionMap actions_;
};

}  // namespace ws
