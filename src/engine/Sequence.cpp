// The sequencer: starts, resumes and ends timed sequences.
#include "engine/Sequence.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace ws {

namespace {
// Seconds forgiven when a due time is compared: a clock that has added up to 0.9999999999 still
// meets a due time of 1.0, where an exact test would wait one more frame.
constexpr double kSlack = 1e-9;
}  // namespace

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        // The frame held until now is destroyed first, and the source is emptied below, so that
        // exactly one Sequence destroys each frame.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // An awaited sequence hands control straight back to the one awaiting it, within the same
    // step. A root has no parent, so control returns to runStep, which then finds it done.
    if (p.parent) {
        p.task->current = p.parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::await_suspend(Handle awaiting) noexcept {
    promise_type& child = handle_.promise();
    child.task = awaiting.promise().task;
    child.parent = awaiting;
    // The task resumes its innermost sequence, so a wait inside the child does not wake the parent
    // early.
    child.task->current = handle_;
    return handle_;
}

void Sequence::await_resume() {
    // Passes a child's exception to the awaiting sequence, which may catch it; one that leaves the
    // root is logged by runStep.
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void WaitAwaiter::await_suspend(Sequence::Handle h) noexcept {
    SequenceTask* task = h.promise().task;
    const Time& time = task->sequencer->time();
    task->current = h;
    task->kind = kind;
    // resumeDue skips a task suspended in the current frame, so even a wait of 0 seconds begun in
    // frame 10 resumes in frame 11 at the earliest.
    task->suspendedFrame = time.frameCount();
    task->due = kind == WaitKind::RealTime ? time.realtime() + seconds : time.time() + seconds;
}

Sequencer::~Sequencer() {
    stopAll();
}

void Sequencer::start(Sequence sequence, Behaviour& host) {
    Sequence::Handle root = sequence.release();
    if (!root) return;
    auto task = std::make_unique<SequenceTask>();
    task->root = root;
    task->current = root;
    task->host = &host;
    task->hostRef = &host;
    task->sequencer = this;
    // Must be set before the first step, since the awaiters reach the task through the promise.
    root.promise().task = task.get();
    SequenceTask& t = *task;
    tasks_.push_back(std::move(task));
    ++host.runningSequences_;
    // Runs up to the first wait before start() returns. The reference outlives growth of tasks_,
    // which holds pointers, if this step starts other sequences.
    runStep(t);
}

void Sequencer::runStep(SequenceTask& task) {
    task.running = true;
    task.current.resume();
    task.running = false;
    if (task.finished) {  // stopped while it ran
        finish(task);
        return;
    }
    if (task.root.done()) {
        if (auto error = task.root.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                log::error(std::string("A timed sequence failed: ") + e.what());
            } catch (...) {
                log::error("A timed sequence failed");
            }
        }
        finish(task);
    }
}

void Sequencer::finish(SequenceTask& task) {
    // A coroutine may not be destroyed while it executes, as when a sequence stops its own host.
    // It is only flagged here, and runStep calls finish again after it suspends.
    if (task.running) {  // destroyed once it suspends
        task.finished = true;
        return;
    }
    if (task.root) {
        task.root.destroy();
        task.root = {};
        // The host may already be gone, and its count with it.
        if (Behaviour* h = task.hostRef.get()) --h->runningSequences_;
        task.finished = true;
        ++finishedCount_;
    }
}

void Sequencer::resumeDue() {
    const size_t count = tasks_.size();  // sequences started now wait for the next frame
    const std::uint64_t frame = time_.frameCount();
    const double gameNow = time_.time();
    const double realNow = time_.realtime();
    // By index, because a step may start sequences and reallocate tasks_. Finished tasks are
    // erased only after the loop, which keeps the indices valid.
    for (size_t i = 0; i < count; ++i) {
        SequenceTask& t = *tasks_[i];
        if (t.finished || t.suspendedFrame >= frame) continue;
        // A hair of slack: frame deltas such as 1/60 do not add up exactly.
        bool due = t.kind == WaitKind::Frame ||
                   (t.kind == WaitKind::GameTime ? gameNow + kSlack >= t.due : realNow + kSlack >= t.due);
        if (!due) continue;
        if (!t.hostRef) {
            finish(t);
            continue;
        }
        runStep(t);
    }
    if (finishedCount_ > 0) {
        std::erase_if(tasks_, [](const auto& t) { return t->finished && !t->running; });
        finishedCount_ = 0;
    }
}

void Sequencer::stopHost(const Behaviour& host) {
    // Spares hosts without sequences the walk over every task.
    if (host.runningSequences_ == 0) return;
    for (auto& t : tasks_)
        if (!t->finished && t->host == &host) finish(*t);
}

void Sequencer::stopAll() {
    for (auto& t : tasks_)
        if (!t->finished) finish(*t);
}

size_t Sequencer::running() const {
    return static_cast<size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->finished; }));
}

}  // namespace ws
