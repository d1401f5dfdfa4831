// The aim highlight of a creature: its highlight effect is on while the player's aim rests on the
// creature (its object or any object below it), and each turn on or off tells the game through
// showHealth. The aiming code reports what the aim ray hits each frame to the AimTracker service.
#pragma once

#include <functional>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace ws {

class AimHighlight : public Behaviour {
public:
    // Set by the game. They also run while the highlight's object is being disabled or destroyed,
    // so they should reach other objects through Refs.
    std::function<void(bool show)> onShowHealth;
    std::function<void()> onDeath;

    void onStart() override;
    void onDisable() override;

    bool highlighted() const { return highlighted_; }
    // Turns the effect on or off; a change calls showHealth with the new state.
    void setHighlighted(bool on);

    // The game's two operations on the highlight, also bindable from scenes.
    void showHealth(bool show);
    void ondeath();

private:
    bool highlighted_ = false;
};

// The game's hook, one per runtime (Runtime::provide): gives each highlight its two operations when
// the highlight starts.
struct AimHighlightHook {
    std::function<void(AimHighlight&)> whenStarted;
};

// Where the aiming code reports, once a frame, the object its aim ray hits (null for none). The
// highlight on that object or its nearest parent that has one turns on, the one before turns off.
class AimTracker {
public:
    void aimAt(SceneObject* hit);
    AimHighlight* current() const { return current_.get(); }

private:
    Ref<AimHighlight> current_;
};

}  // namespace ws
