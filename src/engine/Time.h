// The clocks of the runtime: game time, which the time scale stretches (0 stops it, with fixed steps
// and game-time waits), and real time, which nothing stretches.
#pragma once

#include <cstdint>

namespace ws {

class Time {
public:
    // Game seconds since start; inside a fixed step, the time of that step.
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double realtime() const { return realtime_; }
    // The frame's scaled delta; inside a fixed step, the fixed step.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime() : delta_; }
    float unscaledDeltaTime() const { return realDelta_; }
    float fixedDeltaTime() const { return kFixedStep; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    std::uint64_t frameCount() const { return frame_; }

    static constexpr float kFixedStep = 0.02f;

private:
    friend class Runtime;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double realtime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    float delta_ = 0.0f;
    float realDelta_ = 0.0f;
    float timeScale_ = 1.0f;
    std::uint64_t frame_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace ws
