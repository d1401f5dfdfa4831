// The user-interface model: clamping, the player's actions on widgets, and scroll views moving
// their content.
#include "engine/Ui.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio.h"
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
    onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
    if (!std::isnan(v)) value_ = fitted(v);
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
    onValueChanged.invoke(text_);
}

void InputField::setTextWithoutNotify(std::string value) {
    text_ = limited(std::move(value));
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
    viewBounds.min = -v->pivot * v->sizeDelta;
    viewBounds.size = v->sizeDelta;
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (float x : {0.0f, 1.0f})
        for (float y : {0.0f, 1.0f}) {
            glm::vec2 local = (glm::vec2(x, y) - c->pivot) * c->sizeDelta;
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

}  // namespace ws
