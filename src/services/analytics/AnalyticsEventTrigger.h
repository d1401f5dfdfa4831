// A designer-placed event: the button on the same object logs eventName through the reporter when
// clicked.
#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace ws {

class Button;

class AnalyticsEventTrigger : public Behaviour {
public:
    bool onButtonClick = false;
    std::string eventName;
    Ref<Button> btnComp;

    void onWake() override;
    void onEnable() override;
    void onDisable() override;

    void CheckEvent();
};

}  // namespace ws
