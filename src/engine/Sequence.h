// Timed sequences: behaviour methods that run across frames, written as C++20 coroutines.
//
//     Sequence QuestManager::PlayerDie() {
//         runtime().time().setTimeScale(0.25f);
//         co_await waitReal(0.75);        // real time, the slow motion does not stretch it
//         co_await wait(2.0);             // game time
//         co_await nextFrame();
//         co_await OtherSequence();       // runs another sequence to its end as part of this one
//     }
//     startSequence(PlayerDie());          // on the behaviour whose object hosts it
//
// A sequence runs at once until its first wait, then resumes between frames (see Runtime.h).
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/Ref.h"

namespace ws {

class Behaviour;
class SceneObject;
class Time;
struct SequenceTask;

class [[nodiscard]] Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        SequenceTask* task = nullptr;
        std::coroutine_handle<> parent;  // the sequence that awaits this one, if nested
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    // Awaiting a sequence runs it inside the awaiting one; its errors pass on to the awaiter.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume();

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

// What a suspended sequence waits for.
enum class WaitKind { GameTime, RealTime, Frame };

struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Seconds of game time: the time scale stretches them, and at time scale 0 they never end.
inline WaitAwaiter wait(double seconds) {
    return {WaitKind::GameTime, seconds};
}
// Seconds of real time, whatever the time scale.
inline WaitAwaiter waitReal(double seconds) {
    return {WaitKind::RealTime, seconds};
}
// Until the next frame's resumption.
inline WaitAwaiter nextFrame() {
    return {WaitKind::Frame, 0.0};
}

struct SequenceTask {
    Sequence::Handle root;
    std::coroutine_handle<> current;  // innermost suspended coroutine
    Behaviour* host = nullptr;
    Ref<Behaviour> hostRef;
    WaitKind kind = WaitKind::Frame;
    double due = 0.0;
    std::uint64_t suspendedFrame = 0;
    bool running = false;
    bool finished = false;
    class Sequencer* sequencer = nullptr;
};

// Owns every running sequence and resumes those whose wait is over, in the order they started.
class Sequencer {
public:
    explicit Sequencer(const Time& time) : time_(time) {}
    ~Sequencer();
    Sequencer(const Sequencer&) = delete;

    void start(Sequence sequence, Behaviour& host);
    void resumeDue();
    void stopHost(const Behaviour& host);
    void stopAll();
    size_t running() const;
    const Time& time() const { return time_; }

private:
    void finish(SequenceTask& task);
    void runStep(SequenceTask& task);

    const Time& time_;
    std::vector<std::unique_ptr<SequenceTask>> tasks_;
    size_t finishedCount_ = 0;
};

}  // namespace ws
