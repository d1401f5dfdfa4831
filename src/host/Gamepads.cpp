// Controllers open on their added event and close on their removed one; a removal lets go of
// every pad key, so nothing stays held by a pad that is gone.
#include "host/Gamepads.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Input.h"
#include "engine/Log.h"
#include "host/SdlKeys.h"

namespace ws {

glm::vec2 pastDeadZone(glm::vec2 stick, float deadZone) {
    const float length = glm::length(stick);
    if (length <= deadZone || length <= 0.0f) return glm::vec2(0.0f);
    const float reach = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    return stick * (reach / length);
}

glm::vec2 stickLook(glm::vec2 stick, double seconds) {
    return stick * glm::length(stick) * Gamepads::kLookRate * static_cast<float>(seconds);
}

Gamepads::~Gamepads() {
    for (SDL_GameController* pad : pads_)
        SDL_GameControllerClose(pad);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::start() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) log::warn(std::string("No game controllers: ") + SDL_GetError());
}

bool Gamepads::handle(const SDL_Event& e, Input& in) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                // A controller present at start is announced once more by SDL; keep one handle.
                bool known = std::any_of(pads_.begin(), pads_.end(), [&](SDL_GameController* p) {
                    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id;
                });
                if (known) {
                    SDL_GameControllerClose(pad);
                } else {
                    pads_.push_back(pad);
                    const char* name = SDL_GameControllerName(pad);
                    log::info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
                }
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = pads_.begin(); it != pads_.end(); ++it)
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    pads_.erase(it);
                    log::info("Game controller disconnected");
                    break;
                }
            for (int k = static_cast<int>(Key::PadA); k < kKeyCount; ++k)
                in.release(static_cast<Key>(k));
            for (Axis a : {Axis::Horizontal, Axis::Vertical})
                in.setAxis(a, 0.0f);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (std::optional<Key> k = padKeyOf(static_cast<SDL_GameControllerButton>(e.cbutton.button))) {
                if (e.type == SDL_CONTROLLERBUTTONDOWN)
                    in.press(*k);
                else
                    in.release(*k);
            }
            return true;
        default:
            return false;
    }
}

float Gamepads::axis(SDL_GameControllerAxis a) const {
    float furthest = 0.0f;
    for (SDL_GameController* pad : pads_) {
        const float v = std::max(-1.0f, SDL_GameControllerGetAxis(pad, a) / 32767.0f);
        if (std::abs(v) > std::abs(furthest)) furthest = v;
    }
    return furthest;
}

void Gamepads::feed(Input& in, double seconds, glm::vec2& pointer) {
    pointer = glm::vec2(0.0f);
    if (pads_.empty()) return;
    // SDL's sticks point down the screen for positive y; the game's forward is up.
    const glm::vec2 walk =
        pastDeadZone({axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)}, kDeadZone);
    in.setAxis(Axis::Horizontal, walk.x);
    in.setAxis(Axis::Vertical, walk.y);
    pointer = walk;
    const glm::vec2 look = stickLook(
        pastDeadZone({axis(SDL_CONTROLLER_AXIS_RIGHTX), -axis(SDL_CONTROLLER_AXIS_RIGHTY)}, kDeadZone),
        seconds);
    in.setAxis(Axis::PadLookX, look.x);
    in.setAxis(Axis::PadLookY, look.y);
    // A trigger is held from half-way in until it is let back to under a third, so that a finger
    // resting near the threshold does not fire a burst.
    const std::pair<SDL_GameControllerAxis, Key> triggers[] = {
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, Key::PadLeftTrigger},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Key::PadRightTrigger}};
    for (const auto& [trigger, key] : triggers) {
        const float pull = axis(trigger);
        if (pull > 0.5f)
            in.press(key);
        else if (pull < 0.33f)
            in.release(key);
    }
}

}  // namespace ws
