// The second, simpler waiting screen: a tip for a second, then the "GamePlay" scene.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace ws {

class Text;

class loading : public Behaviour {
public:
    Ref<SceneObject> tipsPnl;  // optional
    Ref<Text> tipsTextField;
    std::vector<std::string> Tips;

    void onStart() override;

private:
    Sequence WaitAndLoad();
    void showTips();
};

}  // namespace ws
