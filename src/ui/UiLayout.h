// Where the UI stands on screen: each active widget's rectangle on the 1280 by 720 reference
// canvas, the order widgets are drawn in and the masks that clip them, the canvas fitted into a
// window, and the button a click at a point reaches. Plain geometry over the scene; the renderer,
// the window and scripts all use it.
//
// Canvas coordinates are the ones content writes: the origin at the canvas's centre, y up. Screen
// and script coordinates count pixels of the reference canvas from its top-left corner, y down.
//
// Anchors place a rectangle within its parent's (a top-level one within the part of the canvas
// the window shows): anchorMin and anchorMax are fractions of the parent's width and height, the
// anchored position is the pivot's offset from the anchor point, and where the two anchors part
// the rectangle stretches with its parent, sizeDelta then being what it adds to that span. Both
// anchors at the middle, the default, put the anchor point at the parent's pivot (its centre unless
// its pivot was moved), whatever the window: every scene made before anchors lays out as it did.
#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace ws {

class Scene;
class SceneObject;
class RectTransform;
class Button;

inline constexpr float kCanvasWidth = 1280.0f;
inline constexpr float kCanvasHeight = 720.0f;

struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    glm::vec2 size() const { return max - min; }
    // The part both share; empty (max below min) when they do not meet.
    UiRect meet(const UiRect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
};

// The reference canvas, centred on the origin: what a window of its shape shows.
inline constexpr UiRect kReferenceArea{{-kCanvasWidth * 0.5f, -kCanvasHeight * 0.5f},
                                       {kCanvasWidth * 0.5f, kCanvasHeight * 0.5f}};

// A widget's rectangle in canvas coordinates: its pivot at its world position moved by its
// anchors and its ancestors', its size scaled by its object's scale. `area` is the part of the
// canvas the window shows, which top-level rectangles anchor to.
UiRect rectOf(const RectTransform& rect, const UiRect& area = kReferenceArea);

// The rectangle a widget draws in: its own, else its nearest ancestor's (a button's label that has
// no rectangle fills the button). Null outside any rectangle.
const RectTransform* rectFor(const SceneObject& o);

// One active object of the UI as laid out for a frame.
struct UiElement {
    SceneObject* object = nullptr;
    const RectTransform* rectTransform = nullptr;  // its own or its nearest ancestor's
    UiRect rect;                                   // where it draws
    UiRect clip;           // what of it shows: the rectangles of the masks above it met
    bool clipped = false;  // whether any mask or clip is above it
};

// Every active object from a topmost rectangle (a canvas) down, in drawing order: parents before
// children, siblings in order, so later entries are drawn on top.
std::vector<UiElement> layoutUi(const Scene& scene, const UiRect& area = kReferenceArea);
std::vector<SceneObject*> uiDrawOrder(const Scene& scene);

// The top-most interactable, enabled button on an active object whose rectangle holds the canvas
// point, where no mask above it hides the point; null when there is none.
Button* buttonAt(const Scene& scene, glm::vec2 canvasPoint, const UiRect& area = kReferenceArea);

// The reference canvas scaled, whole, into a window and centred in it.
struct CanvasFit {
    float scale = 1.0f;
    glm::vec2 offset{0.0f};  // of the canvas's top-left corner, in window pixels

    static CanvasFit into(int windowWidth, int windowHeight);
    // Window pixels (from the top-left, y down) to canvas coordinates, and back.
    glm::vec2 toCanvas(glm::vec2 windowPixel) const;
    glm::vec2 toWindow(glm::vec2 canvasPoint) const;
};

// The part of the canvas a window shows: the reference canvas, widened or heightened to the
// window's shape (a wide window shows more canvas left and right of the reference).
UiRect canvasArea(int windowWidth, int windowHeight);

// Script and screen coordinates (reference pixels from the top-left, y down) to canvas coordinates.
glm::vec2 canvasFromScreen(glm::vec2 screen);

}  // namespace ws
