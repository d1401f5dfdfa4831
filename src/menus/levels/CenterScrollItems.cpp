// The centring glide of a level strip: a target normalized position is worked out once per
// selection, then approached a fraction at a time and snapped to once it is close enough.
#include "menus/levels/CenterScrollItems.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace ws {

void CenterScrollItems::onWake() {
    mScrollRect = getComponent<ScrollRect>();
    mScrollTransform = getComponent<RectTransform>();
    if (ScrollRect* view = mScrollRect.get()) mContent = view->content;
    if (maskTransform) return;
    if (auto* mask = getComponentInChildren<Mask>(true))
        maskTransform = mask->getComponent<RectTransform>();
    else if (auto* clip = getComponentInChildren<RectClip>(true))
        maskTransform = clip->getComponent<RectTransform>();
}

void CenterScrollItems::onUpdate() {
    if (!ChangePosition) return;
    ScrollRect* view = mScrollRect.get();
    if (!view) {
        ChangePosition = false;
        return;
    }
    float t = std::clamp(runtime().time().deltaTime() * 2.5f, 0.0f, 1.0f);
    // The glide follows its own position, so that it ends even where the view cannot report one
    // that moves (content that fits the window).
    gliding_ += (newNormalizedPosition - gliding_) * t;
    view->setNormalizedPosition(gliding_);
    Dist = (newNormalizedPosition.x - gliding_.x) * 1000.0f;
    if (Dist >= -1.0f && Dist <= 1.0f) {
        gliding_ = newNormalizedPosition;
        view->setNormalizedPosition(newNormalizedPosition);
        ChangePosition = false;
        log::info("Changed");
    }
}

void CenterScrollItems::CenterOnItem(Ref<RectTransform> target) {
    ScrollRect* view = mScrollRect.get();
    RectTransform* scrollRect = mScrollTransform.get();
    RectTransform* content = mContent.get();
    if (!target || !view || !scrollRect || !content) return;
    const RectTransform& window = maskTransform ? *maskTransform : *scrollRect;

    glm::vec3 item = GetWorldPointInWidget(*scrollRect, GetWidgetWorldPoint(*target));
    glm::vec3 middle = GetWorldPointInWidget(*scrollRect, GetWidgetWorldPoint(window));
    glm::vec2 d(middle - item);
    if (!view->horizontal) d.x = 0.0f;
    if (!view->vertical) d.y = 0.0f;

    // Content no larger than the view along an axis has nowhere to scroll to along it.
    glm::vec2 hidden = content->rectSize() - scrollRect->rectSize();
    glm::vec2 n(hidden.x > 1e-4f ? d.x / hidden.x : 0.0f, hidden.y > 1e-4f ? d.y / hidden.y : 0.0f);

    gliding_ = view->normalizedPosition();
    newNormalizedPosition = gliding_ - n;
    if (view->movementType != MovementType::Unrestricted)
        newNormalizedPosition = glm::clamp(newNormalizedPosition, 0.0f, 1.0f);
    ChangePosition = true;
}

glm::vec3 CenterScrollItems::GetWidgetWorldPoint(const RectTransform& target) const {
    const Transform& t = target.transform();
    glm::vec3 p = t.localPosition();
    glm::vec3 centre(p.x + (0.5f - target.pivot.x) * target.width(),
                     p.y + (0.5f - target.pivot.y) * target.height(), p.z);
    return t.parent() ? t.parent()->transformPoint(centre) : centre;
}

glm::vec3 CenterScrollItems::GetWorldPointInWidget(const RectTransform& target, glm::vec3 worldPoint) const {
    return target.transform().inverseTransformPoint(worldPoint);
}

}  // namespace ws
