// A dialog's shade follows the dialog.
#include "menus/mainmenu/DialogShade.h"

#include "menus/mainmenu/Panels.h"

namespace ws {

void DialogShade::onEnable() {
    showPanel(shade, true);
}

void DialogShade::onDisable() {
    showPanel(shade, false);
}

}  // namespace ws
