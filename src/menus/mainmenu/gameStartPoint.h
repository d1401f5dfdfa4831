// Switches the main-menu screen between its two faces: the main-menu panel and the gun shop panel.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace ws {

class gameStartPoint : public Behaviour {
public:
    Ref<SceneObject> MainMenu;  // the main-menu panel
    Ref<SceneObject> InApp;     // the gun shop panel

    void gotoMainMenu();
    void gotoInApp();
};

}  // namespace ws
