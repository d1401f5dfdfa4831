// The playtest bot's hands: every key, pointer button and axis it touches, in one place, so that a
// change of the player's controls is a change here only.
#pragma once

namespace ws {

class Input;

class BotInput {
public:
    explicit BotInput(Input& input) : input_(input) {}

    // Walking: ahead and sideways from -1 to 1, held until changed.
    void move(float ahead, float sideways);
    // Turns the view by degrees this frame; degreesPerUnit is the player's look speed.
    void look(float yawDegrees, float pitchDegrees, float degreesPerUnit);
    // The trigger and the aim button, held while on.
    void fire(bool on);
    void aim(bool on);
    // One press of the reload key, let go after the next frame.
    void reload();

    // After each frame: a tapped key comes back up.
    void afterFrame();
    // Hands off the controls.
    void releaseAll();

private:
    Input& input_;
    bool reloadHeld_ = false;
};

}  // namespace ws
