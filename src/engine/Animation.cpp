// Animators and simple clip players: advancing their time, firing clip events on their object and
// taking transitions.
#include "engine/Animation.h"

#include "engine/Calls.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Tracks.h"

namespace ws {
namespace {

// A frame long enough to span many passes of a short looping clip fires each event this often at
// most; the rest of that frame's time is dropped.
constexpr int kMaxPasses = 16;

float scaledDelta(const Behaviour& b, float speed) {
    return b.runtime().time().deltaTime() * (speed > 0.0f ? speed : 0.0f);
}

// Fires the clip's events after head.fired up to `to`, in order, on the host's object; the playhead
// stands at each event while it runs. Returns false when a call changed what plays (the generation
// moved on) or switched the player off: what is left of the pass does not fire.
bool fireEvents(const AnimationClip* clip, Playhead& head, float to, Behaviour& host,
                const std::uint64_t& generation) {
    const std::uint64_t expected = generation;
    if (clip)
        for (const AnimationEvent& e : clip->events) {
            if (e.time <= head.fired) continue;
            if (e.time > to) break;
            head.time = e.time;
            head.fired = e.time;
            if (!host.runtime().registry().sendMessage(host.gameObject(), e.call, argValues(e.args)))
                log::warn("The animation event \"" + e.call + "\" of clip \"" + clip->name() + "\" on \"" +
                          host.gameObject().name() + "\" found no component with that operation");
            if (generation != expected || !host.isActiveAndEnabled()) return false;
        }
    head.time = to;
    head.fired = to;
    return true;
}

}  // namespace

int AnimatorController::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// ---- Animator -----------------------------------------------------------------------------------

void Animator::setController(std::shared_ptr<AnimatorController> controller) {
    if (controller == controller_) return;
    controller_ = std::move(controller);
    reset();
}

void Animator::play(const std::string& state) {
    int i = controller_ ? controller_->stateIndex(state) : -1;
    if (i < 0) {
        log::warn("The animator on \"" + gameObject().name() + "\" has no state \"" + state + "\"");
        return;
    }
    const AnimatorState& s = controller_->states[static_cast<size_t>(i)];
    bool running = i == state_ && (s.loop || head_.time < s.length);
    if (!running) enter(i);
}

int Animator::getInteger(const std::string& name) const {
    auto it = integers_.find(name);
    return it == integers_.end() ? 0 : it->second;
}

std::string Animator::currentState() const {
    return controller_ && state_ >= 0 ? controller_->states[static_cast<size_t>(state_)].name : std::string();
}

void Animator::onEnable() {
    reset();
}

void Animator::onUpdate() {
    if (!controller_ || state_ < 0) return;
    takeTransition();
    advance(scaledDelta(*this, speed));
    pose();
}

// After the advance, so that the pose is the one at the frame's time; an event may have switched
// the animator off or changed the state meanwhile.
void Animator::pose() {
    if (!controller_ || state_ < 0 || !isActiveAndEnabled()) return;
    const AnimationClip* clip = controller_->states[static_cast<size_t>(state_)].clip.get();
    if (!clip || clip->tracks.empty()) return;
    if (!applyTracks(*clip, head_.time, transform()) && !reportedMissingChild_) {
        reportedMissingChild_ = true;
        log::info("The animator on \"" + gameObject().name() + "\" skips the tracks of clip \"" +
                  clip->name() + "\" whose path finds no child");
    }
}

void Animator::enter(int state) {
    state_ = state;
    setIdle(!controller_ || state_ < 0);
    head_ = Playhead{};
    ++generation_;
}

void Animator::reset() {
    triggers_.clear();
    integers_.clear();
    enter(controller_ && !controller_->states.empty() ? controller_->defaultState : -1);
}

// One transition a frame: triggers first, in the controller's order, then integer conditions.
// A trigger stays set until a transition uses it.
bool Animator::takeTransition() {
    for (const TriggerTransition& t : controller_->triggers)
        if ((t.from < 0 || t.from == state_) && triggers_.count(t.trigger)) {
            triggers_.erase(t.trigger);
            enter(t.to);
            return true;
        }
    for (const IntegerTransition& t : controller_->integers)
        if ((t.from < 0 || t.from == state_) && t.to != state_ && getInteger(t.parameter) == t.equals) {
            enter(t.to);
            return true;
        }
    return false;
}

void Animator::advance(float seconds) {
    // Held here so that an event which swaps the controller leaves this pass's states alive.
    std::shared_ptr<AnimatorController> controller = controller_;
    for (int pass = 0; pass < kMaxPasses && state_ >= 0; ++pass) {
        const AnimatorState& s = controller->states[static_cast<size_t>(state_)];
        std::shared_ptr<AnimationClip> clip = s.clip;
        float end = head_.time + seconds;
        bool wraps = s.loop && s.length > 0.0f && end >= s.length;
        bool movesOn = !s.loop && s.next >= 0 && end >= s.length;
        if (!wraps && !movesOn) {
            fireEvents(clip.get(), head_, s.loop ? end : std::min(end, s.length), *this, generation_);
            return;
        }
        if (!fireEvents(clip.get(), head_, s.length, *this, generation_)) return;
        seconds = end - s.length;
        if (wraps)
            head_ = Playhead{};
        else
            enter(s.next);
    }
}

// ---- Animation ----------------------------------------------------------------------------------

bool Animation::play() {
    if (!clip) return false;
    start(clip);
    return true;
}

bool Animation::play(const std::string& name) {
    if (clip && clip->name() == name) {
        start(clip);
        return true;
    }
    for (const auto& c : clips)
        if (c && c->name() == name) {
            start(c);
            return true;
        }
    log::warn("The animation on \"" + gameObject().name() + "\" has no clip \"" + name + "\"");
    return false;
}

void Animation::stop() {
    playing_.reset();
    setIdle(true);
    head_ = Playhead{};
    ++generation_;
}

void Animation::onEnable() {
    if (playAutomatically && clip) start(clip);
}

void Animation::onUpdate() {
    std::shared_ptr<AnimationClip> c = playing_;
    if (!c) return;
    float seconds = scaledDelta(*this, 1.0f);
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        float end = head_.time + seconds;
        if (end < c->length) {
            if (fireEvents(c.get(), head_, end, *this, generation_)) pose(*c, head_.time);
            return;
        }
        if (!fireEvents(c.get(), head_, c->length, *this, generation_)) return;
        // A clip without length plays through at once, looping or not; one that ends stays in
        // its last pose.
        if (!c->loop || c->length <= 0.0f) {
            pose(*c, c->length);
            stop();
            return;
        }
        seconds = end - c->length;
        head_ = Playhead{};
    }
    pose(*c, head_.time);
}

void Animation::pose(const AnimationClip& c, float time) {
    if (c.tracks.empty() || !isActiveAndEnabled()) return;
    if (!applyTracks(c, time, transform()) && !reportedMissingChild_) {
        reportedMissingChild_ = true;
        log::info("The animation on \"" + gameObject().name() + "\" skips the tracks of clip \"" + c.name() +
                  "\" whose path finds no child");
    }
}

void Animation::start(std::shared_ptr<AnimationClip> c) {
    playing_ = std::move(c);
    setIdle(false);
    head_ = Playhead{};
    ++generation_;
}

}  // namespace ws
