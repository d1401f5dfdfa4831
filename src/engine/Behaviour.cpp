// Behaviour: enabling, and starting sequences on the behaviour's object.
#include "engine/Behaviour.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace ws {
namespace {

Sequence delayedCall(double seconds, std::function<void()> fn) {
    co_await wait(seconds);
    fn();
}

}  // namespace

Runtime& Behaviour::runtime() const {
    return object_->runtime();
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!woken_ || destroyRequested_) return;
    if (enabled && object_->activeInHierarchy())
        scene().becomeLive(*this);
    else if (!enabled)
        scene().leaveLive(*this);
}

void Behaviour::setIdle(bool idle) {
    if (idle_ == idle) return;
    idle_ = idle;
    // Before it is on an object it is only marked; joining the lists reads the mark.
    if (object_) scene().idleChanged(*this);
}

bool Behaviour::startSequence(Sequence sequence) {
    if (!object_->activeInHierarchy() || destroyRequested_) {
        log::warn("A timed sequence cannot start on the inactive object \"" + object_->name() + "\"");
        return false;
    }
    runtime().sequencer().start(std::move(sequence), *this);
    return true;
}

void Behaviour::stopAllSequences() {
    runtime().sequencer().stopHost(*this);
}

void Behaviour::invoke(double seconds, std::function<void()> fn) {
    startSequence(delayedCall(seconds, std::move(fn)));
}

}  // namespace ws
