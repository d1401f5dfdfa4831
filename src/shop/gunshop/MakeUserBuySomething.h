// A walkthrough of fixed on-screen steps that leads the player to a purchase: each press of its
// button shows the next step, and after the last one the walkthrough goes away.
#pragma once

#include <vector>

#include "engine/Behaviour.h"

namespace ws {

class RectTransform;

class MakeUserBuySomething : public Behaviour {
public:
    std::vector<Ref<RectTransform>> Steps;
    int x = 0;  // the next step

    void onStart() override;

    void NextStep();
};

}  // namespace ws
