// Widget rectangles with their anchors, drawing order, masks, hit-testing and the canvas's fit
// into a window.
#include "ui/UiLayout.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"

namespace ws {
namespace {

// What a rectangle hands its children: its size and pivot in its own units, and how far anchors
// have moved it (and so everything below it) from where its transform alone puts it.
struct Frame {
    glm::vec2 size{0.0f};
    glm::vec2 pivot{0.5f};
    glm::vec3 shift{0.0f};
};

// The top-level rectangles' parent: the part of the canvas the window shows, pivoted at its centre.
Frame areaFrame(const UiRect& area) {
    Frame f;
    f.size = area.size();
    f.shift = glm::vec3((area.min + area.max) * 0.5f, 0.0f);
    return f;
}

// Lays out one rectangle within its parent's frame: the frame it hands on, and its canvas rectangle.
Frame place(const RectTransform& r, const Frame& parent, UiRect& out) {
    const Transform& t = r.gameObject().transform();
    Frame f;
    f.size = parent.size * (r.anchorMax - r.anchorMin) + r.sizeDelta;
    f.pivot = r.pivot;
    // The anchor point, from the parent's pivot, in the parent's own units; turned and scaled as
    // the parent's transform turns and scales its children.
    // Anchors left at the middle, the default, stand at the parent's pivot: where every rectangle
    // stood before anchors, the same as the middle unless the parent's pivot was moved (a scroll
    // view's content pivoted at its left edge keeps its items where they were placed).
    glm::vec2 anchor(0.0f);
    if (r.anchorMin != glm::vec2(0.5f) || r.anchorMax != glm::vec2(0.5f))
        anchor = (r.anchorMin + (r.anchorMax - r.anchorMin) * r.pivot - parent.pivot) * parent.size;
    glm::vec3 local(anchor, 0.0f);
    if (const Transform* up = t.parent()) local = glm::mat3(up->localToWorld()) * local;
    f.shift = parent.shift + local;
    glm::vec3 at = t.position() + f.shift;
    glm::vec3 scale = t.lossyScale();
    glm::vec2 size = f.size * glm::abs(glm::vec2(scale.x, scale.y));
    out.min = glm::vec2(at.x, at.y) - size * r.pivot;
    out.max = out.min + size;
    return f;
}

bool clips(const SceneObject& o) {
    const Mask* m = o.getComponent<Mask>();
    const RectClip* c = o.getComponent<RectClip>();
    return (m && m->enabled()) || (c && c->enabled());
}

// Below an object without a rectangle (a mission's "Game" holding its canvas) the search goes on;
// from the first rectangle down, the whole active subtree is UI.
void collect(SceneObject& o, const UiElement* parent, const Frame& frame, const UiRect& area,
             std::vector<UiElement>& out) {
    if (!o.activeSelf()) return;
    const RectTransform* own = o.getComponent<RectTransform>();
    UiElement e;
    Frame next = frame;
    if (own) {
        e.object = &o;
        e.rectTransform = own;
        next = place(*own, frame, e.rect);
    } else if (parent) {
        e.object = &o;
        e.rectTransform = parent->rectTransform;
        e.rect = parent->rect;
    }
    if (parent) {
        e.clip = parent->clip;
        e.clipped = parent->clipped;
        // A mask clips what lies below it; its own graphic draws in its rectangle anyway.
        if (clips(*parent->object)) {
            e.clip = parent->clipped ? parent->clip.meet(parent->rect) : parent->rect;
            e.clipped = true;
        }
    }
    if (e.object) out.push_back(e);
    // The vector may grow while the children are laid out; they take a copy of this entry.
    UiElement self = e;
    for (Transform* child : o.transform().children())
        collect(child->object(), e.object ? &self : nullptr, next, area, out);
}

}  // namespace

UiRect rectOf(const RectTransform& rect, const UiRect& area) {
    // From the top-most rectangle above down to this one, each placed within the one before.
    std::vector<const RectTransform*> chain;
    for (const Transform* t = &rect.gameObject().transform(); t; t = t->parent())
        if (const RectTransform* r = t->object().getComponent<RectTransform>()) chain.push_back(r);
    Frame frame = areaFrame(area);
    UiRect out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        frame = place(**it, frame, out);
    return out;
}

const RectTransform* rectFor(const SceneObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (const RectTransform* r = t->object().getComponent<RectTransform>()) return r;
    return nullptr;
}

std::vector<UiElement> layoutUi(const Scene& scene, const UiRect& area) {
    std::vector<UiElement> out;
    Frame top = areaFrame(area);
    for (SceneObject* root : scene.roots())
        collect(*root, nullptr, top, area, out);
    return out;
}

std::vector<SceneObject*> uiDrawOrder(const Scene& scene) {
    std::vector<SceneObject*> out;
    for (const UiElement& e : layoutUi(scene))
        out.push_back(e.object);
    return out;
}

Button* buttonAt(const Scene& scene, glm::vec2 canvasPoint, const UiRect& area) {
    std::vector<UiElement> order = layoutUi(scene, area);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Button* b = it->object->getComponent<Button>();
        if (!b || &it->rectTransform->gameObject() != it->object)
            continue;  // a button needs its own rectangle
        if (!b->interactable || !b->enabled()) continue;
        if (it->rect.contains(canvasPoint) && (!it->clipped || it->clip.contains(canvasPoint))) return b;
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

UiRect canvasArea(int windowWidth, int windowHeight) {
    CanvasFit fit = CanvasFit::into(windowWidth, windowHeight);
    glm::vec2 topLeft = fit.toCanvas({0.0f, 0.0f});
    glm::vec2 bottomRight = fit.toCanvas(
        {static_cast<float>(std::max(windowWidth, 1)), static_cast<float>(std::max(windowHeight, 1))});
    return {{topLeft.x, bottomRight.y}, {bottomRight.x, topLeft.y}};
}

glm::vec2 canvasFromScreen(glm::vec2 screen) {
    return {screen.x - kCanvasWidth * 0.5f, kCanvasHeight * 0.5f - screen.y};
}

}  // namespace ws
