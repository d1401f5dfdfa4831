// The bot's controls, written as the default bindings of the player's actions (docs/controls.md).
#include "app/BotInput.h"

#include "engine/Input.h"

namespace ws {

void BotInput::move(float ahead, float sideways) {
    input_.setAxis(Axis::Vertical, ahead);
    input_.setAxis(Axis::Horizontal, sideways);
}

void BotInput::look(float yawDegrees, float pitchDegrees, float degreesPerUnit) {
    if (degreesPerUnit <= 0.0f) return;
    // Pointer motion up raises the view; the view's pitch counts down as positive.
    input_.setAxis(Axis::MouseX, yawDegrees / degreesPerUnit);
    input_.setAxis(Axis::MouseY, -pitchDegrees / degreesPerUnit);
}

void BotInput::fire(bool on) {
    if (on != input_.pointer(0)) on ? input_.pressPointer(0) : input_.releasePointer(0);
}

void BotInput::aim(bool on) {
    if (on != input_.pointer(1)) on ? input_.pressPointer(1) : input_.releasePointer(1);
}

void BotInput::reload() {
    input_.press(Key::R);
    reloadHeld_ = true;
}

void BotInput::afterFrame() {
    if (reloadHeld_) input_.release(Key::R);
    reloadHeld_ = false;
}

void BotInput::releaseAll() {
    move(0.0f, 0.0f);
    fire(false);
    aim(false);
    afterFrame();
}

}  // namespace ws
