// The runtime's animation model: clips with a length, events and keyframe tracks, animator
// controllers (named states, transitions on triggers and integer parameters) and the animators
// that play them. A clip's events call a behaviour operation by name on the animator's own object;
// its tracks pose the object and its children after each frame's advance. A transition cuts from
// one clip to the next.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Assets.h"
#include "engine/Behaviour.h"
#include "engine/Binding.h"

namespace ws {

struct AnimationEvent {
    float time = 0.0f;
    std::string call;  // an operation of a component on the animated object
    CallArgs args;
};

// One key of a track: a position, Euler angles in degrees, or a scale, at a time in the clip.
struct Keyframe {
    float time = 0.0f;
    glm::vec3 value{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // the angles as a rotation, for rotation tracks
};

enum class TrackProperty { Position, Rotation, Scale };

// Drives one local pose property of the animated object ("" path) or of a child by its path
// below it, between keys in time order.
struct AnimationTrack {
    std::string path;
    TrackProperty property = TrackProperty::Position;
    std::vector<Keyframe> keys;  // one or more
};

class AnimationClip : public Asset {
public:
    static constexpr const char* kKind = "animations";
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;  // in time order, each within 0..length
    std::vector<AnimationTrack> tracks;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // may be empty: then only its length
    float length = 0.0f;
    bool loop = false;
    int next = -1;  // entered when a state that does not loop reaches its end
};

struct TriggerTransition {
    std::string trigger;
    int from = -1;  // -1: from any state
    int to = 0;
};

struct IntegerTransition {
    std::string parameter;
    int equals = 0;
    int from = -1;
    int to = 0;
};

class AnimatorController : public Asset {
public:
    static constexpr const char* kKind = "controllers";
    std::vector<AnimatorState> states;
    int defaultState = 0;
    std::vector<TriggerTransition> triggers;
    std::vector<IntegerTransition> integers;

    int stateIndex(std::string_view name) const;  // -1 when it has none of that name
};

// Where a clip stands, and how far its events have fired within the current pass.
struct Playhead {
    float time = 0.0f;
    float fired = -1.0f;  // events after this time are still to fire in this pass
};

// Plays a controller's states. Each frame it advances by the frame's game time times `speed`,
// fires the clip events it crosses (in time order, each once per pass), and takes one pending
// transition. A state that does not loop holds at its end. Enabling the animator (again) starts
// it over from its default state with its parameters cleared; a disabled one stands still. Without
// a controller (or a state to play) it is off the frame's update list.
class Animator : public Behaviour {
public:
    Animator() { setIdle(true); }

    float speed = 1.0f;  // below 0 counts as 0

    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    // A new controller starts at its default state with cleared parameters.
    void setController(std::shared_ptr<AnimatorController> controller);

    // Enters the state from its start. Asking for the state that is already playing leaves it
    // running, so a behaviour may ask every frame; one that finished starts over. An unknown
    // name is logged and changes nothing.
    void play(const std::string& state);
    void setTrigger(const std::string& name) { triggers_.insert(name); }
    void resetTrigger(const std::string& name) { triggers_.erase(name); }
    bool isTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
    void setInteger(const std::string& name, int value) { integers_[name] = value; }
    int getInteger(const std::string& name) const;

    std::string currentState() const;               // empty without a controller
    float stateTime() const { return head_.time; }  // seconds into the current state

    void onEnable() override;
    void onUpdate() override;

private:
    void enter(int state);
    void reset();
    bool takeTransition();
    void advance(float seconds);
    void pose();

    std::shared_ptr<AnimatorController> controller_;
    int state_ = -1;
    Playhead head_;
    std::uint64_t generation_ = 0;  // moves on whenever the state changes, even to itself
    std::set<std::string, std::less<>> triggers_;
    std::map<std::string, int, std::less<>> integers_;
    bool reportedMissingChild_ = false;  // a track's path found nothing: said once
};

// The simple player of single clips: plays `clip` when enabled if asked to, or a clip by name.
// While it plays nothing it is off the frame's update list.
class Animation : public Behaviour {
public:
    Animation() { setIdle(true); }

    std::shared_ptr<AnimationClip> clip;
    std::vector<std::shared_ptr<AnimationClip>> clips;
    bool playAutomatically = true;

    bool play();                         // `clip`; false when there is none
    bool play(const std::string& name);  // from `clip` and `clips`; false (and logged) when absent
    void stop();
    bool isPlaying() const { return playing_ != nullptr; }
    std::string playingClip() const { return playing_ ? playing_->name() : std::string(); }

    void onEnable() override;
    void onDisable() override { stop(); }
    void onUpdate() override;

private:
    void start(std::shared_ptr<AnimationClip> c);
    void pose(const AnimationClip& c, float time);

    std::shared_ptr<AnimationClip> playing_;
    Playhead head_;
    std::uint64_t generation_ = 0;
    bool reportedMissingChild_ = false;
};

}  // namespace ws
