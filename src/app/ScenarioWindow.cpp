// The script commands that look at the screen: a click or a drag at canvas coordinates through
// hit-testing, a screenshot of the window, a pixel's colour and the window's focus. All but the
// click and the drag need --window.
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>

#include "app/ScenarioRunner.h"
#include "app/WindowSeam.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "ui/UiLayout.h"
#include "ui/UiPointer.h"

namespace ws {
namespace {

// "#rrggbb" or "#rrggbbaa".
bool parseColor(const std::string& text, int (&rgba)[4]) {
    // A leading # and three or four pairs make 7 or 9 characters; the length is tested first, so
    // text[0] exists. "#ff8000" yields 255, 128, 0 and the alpha preset below, 255.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    rgba[3] = 255;
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        char* end = nullptr;
        std::string pair = text.substr(i, 2);
        long v = std::strtol(pair.c_str(), &end, 16);
        // strtol stops at the first character that is no hex digit, so a pair such as "1g" leaves
        // end short of the terminator and the whole colour is refused.
        if (*end != '\0' || pair.size() != 2) return false;
        rgba[c] = static_cast<int>(v);
    }
    return true;
}

// Reads three bytes from p and leaves alpha out. Each is padded to two digits, so 255, 8, 0 shows
// as #ff0800, the form a script writes.
std::string hex(const std::uint8_t* p) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", p[0], p[1], p[2]);
    return buf;
}

}  // namespace

void ScenarioRunner::click(const Words& args) {
    if (!usage(args, 2, 2, "click X Y")) return;
    long long x = 0, y = 0;
    // Coordinates count from 0, so the largest one accepted is the canvas size less one.
    if (!integer(args[0], 0, static_cast<long long>(kCanvasWidth) - 1, x)) return;
    if (!integer(args[1], 0, static_cast<long long>(kCanvasHeight) - 1, y)) return;
    glm::vec2 at = canvasFromScreen({static_cast<float>(x), static_cast<float>(y)});
    Button* button = buttonAt(runtime_.scene(), at);
    std::string where = "at " + std::to_string(x) + " " + std::to_string(y);
    // An empty spot is reported as a failed check, and returning here keeps the null button from
    // being pressed below.
    if (!button) return check(false, "a button that can be pressed " + where, "none there");
    check(button->press(), "a button that can be pressed " + where,
          "\"" + button->gameObject().name() + "\" refused the press");
}

// A press at the first point, the pointer moved to the second in a few steps, and let go there: a
// player's drag of a slider or a scroll view, through the pointer the window uses.
void ScenarioRunner::drag(const Words& args) {
    if (!usage(args, 4, 4, "drag X0 Y0 X1 Y1")) return;
    long long at[4] = {};
    for (int i = 0; i < 4; ++i) {
        // Even positions are x and odd ones y, so X1 at i = 2 is held to the width and Y1 at i = 3
        // to the height.
        const long long most = static_cast<long long>(i % 2 == 0 ? kCanvasWidth : kCanvasHeight) - 1;
        if (!integer(args[static_cast<size_t>(i)], 0, most, at[i])) return;
    }
    const glm::vec2 from = canvasFromScreen({static_cast<float>(at[0]), static_cast<float>(at[1])});
    const glm::vec2 to = canvasFromScreen({static_cast<float>(at[2]), static_cast<float>(at[3])});
    // The pointer lives for this command alone, and down, the moves and up must come in that
    // order; no frame is stepped here between them.
    UiPointer pointer(runtime_);
    pointer.down(from);
    constexpr int kSteps = 8;
    // Counting starts at 1 because down already stood at the first point, and ends on the full
    // fraction, so the last move reaches the second point before up. From x 100 to 180 the moves
    // go to 110, 120 and so on to 180.
    for (int i = 1; i <= kSteps; ++i)
        pointer.move(from + (to - from) * (static_cast<float>(i) / kSteps));
    pointer.up(to);
}

void ScenarioRunner::focus(const Words& args) {
    if (!usage(args, 1, 1, "focus lost|gained")) return;
    // A quoted "lost" is a Text word, not a Bare one, and is refused.
    const bool bare = args[0].kind == WordKind::Bare;
    if (!bare || (args[0].text != "lost" && args[0].text != "gained"))
        return fail("expected lost or gained, found " + showWord(args[0]));
    if (!surface_)
        return fail("expected a window to lose its focus, found none: run the script with --window");
    surface_->pushFocus(args[0].text == "gained");
}

// On false the line has already been failed, so callers just return. On true the frame has a
// positive width and some pixel data.
bool ScenarioRunner::captured(Capture& out) {
    if (!surface_) {
        fail("expected a window to draw into, found none: run the script with --window");
        return false;
    }
    out = surface_->capture();
    if (out.width <= 0 || out.rgba.empty()) {
        fail("expected a frame read back from the window, found none");
        return false;
    }
    return true;
}

void ScenarioRunner::screenshot(const Words& args) {
    if (!usage(args, 1, 1, "screenshot FILE")) return;
    Capture frame;
    if (!captured(frame)) return;
    // Four channels a pixel, with rows packed end to end, make the stride width * 4. stb returns 0
    // when it could not write.
    bool written = stbi_write_png(args[0].text.c_str(), frame.width, frame.height, 4, frame.rgba.data(),
                                  frame.width * 4) != 0;
    check(written, "a screenshot written to " + args[0].text, "it could not be written");
}

void ScenarioRunner::expectPixel(const Words& args) {
    if (!usage(args, 4, 4, "expect pixel X Y COLOR TOLERANCE")) return;
    long long x = 0, y = 0, tolerance = 0;
    if (!integer(args[0], 0, static_cast<long long>(kCanvasWidth) - 1, x)) return;
    if (!integer(args[1], 0, static_cast<long long>(kCanvasHeight) - 1, y)) return;
    // Left unset until parseColor succeeds, which fills all four entries.
    int want[4];
    if (!parseColor(args[2].text, want))
        return fail("expected a colour as #rrggbb, found " + showWord(args[2]));
    if (!integer(args[3], 0, 255, tolerance)) return;
    // The frame is read back only after every argument has passed, so a mistyped colour is
    // reported as such even without a window.
    Capture frame;
    if (!captured(frame)) return;
    // The window is made at the reference size, so canvas pixels are window pixels.
    int px = static_cast<int>(x * frame.width / static_cast<long long>(kCanvasWidth));
    // Multiplying before dividing keeps the scale exact until it rounds down: in a frame twice the
    // canvas height, y 10 is row 20. As y is below the canvas height, py stays below the frame's.
    int py = static_cast<int>(y * frame.height / static_cast<long long>(kCanvasHeight));
    // Rows times width plus column, at four bytes a pixel: column 5 of row 2 in a frame 800 wide
    // starts at byte 6420. The cast makes the product size_t, not int.
    const std::uint8_t* p = &frame.rgba[(static_cast<size_t>(py) * frame.width + px) * 4];
    bool close = true;
    // Each channel has to be within the tolerance by itself: with 8, a wanted 100 accepts 92 to
    // 108. Alpha is not compared, even when the script gives one.
    for (int c = 0; c < 3; ++c)
        close = close && std::abs(p[c] - want[c]) <= tolerance;
    check(close,
          "pixel " + std::to_string(x) + " " + std::to_string(y) + " within " + std::to_string(tolerance) +
              " of " + args[2].text,
          hex(p));
}

}  // namespace ws
