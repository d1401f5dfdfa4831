// The demonstration: a few small behaviours that show what the runtime does before the game's own
// scenes exist, and that content/scenarios/demo.wss drives to teach the scenario commands.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "kit/GameLink.h"

namespace ws {

class Registry;
class Text;
class Button;

// Blinks its bulb on and off with a timed sequence, for as long as the lamp's object is active.
class Lamp : public Behaviour {
public:
    float interval = 0.5f;  // seconds of game time between switches
    Ref<SceneObject> bulb;
    int blinks = 0;  // switches so far

    void onStart() override;
    // A quick burst of switches, 0.1 s apart, in place of the steady blinking.
    Sequence Flash(int times);

private:
    Sequence Blink();
    void toggle();
    int flashing_ = 0;  // bursts under way
};

// A box that pays coins each time its button is pressed, up to a limit kept in the preference
// store, so that the limit holds across runs.
class CoinBox : public Behaviour {
public:
    int reward = 100;
    int limit = 3;
    Ref<Button> button;
    Ref<Text> label;

    void onStart() override;
    void Open();

private:
    void show();
};

// Counts down on screen every frame; "P" pauses and resumes game time. At zero it shows its panel.
class Countdown : public Behaviour {
public:
    float seconds = 10.0f;
    Ref<Text> label;
    Ref<SceneObject> donePanel;

    void onStart() override;
    void onUpdate() override;
    void Pause();
    void Resume();

private:
    void show();
    bool finished_ = false;
};

// Shows today's date in the device's culture on the Text of its own object.
class DateLabel : public Behaviour {
public:
    std::string prefix = "Today: ";

    void onEnable() override;
};

// Rolls a die with the game's one random generator; a seeded run rolls the same numbers.
class Dice : public Behaviour {
public:
    int sides = 6;
    int lastRoll = 0;

    int Roll();
};

// A banner at the top while its object is active, and a rewarded video that pays at once when one
// is ready, as the game's own placements do.
class DemoAds : public Behaviour {
public:
    int videoReward = 1000;

    void onEnable() override;
    void onDisable() override;
    void WatchVideo();
};

// A shooting range's small stand-in for a mission: it shows the kit's hit messages for 2 s, counts
// kills towards a goal, and shows "You died" when the player falls.
class RangeMaster : public Behaviour, public MissionLink {
public:
    Ref<Text> message;
    int kills = 0;
    int goal = 1;

    void onWake() override;
    Sequence PlayerDie() override;
    Sequence HitInfo(std::string pos) override;
    int killsCounted() const override { return kills; }
    int killsRequired() const override { return goal; }

private:
    int shown_ = 0;  // hit messages under way; the last one clears the text
};

// On a creature: tells the range master of the kill once the kit finds the creature dead.
class KillNotice : public Behaviour, public DeathListener {
public:
    Ref<RangeMaster> master;
    int deaths = 0;

    void OnDie() override;
};

void registerDemoTypes(Registry& registry);

}  // namespace ws
