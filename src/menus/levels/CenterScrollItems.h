// Glides a mode's scrolling level strip until the selected level's button sits in the middle of the
// strip's visible window.
#pragma once

#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Ui.h"

namespace ws {

class Registry;

class CenterScrollItems : public Behaviour {
public:
    Ref<RectTransform> maskTransform;  // the visible window; found on wake when not set
    Ref<ScrollRect> mScrollRect;
    Ref<RectTransform> mScrollTransform;
    Ref<RectTransform> mContent;
    bool ChangePosition = false;  // a glide is running
    glm::vec2 newNormalizedPosition{0.0f};
    float Dist = 0.0f;  // the last horizontal remainder, times 1000

    void onWake() override;
    void onUpdate() override;

    void CenterOnItem(Ref<RectTransform> target);

private:
    friend void registerLevelSelectionTypes(Registry& r);

    glm::vec3 GetWidgetWorldPoint(const RectTransform& target) const;
    glm::vec3 GetWorldPointInWidget(const RectTransform& target, glm::vec3 worldPoint) const;

    glm::vec2 gliding_{0.0f};  // where the glide has brought the strip so far
};

}  // namespace ws
