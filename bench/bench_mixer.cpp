// The mixer's cost for the sound card: one 10 ms block at 48 kHz with every one of its 32 voices
// playing, each resampled from the clips' 22,050 Hz at a pitch of its own, panned and faded by where it
// stands (goal: at most 0.5 ms, a twentieth of the block's own time, since the device asks for the
// next block on a thread of its own while the game runs). `slow_motion` mixes the same with the
// world's sounds slowed, as under the bullet camera.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "GoalReport.h"
#include "engine/Audio.h"
#include "sound/Mixer.h"

namespace {

constexpr int kDeviceRate = 48000;
constexpr int kClipRate = 22050;
constexpr size_t kBlock = kDeviceRate / 100;  // 10 ms
constexpr double kGoalMs = 0.5;

using bench::Clock;
using bench::report;

// Two seconds of a noisy tone, as the game's clips are: long enough that no voice ends while timed,
// and looped anyway so that the voices stay 32.
std::shared_ptr<ws::AudioClip> clip(float freq) {
    auto c = std::make_shared<ws::AudioClip>();
    c->sound.rate = kClipRate;
    c->sound.channels = 1;
    for (int i = 0; i < 2 * kClipRate; ++i) {
        float t = static_cast<float>(i) / kClipRate;
        c->sound.samples.push_back(0.5f * std::sin(6.2831853f * freq * t) +
                                   0.1f * std::sin(6.2831853f * 3.7f * freq * t));
    }
    c->length = 2.0f;
    return c;
}

void BM_MixBlock(benchmark::State& state) {
    const bool slowMotion = state.range(0) != 0;
    ws::Mixer mixer(kDeviceRate);
    mixer.setListener({0, 1.7f, 0}, {1, 0, 0});
    if (slowMotion) mixer.setWorldPitch(ws::slowMotionPitch(0.07f));
    std::vector<std::shared_ptr<ws::AudioClip>> clips;
    for (int k = 0; k < 8; ++k)
        clips.push_back(clip(110.0f * static_cast<float>(k + 1)));
    for (size_t v = 0; v < ws::Mixer::kVoices; ++v) {
        ws::VoiceStart s;
        s.clip = clips[v % clips.size()];
        s.pitch = 0.8f + 0.02f * static_cast<float>(v);  // every voice steps through its clip its own way
        s.volume = 0.7f;
        s.loop = true;
        s.spatial = v % 4 != 0;  // a quarter heard the same in both ears: the gun, the wind, the whoosh
        const float angle = 0.4f * static_cast<float>(v);
        s.position = {20.0f * std::cos(angle), 0.0f, 20.0f * std::sin(angle)};
        s.minDistance = 5.0f;
        mixer.play(s);
    }
    std::vector<float> out(2 * kBlock);
    auto start = Clock::now();
    for (auto _ : state) {
        mixer.mix(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    report(state, start, kGoalMs);
    state.counters["voices"] = static_cast<double>(mixer.voices());
    state.counters["frames"] = static_cast<double>(kBlock);
}
BENCHMARK(BM_MixBlock)->ArgName("slow_motion")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
