// Input state: held keys, this frame's presses and releases, and the axes.
#include "engine/Input.h"

namespace ws {

float Input::axis(std::string_view name) const {
    auto it = axes_.find(std::string(name));
    float value = it == axes_.end() ? 0.0f : it->second;
    // The movement axes also follow the usual keys.
    if (name == "Horizontal") value += (key("D") ? 1.0f : 0.0f) - (key("A") ? 1.0f : 0.0f);
    if (name == "Vertical") value += (key("W") ? 1.0f : 0.0f) - (key("S") ? 1.0f : 0.0f);
    if (name == "Horizontal" || name == "Vertical") value = glm::clamp(value, -1.0f, 1.0f);
    return value;
}

void Input::press(std::string_view name) {
    std::string k(name);
    if (held_.insert(k).second) down_.insert(k);
}

void Input::release(std::string_view name) {
    std::string k(name);
    if (held_.erase(k) > 0) up_.insert(k);
}

void Input::endFrame() {
    down_.clear();
    up_.clear();
    for (const char* motion : {"Mouse X", "Mouse Y"}) axes_.erase(motion);
}

}  // namespace ws
