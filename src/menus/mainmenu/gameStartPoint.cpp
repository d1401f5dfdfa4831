// The two faces of the main-menu screen.
#include "menus/mainmenu/gameStartPoint.h"

#include "menus/mainmenu/Panels.h"

namespace ws {

void gameStartPoint::gotoMainMenu() {
    showPanel(InApp, false);
    showPanel(MainMenu, true);
}

void gameStartPoint::gotoInApp() {
    showPanel(MainMenu, false);
    showPanel(InApp, true);
}

}  // namespace ws
