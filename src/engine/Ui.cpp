// The user-interface model: clamping, the player's actions on widgets, and scroll views moving
// their content.
#include "engine/Ui.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace ws {
namespace {

// A widget takes the player's input only while it is interactable, enabled and shown.
bool usable(const Behaviour& widget, bool interactable) {
    return interactable && widget.isActiveAndEnabled();
}

// The byte length of the first `limit` characters of UTF-8 text; continuation bytes never start one.
size_t prefixBytes(const std::string& text, size_t limit) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (starts && chars++ == limit) return i;
    }
    return text.size();
}

bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// How far a drag past an end moves the content: less the further it goes, never a whole view.
float rubber(float over, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize *
           (over < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

// ---- RectTransform, Image, Button -------------------------------------------------------------

glm::vec2 RectTransform::anchoredPosition() const {
    glm::vec3 p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::setAnchoredPosition(glm::vec2 position) {
    glm::vec3 p = transform().localPosition();
    transform().setLocalPosition({position.x, position.y, p.z});
}

glm::vec2 RectTransform::rectSize() const {
    if (anchorMin == anchorMax) return sizeDelta;
    const Application& app = runtime().app();
    glm::vec2 parent(app.canvasWidth, app.canvasHeight);
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (const RectTransform* up = t->object().getComponent<RectTransform>()) {
            parent = up->rectSize();
            break;
        }
    return parent * (anchorMax - anchorMin) + sizeDelta;
}

void Image::setFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

bool Button::press() {
    if (!usable(*this, interactable)) return false;
    // The click sounds before the button acts, which may load another scene or hide the button.
    if (auto* sound = scene().findObjectOfType<ClickSound>()) sound->click();
    onClick.invoke();
    return true;
}

void Button::setPointerState(bool hovered, bool held) {
    hovered_ = hovered;
    held_ = held;
}

glm::vec4 Button::currentColor() const {
    if (!interactable) return disabledColor;
    if (held_ && hovered_) return pressedColor;
    if (hovered_) return highlightedColor;
    return normalColor;
}

// ---- Slider -------------------------------------------------------------------------------------

float Slider::fitted(float v) const {
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::setMinValue(float v, bool notify) {
    if (std::isnan(v)) return;
    min_ = v;
    notify ? setValue(value_) : setValueWithoutNotify(value_);
}

void Slider::setMaxValue(float v, bool notify) {
    if (std::isnan(v)) return;
    max_ = v;
    notify ? setValue(value_) : setValueWithoutNotify(value_);
}

void Slider::setWholeNumbers(bool whole, bool notify) {
    wholeNumbers_ = whole;
    notify ? setValue(value_) : setValueWithoutNotify(value_);
}

void Slider::setValue(float v) {
    if (std::isnan(v)) return;
    float next = fitted(v);
    if (next == value_) return;
    value_ = next;
    showValue();
    onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
    if (std::isnan(v)) return;
    value_ = fitted(v);
    showValue();
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::onEnable() {
    showValue();
}

void Slider::showValue() {
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = t;
    }
    if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

bool Slider::slideTo(float v) {
    if (!usable(*this, interactable)) return false;
    setValue(v);
    return true;
}

// ---- InputField ---------------------------------------------------------------------------------

std::string InputField::limited(std::string value) const {
    if (characterLimit > 0) value.resize(prefixBytes(value, static_cast<size_t>(characterLimit)));
    return value;
}

void InputField::setText(std::string value) {
    value = limited(std::move(value));
    if (value == text_) return;
    text_ = std::move(value);
    caret_ = std::min(caret_, text_.size());
    show();
    onValueChanged.invoke(text_);
}

void InputField::setTextWithoutNotify(std::string value) {
    text_ = limited(std::move(value));
    caret_ = std::min(caret_, text_.size());
    show();
}

void InputField::show() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (SceneObject* p = placeholder.get()) p->setActive(text_.empty());
}

bool InputField::focus() {
    if (!usable(*this, interactable)) return false;
    focused_ = true;
    caret_ = text_.size();
    wakeCaret();
    return true;
}

void InputField::type(const std::string& typed) {
    if (!focused_ || typed.empty()) return;
    // A full field takes no more: what is typed goes in as far as there is room for it.
    std::string fits = typed;
    if (characterLimit > 0) {
        size_t chars = 0;
        for (char c : text_)
            chars += continuation(c) ? 0 : 1;
        size_t room = chars < static_cast<size_t>(characterLimit) ? characterLimit - chars : 0;
        fits.resize(prefixBytes(fits, room));
    }
    if (fits.empty()) return;
    std::string next = text_.substr(0, caret_) + fits + text_.substr(caret_);
    caret_ += fits.size();
    setText(std::move(next));
    wakeCaret();
}

void InputField::backspace() {
    if (!focused_ || caret_ == 0) return;
    size_t from = caret_ - 1;
    while (from > 0 && continuation(text_[from]))
        --from;
    std::string next = text_.substr(0, from) + text_.substr(caret_);
    caret_ = from;
    setText(std::move(next));
    wakeCaret();
}

void InputField::moveCaret(int characters) {
    if (!focused_) return;
    for (; characters < 0 && caret_ > 0; ++characters)
        do
            --caret_;
        while (caret_ > 0 && continuation(text_[caret_]));
    for (; characters > 0 && caret_ < text_.size(); --characters)
        do
            ++caret_;
        while (caret_ < text_.size() && continuation(text_[caret_]));
    wakeCaret();
}

bool InputField::caretShown() const {
    if (!focused_) return false;
    return std::fmod(runtime().time().realtime() - caretSince_, 2.0 * kCaretBlink) < kCaretBlink;
}

void InputField::wakeCaret() {
    caretSince_ = runtime().time().realtime();
}

void InputField::submit() {
    unfocus();
}

void InputField::unfocus() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.invoke(text_);
}

// Shown, an empty field leaves its text as the scene has it (other behaviours may write there too);
// text it holds is shown.
void InputField::onEnable() {
    if (!text_.empty())
        show();
    else if (SceneObject* p = placeholder.get())
        p->setActive(true);
}

void InputField::onDisable() {
    focused_ = false;  // a hidden field takes no more typing; its edit is dropped, not ended
}

bool InputField::enter(const std::string& typed) {
    if (!usable(*this, interactable)) return false;
    setText(typed);
    onEndEdit.invoke(text_);
    return true;
}

// ---- ScrollRect ---------------------------------------------------------------------------------

const RectTransform* ScrollRect::view() const {
    if (const RectTransform* v = viewport.get()) return v;
    return getComponent<RectTransform>();
}

// The viewport's rectangle in its own space, and the content's in the viewport's space.
bool ScrollRect::bounds(Bounds& viewBounds, Bounds& contentBounds) const {
    const RectTransform* v = view();
    const RectTransform* c = content.get();
    if (!v || !c) return false;
    viewBounds.size = v->rectSize();
    viewBounds.min = -v->pivot * viewBounds.size;
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (float x : {0.0f, 1.0f})
        for (float y : {0.0f, 1.0f}) {
            glm::vec2 local = (glm::vec2(x, y) - c->pivot) * c->rectSize();
            glm::vec3 world = c->transform().transformPoint({local, 0.0f});
            glm::vec3 inView = v->transform().inverseTransformPoint(world);
            lo = glm::min(lo, glm::vec2(inView));
            hi = glm::max(hi, glm::vec2(inView));
        }
    contentBounds.min = lo;
    contentBounds.size = hi - lo;
    return true;
}

glm::vec2 ScrollRect::normalizedPosition() const {
    Bounds viewB, contentB;
    if (pending_ || !bounds(viewB, contentB)) return kept_;
    glm::vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = contentB.size[axis] - viewB.size[axis];
        // Content that fits shows all of itself: it stands at one end or the other.
        if (hidden <= 1e-4f)
            out[axis] = viewB.min[axis] > contentB.min[axis] ? 1.0f : 0.0f;
        else
            out[axis] = (viewB.min[axis] - contentB.min[axis]) / hidden;
    }
    return out;
}

void ScrollRect::setNormalizedPosition(glm::vec2 position) {
    if (std::isnan(position.x) || std::isnan(position.y)) return;
    if (movementType == MovementType::Clamped) position = glm::clamp(position, 0.0f, 1.0f);
    if (!isActiveAndEnabled()) {
        kept_ = position;
        pending_ = true;
        return;
    }
    glm::vec2 before = normalizedPosition();
    Bounds viewB, contentB;
    if (!bounds(viewB, contentB)) {
        kept_ = position;
    } else {
        glm::vec2 shift;
        for (int axis = 0; axis < 2; ++axis) {
            float hidden = contentB.size[axis] - viewB.size[axis];
            shift[axis] = viewB.min[axis] - position[axis] * hidden - contentB.min[axis];
        }
        // The shift is in the viewport's space; the content may sit deeper, or scaled.
        const Transform& vt = view()->transform();
        glm::vec3 worldShift = vt.transformPoint({shift, 0.0f}) - vt.transformPoint(glm::vec3(0.0f));
        Transform& ct = content->transform();
        ct.setPosition(ct.position() + worldShift);
    }
    if (normalizedPosition() != before) onValueChanged.invoke(normalizedPosition());
}

void ScrollRect::onEnable() {
    if (!pending_) return;
    pending_ = false;
    setNormalizedPosition(kept_);
}

glm::vec2 ScrollRect::overshoot(const Bounds& viewB, const Bounds& contentB) const {
    glm::vec2 over(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        // The content's corner may go from showing its far end to showing its near one; content
        // that fits may move anywhere within the view.
        float a = viewB.min[axis], b = viewB.min[axis] + viewB.size[axis] - contentB.size[axis];
        float lo = std::min(a, b), hi = std::max(a, b);
        float at = contentB.min[axis];
        over[axis] = at < lo ? at - lo : at > hi ? at - hi : 0.0f;
    }
    return over;
}

void ScrollRect::shiftContent(glm::vec2 shift) {
    if (!horizontal) shift.x = 0.0f;
    if (!vertical) shift.y = 0.0f;
    if (shift == glm::vec2(0.0f) || !content) return;
    glm::vec2 before = normalizedPosition();
    const Transform& vt = view()->transform();
    glm::vec3 worldShift = vt.transformPoint({shift, 0.0f}) - vt.transformPoint(glm::vec3(0.0f));
    Transform& ct = content->transform();
    ct.setPosition(ct.position() + worldShift);
    if (normalizedPosition() != before) onValueChanged.invoke(normalizedPosition());
}

void ScrollRect::beginDrag() {
    Bounds viewB, contentB;
    if (!isActiveAndEnabled() || !bounds(viewB, contentB)) return;
    dragging_ = true;
    // Where the content would stand without its ends holding it back.
    dragStart_ = contentB.min - overshoot(viewB, contentB);
    if (movementType == MovementType::Elastic) {
        glm::vec2 over = overshoot(viewB, contentB);
        // Caught mid-spring, the content is taken where it shows: undo the rubber on each axis.
        for (int axis = 0; axis < 2; ++axis) {
            float size = viewB.size[axis], shown = std::abs(over[axis]);
            float back = shown < size ? (size / (1.0f - shown / size) - size) / 0.55f : 0.0f;
            dragStart_[axis] += over[axis] < 0.0f ? -back : back;
        }
    } else {
        dragStart_ += overshoot(viewB, contentB);
    }
    dragTotal_ = glm::vec2(0.0f);
}

void ScrollRect::dragBy(glm::vec2 canvasDelta) {
    Bounds viewB, contentB;
    if (!dragging_ || !bounds(viewB, contentB)) return;
    // The pointer's move in the viewport's own units.
    const Transform& vt = view()->transform();
    glm::vec3 origin = vt.inverseTransformPoint(glm::vec3(0.0f));
    glm::vec2 local = glm::vec2(vt.inverseTransformPoint({canvasDelta, 0.0f}) - origin);
    dragTotal_ += local;
    glm::vec2 want = dragStart_ + dragTotal_;
    if (movementType != MovementType::Unrestricted) {
        Bounds at = contentB;
        at.min = want;
        glm::vec2 over = overshoot(viewB, at);
        want -= over;
        if (movementType == MovementType::Elastic)
            for (int axis = 0; axis < 2; ++axis)
                want[axis] += rubber(over[axis], viewB.size[axis]);
    }
    shiftContent(want - contentB.min);
}

void ScrollRect::endDrag() {
    dragging_ = false;
}

void ScrollRect::scrollBy(glm::vec2 steps) {
    Bounds viewB, contentB;
    if (!isActiveAndEnabled() || !bounds(viewB, contentB)) return;
    if (vertical && !horizontal && std::abs(steps.x) > std::abs(steps.y)) steps.y = steps.x;
    if (horizontal && !vertical && std::abs(steps.y) > std::abs(steps.x)) steps.x = -steps.y;
    // Up the wheel brings what is above into view (the content goes down); right, what is right.
    glm::vec2 shift(-steps.x, -steps.y);
    shift *= scrollSensitivity;
    Bounds at = contentB;
    at.min += shift;
    if (movementType != MovementType::Unrestricted) shift -= overshoot(viewB, at);
    shiftContent(shift);
}

// An elastic end let go springs back, in real time so that it does so in a paused menu too.
void ScrollRect::onUpdate() {
    Bounds viewB, contentB;
    if (dragging_ || movementType != MovementType::Elastic || !bounds(viewB, contentB)) return;
    glm::vec2 over = overshoot(viewB, contentB);
    if (!horizontal) over.x = 0.0f;
    if (!vertical) over.y = 0.0f;
    if (over == glm::vec2(0.0f)) return;
    float dt = runtime().time().unscaledDeltaTime();
    float keep = elasticity > 0.0f ? std::exp(-3.0f * dt / elasticity) : 0.0f;
    glm::vec2 left = over * keep;
    for (int axis = 0; axis < 2; ++axis)
        if (std::abs(left[axis]) < 0.5f) left[axis] = 0.0f;  // near enough: it lands on the end
    shiftContent(left - over);
}

}  // namespace ws
