// The consent panel's start and its three buttons.
#include "menus/startup/privacy.h"

#include "engine/PrefStore.h"
#include "engine/Runtime.h"

namespace ws {

void privacy::onStart() {
    // 1: still to be asked; 2: agreed.
    if (priv_Policy) priv_Policy->setActive(runtime().prefs().getInt("Policy", 1) == 1);
}

void privacy::link() {
    runtime().app().openLink(PrivacyPolicy);
}

// Content cannot hide an object from a button, so the agreement closes its own panel.
void privacy::Agree() {
    runtime().prefs().setInt("Policy", 2);
    if (priv_Policy) priv_Policy->setActive(false);
}

void privacy::Exit() {
    runtime().app().quit();
}

}  // namespace ws
