// Turning highlights on and off as the aim moves between creatures.
#include "platform/AimHighlight.h"

#include "engine/Runtime.h"

namespace ws {

void AimHighlight::onStart() {
    AimHighlightHook* hook = runtime().service<AimHighlightHook>();
    if (hook && hook->whenStarted) hook->whenStarted(*this);
}

// A creature that leaves the scene, or is switched off, is no longer under the aim.
void AimHighlight::onDisable() {
    setHighlighted(false);
}

void AimHighlight::setHighlighted(bool on) {
    if (highlighted_ == on) return;
    highlighted_ = on;
    showHealth(on);
}

void AimHighlight::showHealth(bool show) {
    if (onShowHealth) onShowHealth(show);
}

void AimHighlight::ondeath() {
    if (onDeath) onDeath();
}

void AimTracker::aimAt(SceneObject* hit) {
    // The creature's own highlight; one that is switched off shows nothing, and nothing above it does.
    AimHighlight* next = hit ? hit->getComponentInParent<AimHighlight>() : nullptr;
    if (next && !next->isActiveAndEnabled()) next = nullptr;
    AimHighlight* before = current_.get();
    if (before && before != next) before->setHighlighted(false);
    current_ = next;
    if (next) next->setHighlighted(true);
}

}  // namespace ws
