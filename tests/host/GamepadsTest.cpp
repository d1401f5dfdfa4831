// A controller's sticks: the dead zone that keeps a resting stick still, and the right stick's turn
// in the mouse's units; and every key SDL reports landing on a key of the game's own.
#include <gtest/gtest.h>

#include <set>

#include "engine/Input.h"
#include "host/Gamepads.h"
#include "host/SdlKeys.h"

namespace ws {
namespace {

TEST(Sticks, RestInsideTheDeadZoneAndReachFullTiltOutsideIt) {
    struct Case {
        glm::vec2 stick, expected;
    };
    const float dz = Gamepads::kDeadZone;
    const Case cases[] = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}},
        {{0.15f, -0.1f}, {0.0f, 0.0f}},      // a worn stick resting off-centre
        {{dz, 0.0f}, {0.0f, 0.0f}},          // the edge of the dead zone
        {{0.6f, 0.0f}, {0.5f, 0.0f}},        // half-way between the edge and full tilt
        {{0.0f, -1.0f}, {0.0f, -1.0f}},      // full tilt stays full
        {{0.8f, 0.8f}, {0.7071f, 0.7071f}},  // a corner past the circle is held on it
    };
    for (const Case& c : cases) {
        glm::vec2 got = pastDeadZone(c.stick, dz);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << c.stick.x << "," << c.stick.y;
    }
}

TEST(Sticks, TheRightStickTurnsByTheFrameTimeAndFinelyNearTheMiddle) {
    // A second at full tilt turns as far whatever the frame rate.
    glm::vec2 sixty(0.0f);
    for (int i = 0; i < 60; ++i)
        sixty += stickLook({1.0f, 0.0f}, 1.0 / 60);
    EXPECT_NEAR(sixty.x, Gamepads::kLookRate, 1e-3f);
    EXPECT_NEAR(stickLook({1.0f, 0.0f}, 0.5).x, Gamepads::kLookRate * 0.5f, 1e-4f);
    // Half tilt turns a quarter as fast, for fine aim.
    EXPECT_NEAR(stickLook({0.0f, 0.5f}, 1.0).y, Gamepads::kLookRate * 0.25f, 1e-4f);
}

SDL_Event padButton(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// A controller has no wheel: through the scope its bumpers step the zoom, the right one deeper, a
// notch a press however long the button is held, as the wheel's notches do.
TEST(PadButtons, TheBumpersStepTheZoomANotchAPress) {
    Gamepads pads;
    Input in;
    struct Step {
        SDL_GameControllerButton button;
        bool down;
        float zoom;
    };
    const Step steps[] = {
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true, 1.0f},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false, 0.0f},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true, -1.0f},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false, 0.0f},
        {SDL_CONTROLLER_BUTTON_A, true, 0.0f},  // jumping does not zoom
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(pads.handle(padButton(s.button, s.down), in));
        EXPECT_FLOAT_EQ(in.actionValue(Action::Zoom), s.zoom) << s.button << (s.down ? " down" : " up");
        in.endFrame();
    }
    ASSERT_TRUE(pads.handle(padButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true), in));
    in.endFrame();
    EXPECT_TRUE(in.key(Key::PadRightShoulder));
    EXPECT_FLOAT_EQ(in.actionValue(Action::Zoom), 0.0f) << "held, the zoom steps no further";
}

TEST(SdlKeyTable, EveryKeyOfTheKeyboardMouseAndControllerReachesItsOwnKey) {
    std::set<Key> reached;
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code)
        if (std::optional<Key> k = keyOf(static_cast<SDL_Scancode>(code))) reached.insert(*k);
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (std::optional<Key> k = padKeyOf(static_cast<SDL_GameControllerButton>(b))) reached.insert(*k);
    for (Uint8 b : {SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT})
        if (std::optional<Key> k = mouseKeyOf(b)) reached.insert(*k);
    // The triggers are axes, held past half-way by the controller code.
    reached.insert(Key::PadLeftTrigger);
    reached.insert(Key::PadRightTrigger);
    EXPECT_EQ(reached.size(), static_cast<size_t>(kKeyCount));
    EXPECT_EQ(keyOf(SDL_SCANCODE_0), Key::Digit0);
    EXPECT_EQ(keyOf(SDL_SCANCODE_1), Key::Digit1);
    EXPECT_EQ(keyOf(SDL_SCANCODE_F12), Key::F12);
    EXPECT_EQ(keyOf(SDL_SCANCODE_KP_ENTER), Key::Enter);
}

}  // namespace
}  // namespace ws
