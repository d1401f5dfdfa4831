// Keys, pointer buttons and axes, as the frame sees them. Keys are named ("W", "Space",
// "LeftShift", "Escape", "R", "1"); pointer buttons are numbered from 0 (left). "Down" and "Up"
// hold for the one frame in which the change happened.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include <glm/glm.hpp>

namespace ws {

class Input {
public:
    bool key(std::string_view name) const { return held_.contains(std::string(name)); }
    bool keyDown(std::string_view name) const { return down_.contains(std::string(name)); }
    bool keyUp(std::string_view name) const { return up_.contains(std::string(name)); }
    bool pointer(int button) const { return key(pointerKey(button)); }
    bool pointerDown(int button) const { return keyDown(pointerKey(button)); }
    bool pointerUp(int button) const { return keyUp(pointerKey(button)); }
    // Named axes: "Horizontal", "Vertical" (-1..1), "Mouse X", "Mouse Y" (this frame's motion).
    float axis(std::string_view name) const;
    glm::vec2 pointerPosition() const { return pointerPosition_; }

    // Fed by the window, or by scenario scripts.
    void press(std::string_view name);
    void release(std::string_view name);
    void pressPointer(int button) { press(pointerKey(button)); }
    void releasePointer(int button) { release(pointerKey(button)); }
    void setAxis(std::string_view name, float value) { axes_[std::string(name)] = value; }
    void setPointerPosition(glm::vec2 p) { pointerPosition_ = p; }
    // Clears the one-frame changes and the pointer motion; called at the end of every frame.
    void endFrame();

private:
    static std::string pointerKey(int button) { return "Pointer" + std::to_string(button); }
    std::unordered_set<std::string> held_, down_, up_;
    std::unordered_map<std::string, float> axes_;
    glm::vec2 pointerPosition_{0.0f};
};

}  // namespace ws
