// The screen-on switch, set once and kept across scenes.
#include "menus/startup/NeverSleep.h"

#include "engine/Runtime.h"

namespace ws {

void NeverSleep::onWake() {
    runtime().app().sleepTimeout = kNeverSleep;
    scene().keepAcrossLoads(&gameObject());
}

}  // namespace ws
