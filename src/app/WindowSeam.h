// What the command line asks of the window, which lives in a layer above it: playing the game in
// a window, and a drawing surface for scripts run with --window. The executable hands these in;
// without them every command stays headless.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ws {

class Runtime;

// A frame read back from the window: RGBA, rows from the top.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// A window a script draws the current frame into, at the reference canvas's size.
class ScriptSurface {
public:
    virtual ~ScriptSurface() = default;
    // Draws the scene and UI as they stand and reads the frame back.
    virtual Capture capture() = 0;
    // Puts the window's losing (or getting back) the keyboard on its event queue, as the system
    // would when the player switches away; the next pumpEvents hears it.
    virtual void pushFocus(bool focused) = 0;
    // Hears what reached the window since the last frame, before a frame is stepped.
    virtual void pumpEvents() = 0;
};

struct WindowSupport {
    // Plays the game in a window until it quits; returns the exit code, or -1 with `why` filled
    // when no window can be opened (no display).
    std::function<int(Runtime&, std::string& why)> play;
    // A surface for a script, `width` by `height` pixels (0 for the canvas's own size); null with
    // `why` filled when no window can be opened.
    std::function<std::unique_ptr<ScriptSurface>(Runtime&, int width, int height, std::string& why)>
        openForScript;
};

}  // namespace ws
