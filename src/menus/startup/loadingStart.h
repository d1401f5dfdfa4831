// The start-up screen: a bar that fills while the first scene runs, then the scene after it in build
// order loads in the background.
#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace ws {

class Image;

class loadingStart : public Behaviour {
public:
    Ref<SceneObject> loadingBar;
    Ref<Image> fillBar;
    float fillSpeed = 0.0f;  // fill per second of game time; a bar with 0 never finishes
    bool isComplete = false;
    std::string PrivacyPolicy;

    void onWake() override;
    void onStart() override;
    void onUpdate() override;

    void PrivacyPolicyLink();
};

}  // namespace ws
