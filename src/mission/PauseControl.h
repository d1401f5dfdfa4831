// The keys of the pause: Escape (the Back action) and the Pause key open the mission's pause panel
// and close it again, and the application losing the player (the window losing its focus) opens
// it as the pause button would. A player who comes back finds the game paused and resumes it.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace ws {

class QuestManager;
class SceneObject;

class PauseControl : public Behaviour {
public:
    // The mission controller paused; the one on the same object when unset.
    Ref<QuestManager> mission;
    // Panels opened over the pause panel (the settings): while one shows, Escape is theirs.
    std::vector<Ref<SceneObject>> panelsOver;

    void onWake() override;
    void onUpdate() override;
    void onApplicationPause(bool paused) override;

    // Whether a pause could start now: the pause button shows and takes presses, as only while
    // the mission is played.
    bool canPause() const;
    bool paused() const;
};

}  // namespace ws
