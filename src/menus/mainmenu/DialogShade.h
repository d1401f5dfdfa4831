// The shade beneath a dialog of the menus: a full-window element, drawn just under the dialog and
// over the menu, that dims the menu and takes the clicks that miss the dialog, so that a button
// beside an open dialog (on a wide window, the menu's edge buttons) cannot be pressed. On the
// dialog, this shows the shade whenever the dialog is shown, however it was opened, and hides it
// with the dialog.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace ws {

class DialogShade : public Behaviour {
public:
    // Placed just before the dialog among its siblings (content/templates/Shade.json), so that it
    // is drawn and hit beneath the dialog only.
    Ref<SceneObject> shade;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace ws
