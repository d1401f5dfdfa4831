// The mixer: the sounds playing now, each a voice over a clip's samples, mixed into interleaved
// stereo for the audio device. A voice plays at its pitch by resampling (linear), at its volume
// times the global one, quieter with distance from the listener and panned by which side of the
// listener it is on. Sounds of the world play at the world pitch on top of their own, lowered in slow
// motion; the interface's keep theirs. It knows no device and no thread: the device calls it under its
// own lock, and tests call it straight.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace ws {

class AudioClip;

struct VoiceStart {
    std::shared_ptr<const AudioClip> clip;
    float pitch = 1.0f;   // 2 plays twice as fast, an octave up; the sign is ignored
    float volume = 1.0f;  // the source's own, 0..1
    bool loop = false;
    bool spatial = true;  // false: full volume in both ears wherever it is
    bool world = true;    // false: the interface's, never slowed with the world
    glm::vec3 position{0.0f};
    float minDistance = 1.0f;    // full volume within it
    float maxDistance = 500.0f;  // silent past it
};

class Mixer {
public:
    static constexpr size_t kVoices = 32;

    explicit Mixer(int rate, size_t maxVoices = kVoices);

    int rate() const { return rate_; }

    // Starts a voice and returns its id (never 0). With every voice taken, the oldest sound that
    // does not loop makes room; when all of them loop, the new sound is dropped (0). A clip
    // without samples gives 0 too.
    std::uint64_t play(const VoiceStart& start);
    void stop(std::uint64_t voice);
    void setPosition(std::uint64_t voice, glm::vec3 position);
    // False once the voice ended (its clip ran out, it was stopped, or it made room for another).
    bool playing(std::uint64_t voice) const;
    size_t voices() const { return voices_.size(); }

    void setListener(glm::vec3 position, glm::vec3 right);
    void setVolume(float master);  // the global volume, 0..1
    // The world's sounds play this much faster or slower than their own pitch, the playing ones at
    // once: below 1 in slow motion. Clamped into 0.01..4; not a number is ignored.
    void setWorldPitch(float pitch);

    // Writes `frames` stereo frames (left, right), from -1 to 1; silence where nothing plays.
    void mix(float* out, size_t frames);
    void mix(std::int16_t* out, size_t frames);

    // How loud a voice is in each ear, for its volume, distance and side; the global volume aside.
    glm::vec2 gains(const VoiceStart& v) const;

private:
    struct Voice {
        std::uint64_t id = 0;
        VoiceStart start;
        double cursor = 0.0;  // in the clip's frames
    };

    // Adds one voice into out; false once it has ended.
    bool add(Voice& v, float* out, size_t frames) const;

    int rate_;
    size_t maxVoices_;
    std::vector<Voice> voices_;  // oldest first
    std::uint64_t nextId_ = 1;
    glm::vec3 listener_{0.0f};
    glm::vec3 right_{1.0f, 0.0f, 0.0f};
    float master_ = 1.0f;
    float worldPitch_ = 1.0f;
    std::vector<float> scratch_;  // the float mix under an int16 one
};

}  // namespace ws
