// The privacy consent panel: shown until the player agrees once, with a link to the policy and a way
// out of the game.
#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace ws {

class privacy : public Behaviour {
public:
    Ref<SceneObject> priv_Policy;
    std::string PrivacyPolicy;  // the policy's address, http or https

    void onStart() override;

    void link();
    void Agree();
    void Exit();
};

}  // namespace ws
