// Game controllers through SDL_GameController, plugged in and out while the game runs. Their
// buttons become the runtime's pad keys; the left stick walks ("Horizontal", "Vertical"), the right
// stick turns the view ("Pad Look X", "Pad Look Y", in the mouse's units so that either feels the
// same), and the triggers count as keys once pulled past half-way.
#pragma once

#include <SDL.h>

#include <glm/glm.hpp>
#include <vector>

namespace ws {

class Input;

// A stick's position past its dead zone, rescaled so that it still runs from 0 to 1 in every
// direction; inside the dead zone it rests at 0.
glm::vec2 pastDeadZone(glm::vec2 stick, float deadZone);
// The turn of one frame from the right stick, in the mouse's units: squared for fine aim near the
// middle, full tilt turning as fast as a brisk sweep of the mouse.
glm::vec2 stickLook(glm::vec2 stick, double seconds);

class Gamepads {
public:
    static constexpr float kDeadZone = 0.2f;
    static constexpr float kLookRate = 75.0f;  // mouse units a second at full tilt (150° at look speed 2)

    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's controller support; those already plugged in arrive as added events.
    void start();
    // Plug-in, removal and buttons; false for events of another kind.
    bool handle(const SDL_Event& e, Input& in);
    // The sticks and triggers as they stand, once a frame. The left stick also comes back as
    // `pointer`, for moving the pointer in menus.
    void feed(Input& in, double seconds, glm::vec2& pointer);
    bool any() const { return !pads_.empty(); }

private:
    float axis(SDL_GameControllerAxis a) const;  // the pad pushed furthest, -1..1

    std::vector<SDL_GameController*> pads_;
    bool started_ = false;
};

}  // namespace ws
