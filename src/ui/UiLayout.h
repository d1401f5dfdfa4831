// Where the UI stands on screen: each active widget's rectangle on the 1280 by 720 reference
// canvas, the order widgets are drawn in, the canvas fitted into a window, and the button a click
// at a point reaches. Plain geometry over the scene; the renderer and the window both use it.
//
// Canvas coordinates are the ones content writes: the origin at the canvas's centre, y up. Screen
// and script coordinates count pixels of the reference canvas from its top-left corner, y down.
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
};

// A widget's rectangle in canvas coordinates: its pivot at its world position, its size scaled by
// its object's scale.
UiRect rectOf(const RectTransform& rect);

// The rectangle a widget draws in: its own, else its nearest ancestor's (a button's label that has
// no rectangle fills the button). Null outside any rectangle.
const RectTransform* rectFor(const SceneObject& o);

// Every active object from a topmost rectangle (a canvas) down, in drawing order:
// parents before children, siblings in order, so later entries are drawn on top.
std::vector<SceneObject*> uiDrawOrder(const Scene& scene);

// The top-most interactable, enabled button on an active object whose rectangle holds the canvas
// point; null when there is none.
Button* buttonAt(const Scene& scene, glm::vec2 canvasPoint);

// The reference canvas scaled, whole, into a window and centred in it.
struct CanvasFit {
    float scale = 1.0f;
    glm::vec2 offset{0.0f};  // of the canvas's top-left corner, in window pixels

    static CanvasFit into(int windowWidth, int windowHeight);
    // Window pixels (from the top-left, y down) to canvas coordinates, and back.
    glm::vec2 toCanvas(glm::vec2 windowPixel) const;
    glm::vec2 toWindow(glm::vec2 canvasPoint) const;
};

// Script and screen coordinates (reference pixels from the top-left, y down) to canvas coordinates.
glm::vec2 canvasFromScreen(glm::vec2 screen);

}  // namespace ws
