// The mission's objective tray: one button slides it out of view and back, and its image follows
// once the slide has played.
#pragma once

#include <memory>
#include <vector>

#include "engine/Animation.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "engine/Ui.h"

namespace ws {

class questOpenClose : public Behaviour {
public:
    Ref<Animator> anim;  // the tray's own animator when left empty
    bool isOpen = true;
    // The button's image: [0] once the tray has opened, [1] once it has closed.
    std::vector<std::shared_ptr<Sprite>> questTray;
    Ref<Button> openCloseBtn;

    void onWake() override;

    void OpenClose();

private:
    void setTrayImage(size_t index);
};

}  // namespace ws
