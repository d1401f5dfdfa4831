// The start-up bar and its one background load of the next scene.
#include "menus/startup/loadingStart.h"

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace ws {

void loadingStart::onWake() {
    runtime().time().setTimeScale(1.0f);
}

void loadingStart::onStart() {
    // The main menu's mute lasts only for the run that set it.
    audioOutput(runtime()).setVolume(1.0f);
    if (loadingBar) loadingBar->setActive(true);
    isComplete = true;
    if (!fillBar)
        log::error("loadingStart on \"" + gameObject().name() + "\" has no fillBar; the bar cannot fill");
}

void loadingStart::onUpdate() {
    if (!isComplete || !fillBar) return;
    if (fillBar->fillAmount() < 1.0f)
        fillBar->setFillAmount(fillBar->fillAmount() + fillSpeed * runtime().time().deltaTime());
    // The image clamps the fill, so an overshooting frame lands on exactly 1.
    if (fillBar->fillAmount() == 1.0f) {
        isComplete = false;
        runtime().loadSceneAsync(scene().buildIndex() + 1);
    }
}

void loadingStart::PrivacyPolicyLink() {
    runtime().app().openLink(PrivacyPolicy);
}

}  // namespace ws
