// Widget rectangles, drawing order, hit-testing and the canvas's fit into a window.
#include "ui/UiLayout.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"

namespace ws {

UiRect rectOf(const RectTransform& rect) {
    const Transform& t = rect.gameObject().transform();
    glm::vec3 at = t.position();
    glm::vec3 scale = t.lossyScale();
    glm::vec2 size = rect.sizeDelta * glm::abs(glm::vec2(scale.x, scale.y));
    glm::vec2 min = glm::vec2(at.x, at.y) - size * rect.pivot;
    return {min, min + size};
}

const RectTransform* rectFor(const SceneObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (const RectTransform* r = t->object().getComponent<RectTransform>()) return r;
    return nullptr;
}

namespace {

// Below an object without a rectangle (a mission's "Game" holding its canvas) the search goes on;
// from the first rectangle down, the whole active subtree is UI.
void collect(SceneObject& o, bool inUi, std::vector<SceneObject*>& out) {
    if (!o.activeSelf()) return;
    inUi = inUi || o.getComponent<RectTransform>() != nullptr;
    if (inUi) out.push_back(&o);
    for (Transform* child : o.transform().children())
        collect(child->object(), inUi, out);
}

}  // namespace

std::vector<SceneObject*> uiDrawOrder(const Scene& scene) {
    std::vector<SceneObject*> out;
    for (SceneObject* root : scene.roots())
        collect(*root, false, out);
    return out;
}

Button* buttonAt(const Scene& scene, glm::vec2 canvasPoint) {
    std::vector<SceneObject*> order = uiDrawOrder(scene);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Button* b = (*it)->getComponent<Button>();
        const RectTransform* r = (*it)->getComponent<RectTransform>();
        if (!b || !r || !b->interactable || !b->enabled()) continue;
        if (rectOf(*r).contains(canvasPoint)) return b;
    }
    return nullptr;
}

CanvasFit CanvasFit::into(int windowWidth, int windowHeight) {
    CanvasFit fit;
    float w = static_cast<float>(std::max(windowWidth, 1));
    float h = static_cast<float>(std::max(windowHeight, 1));
    fit.scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
    fit.offset = (glm::vec2(w, h) - glm::vec2(kCanvasWidth, kCanvasHeight) * fit.scale) * 0.5f;
    return fit;
}

glm::vec2 CanvasFit::toCanvas(glm::vec2 windowPixel) const {
    return canvasFromScreen((windowPixel - offset) / scale);
}

glm::vec2 CanvasFit::toWindow(glm::vec2 canvasPoint) const {
    glm::vec2 screen(canvasPoint.x + kCanvasWidth * 0.5f, kCanvasHeight * 0.5f - canvasPoint.y);
    return offset + screen * scale;
}

glm::vec2 canvasFromScreen(glm::vec2 screen) {
    return {screen.x - kCanvasWidth * 0.5f, kCanvasHeight * 0.5f - screen.y};
}

}  // namespace ws
