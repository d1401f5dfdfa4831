// The mixer heard without a device: how long a voice lasts at its pitch and in slow motion, which ear
// hears it, how it fades with distance and the global volume, loops, and the cap on voices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Audio.h"
#include "sound/Mixer.h"

namespace ws {
namespace {

constexpr int kRate = 8000;

// A clip of `frames` samples all at `level`, so that what comes out is the gain itself.
std::shared_ptr<AudioClip> flat(size_t frames, int rate = kRate, float level = 1.0f) {
    auto c = std::make_shared<AudioClip>();
    c->sound.rate = rate;
    c->sound.channels = 1;
    c->sound.samples.assign(frames, level);
    c->length = static_cast<float>(frames) / rate;
    return c;
}

// Mixes until the voice ends (at most `limit` frames) and counts the frames it was heard in.
size_t heardFrames(Mixer& m, std::uint64_t voice, size_t limit = 100000) {
    size_t heard = 0;
    std::vector<float> out(2);
    while (m.playing(voice) && heard < limit) {
        m.mix(out.data(), 1);
        if (out[0] != 0.0f || out[1] != 0.0f) ++heard;
        if (!m.playing(voice)) break;
    }
    return heard;
}

TEST(Mixer, PitchAndTheClipsRateSetHowLongAVoiceLasts) {
    struct Case {
        const char* what;
        float pitch;
        int clipRate;
        size_t frames;  // heard at the mixer's rate
    };
    const std::vector<Case> cases = {
        {"pitch 1", 1.0f, kRate, 800},
        {"pitch 2 halves the length", 2.0f, kRate, 400},
        {"pitch 0.5 doubles it", 0.5f, kRate, 1600},
        {"a negative pitch plays as its size", -2.0f, kRate, 400},
        {"a clip at half the rate is resampled to twice the frames", 1.0f, kRate / 2, 1600},
    };
    for (const Case& c : cases) {
        Mixer m(kRate);
        VoiceStart v;
        v.clip = flat(800, c.clipRate);
        v.pitch = c.pitch;
        v.spatial = false;
        std::uint64_t id = m.play(v);
        ASSERT_NE(id, 0u) << c.what;
        // Linear resampling fades the last sample out over one step.
        EXPECT_NEAR(static_cast<double>(heardFrames(m, id)), static_cast<double>(c.frames), 2.0) << c.what;
        EXPECT_FALSE(m.playing(id)) << c.what << ": a clip that does not loop ends";
    }
}

TEST(Mixer, SlowMotionSlowsTheWorldsVoicesAndLeavesTheInterfaces) {
    struct Case {
        const char* what;
        bool world;
        float pitch;    // the voice's own
        float slow;     // the world pitch, set after `before` frames
        size_t before;  // frames mixed at a world pitch of 1
        size_t frames;  // heard in all
    };
    const std::vector<Case> cases = {
        {"a world sound at half the world pitch lasts twice as long", true, 1.0f, 0.5f, 0, 1600},
        {"on top of its own pitch", true, 2.0f, 0.5f, 0, 800},
        {"the interface's sound keeps its pitch", false, 1.0f, 0.5f, 0, 800},
        {"a sound already playing slows from there on", true, 1.0f, 0.5f, 400, 400 + 800},
        {"and speeds up past 1", true, 1.0f, 2.0f, 400, 400 + 200},
    };
    for (const Case& c : cases) {
        Mixer m(kRate);
        VoiceStart v;
        v.clip = flat(800);
        v.pitch = c.pitch;
        v.spatial = false;
        v.world = c.world;
        std::uint64_t id = m.play(v);
        std::vector<float> out(2 * std::max<size_t>(c.before, 1));
        if (c.before > 0) m.mix(out.data(), c.before);
        m.setWorldPitch(c.slow);
        EXPECT_NEAR(static_cast<double>(c.before + heardFrames(m, id)), static_cast<double>(c.frames), 2.0)
            << c.what;
    }
}

TEST(Mixer, EarsHearTheSideDistanceAndVolumeOfASound) {
    struct Case {
        const char* what;
        glm::vec3 at;
        bool spatial;
        float volume, master;
        glm::vec2 ears;
    };
    // The listener stands at the origin with its right along +x.
    const std::vector<Case> cases = {
        {"ahead, within the nearest distance", {0, 0, 1}, true, 1, 1, {1, 1}},
        {"hard right", {2, 0, 0}, true, 1, 1, {0, 1}},
        {"hard left", {-2, 0, 0}, true, 1, 1, {1, 0}},
        {"half right", {1, 0, 1}, true, 1, 1, {1 - std::sqrt(0.5f), 1}},
        {"twice the nearest distance: half as loud", {0, 0, 4}, true, 1, 1, {0.5f, 0.5f}},
        {"ten times: a tenth", {0, 0, 20}, true, 1, 1, {0.1f, 0.1f}},
        {"past the farthest: silent", {0, 0, 60}, true, 1, 1, {0, 0}},
        {"not spatial: the same everywhere", {-50, 0, 0}, false, 1, 1, {1, 1}},
        {"the source's volume", {0, 0, 0}, true, 0.5f, 1, {0.5f, 0.5f}},
        {"the global volume", {0, 0, 0}, true, 1, 0.25f, {0.25f, 0.25f}},
        {"muted", {3, 0, 0}, true, 1, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        Mixer m(kRate);
        m.setListener({0, 0, 0}, {1, 0, 0});
        m.setVolume(c.master);
        VoiceStart v;
        v.clip = flat(100, kRate, 0.8f);
        v.position = c.at;
        v.spatial = c.spatial;
        v.volume = c.volume;
        v.minDistance = 2.0f;
        v.maxDistance = 50.0f;
        m.play(v);
        float out[2];
        m.mix(out, 1);
        EXPECT_NEAR(out[0], 0.8f * c.ears.x, 1e-4f) << c.what << " (left)";
        EXPECT_NEAR(out[1], 0.8f * c.ears.y, 1e-4f) << c.what << " (right)";
    }
}

TEST(Mixer, TheListenerTurningSwapsTheEars) {
    Mixer m(kRate);
    VoiceStart v;
    v.clip = flat(100);
    v.position = {3, 0, 0};
    m.play(v);
    float out[2];
    m.setListener({0, 0, 0}, {-1, 0, 0});  // turned about: the sound is now on the left
    m.mix(out, 1);
    EXPECT_NEAR(out[0], 1.0f / 3, 1e-5f);  // three metres off, full within one
    EXPECT_NEAR(out[1], 0.0f, 1e-5f);
}

TEST(Mixer, ALoopPlaysOnUntilStopped) {
    Mixer m(kRate);
    VoiceStart v;
    v.clip = flat(100);
    v.loop = true;
    v.spatial = false;
    std::uint64_t id = m.play(v);
    std::vector<float> out(2 * 1000);
    m.mix(out.data(), 1000);  // ten times the clip
    EXPECT_TRUE(m.playing(id));
    for (size_t f = 0; f < 1000; ++f)
        ASSERT_NEAR(out[2 * f], 1.0f, 1e-5f) << "frame " << f << ": a loop runs on without a gap";
    m.stop(id);
    EXPECT_FALSE(m.playing(id));
    m.mix(out.data(), 10);
    EXPECT_EQ(out[0], 0.0f);
}

TEST(Mixer, VoicesAreCappedAndTheOldestSoundMakesRoom) {
    Mixer m(kRate, 3);
    VoiceStart loop;
    loop.clip = flat(100);
    loop.loop = true;
    VoiceStart once = loop;
    once.loop = false;
    std::uint64_t engine = m.play(loop);
    std::uint64_t first = m.play(once);
    std::uint64_t second = m.play(once);
    std::uint64_t third = m.play(once);  // full: the oldest one-shot goes, the loop stays
    EXPECT_EQ(m.voices(), 3u);
    EXPECT_TRUE(m.playing(engine));
    EXPECT_FALSE(m.playing(first));
    EXPECT_TRUE(m.playing(second));
    EXPECT_TRUE(m.playing(third));

    Mixer loops(kRate, 2);
    loops.play(loop);
    loops.play(loop);
    EXPECT_EQ(loops.play(loop), 0u) << "with every voice looping, a new sound is dropped";
    EXPECT_EQ(loops.play(VoiceStart{}), 0u) << "a clip without samples is no voice";
}

TEST(Mixer, LoudSoundsTogetherClipAndInt16Matches) {
    Mixer m(kRate);
    VoiceStart v;
    v.clip = flat(10);
    v.spatial = false;
    m.play(v);
    m.play(v);
    std::int16_t out[2];
    m.mix(out, 1);
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], 32767);
}

}  // namespace
}  // namespace ws
