// The pointer's way through the widgets: the top-most one under it takes the press; a scroll view
// under it takes the drag once the pointer has moved far enough.
#include "ui/UiPointer.h"

#include <algorithm>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"

namespace ws {
namespace {

bool shows(const UiElement& e, glm::vec2 p) {
    return e.rect.contains(p) && (!e.clipped || e.clip.contains(p));
}

// The top-most slider or input field under the point that a player may use, and the innermost
// scroll view under it.
struct Under {
    Slider* slider = nullptr;
    InputField* field = nullptr;
    ScrollRect* scroll = nullptr;
};

Under underPoint(const Scene& scene, glm::vec2 p, const UiRect& area) {
    Under u;
    std::vector<UiElement> order = layoutUi(scene, area);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (&it->rectTransform->gameObject() != it->object || !shows(*it, p)) continue;
        SceneObject& o = *it->object;
        if (!u.scroll)
            if (ScrollRect* s = o.getComponent<ScrollRect>(); s && s->enabled()) u.scroll = s;
        if (u.slider || u.field) continue;
        if (Slider* s = o.getComponent<Slider>(); s && s->enabled() && s->interactable) u.slider = s;
        if (InputField* f = o.getComponent<InputField>(); f && f->enabled() && f->interactable) u.field = f;
    }
    return u;
}

// The value a slider takes with the pointer at p: across its rectangle from its left end.
void slide(Slider& s, glm::vec2 p, const UiRect& area) {
    UiRect r = rectOf(*s.getComponent<RectTransform>(), area);
    float width = r.size().x;
    float t = width > 0.0f ? std::clamp((p.x - r.min.x) / width, 0.0f, 1.0f) : 0.0f;
    s.slideTo(s.minValue() + t * (s.maxValue() - s.minValue()));
}

}  // namespace

void UiPointer::hover(Button* b, bool held) {
    if (Button* was = hovered_.get(); was && was != b) was->setPointerState(false, false);
    hovered_ = b;
    if (b) b->setPointerState(true, held && pressed_.get() == b);
}

void UiPointer::move(glm::vec2 p) {
    glm::vec2 delta = p - at_;
    at_ = p;
    if (Slider* s = slider_.get()) {
        slide(*s, p, area_);
        return;
    }
    if (ScrollRect* s = scroll_.get(); s && down_) {
        if (!s->dragging() && glm::length(p - downAt_) > kDragDistance) {
            // Past the drag distance the press is a drag: the button held is let go unclicked.
            s->beginDrag();
            if (Button* b = pressed_.get()) b->setPointerState(false, false);
            pressed_.reset();
            delta = p - downAt_;
        }
        if (s->dragging()) {
            s->dragBy(delta);
            return;
        }
    }
    hover(buttonAt(runtime_.scene(), p, area_), down_);
}

void UiPointer::down(glm::vec2 p) {
    at_ = downAt_ = p;
    down_ = true;
    Under u = underPoint(runtime_.scene(), p, area_);
    Button* b = buttonAt(runtime_.scene(), p, area_);
    // Pressing anywhere but in the focused field ends its edit.
    if (InputField* f = field_.get(); f && f != u.field) f->unfocus();
    field_.reset();
    pressed_ = b;
    scroll_ = u.scroll;
    if (u.slider) {
        slider_ = u.slider;
        slide(*u.slider, p, area_);
    } else if (u.field && !b) {
        if (u.field->focus()) field_ = u.field;
    }
    hover(b, true);
}

void UiPointer::up(glm::vec2 p) {
    at_ = p;
    down_ = false;
    Button* pressed = pressed_.get();
    pressed_.reset();
    slider_.reset();
    if (ScrollRect* s = scroll_.get()) s->endDrag();
    scroll_.reset();
    Button* under = buttonAt(runtime_.scene(), p, area_);
    if (pressed) pressed->setPointerState(pressed == under, false);
    // A click is a press and a release on the same button, as a script's press.
    if (pressed && pressed == under) pressed->press();
    hover(buttonAt(runtime_.scene(), p, area_), false);
}

void UiPointer::wheel(glm::vec2 steps) {
    if (ScrollRect* s = underPoint(runtime_.scene(), at_, area_).scroll) s->scrollBy(steps);
}

bool UiPointer::typing() const {
    InputField* f = field_.get();
    return f && f->isFocused();
}

void UiPointer::text(const std::string& typed) {
    if (typing()) field_->type(typed);
}

void UiPointer::backspace() {
    if (typing()) field_->backspace();
}

void UiPointer::enter() {
    if (typing()) field_->submit();
    field_.reset();
}

void UiPointer::caret(int characters) {
    if (typing()) field_->moveCaret(characters);
}

}  // namespace ws
