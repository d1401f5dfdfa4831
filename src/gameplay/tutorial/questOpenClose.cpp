// The objective tray's toggle.
#include "gameplay/tutorial/questOpenClose.h"

#include "engine/SceneObject.h"

namespace ws {

void questOpenClose::onWake() {
    if (!anim) anim = getComponent<Animator>();
}

void questOpenClose::OpenClose() {
    const bool wasOpen = isOpen;
    isOpen = !isOpen;
    if (anim) anim->play(wasOpen ? "QuestSlide" : "QuestSlideR");
    // Every press sets the image when its own slide is over, so the last press has the last word.
    const size_t image = wasOpen ? 1 : 0;
    invoke(1.5, [this, image] { setTrayImage(image); });
}

void questOpenClose::setTrayImage(size_t index) {
    if (!openCloseBtn || index >= questTray.size()) return;
    if (Image* image = openCloseBtn->gameObject().getComponent<Image>()) image->sprite = questTray[index];
}

}  // namespace ws
