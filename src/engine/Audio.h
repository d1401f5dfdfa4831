// The runtime's audio model: clips with a length, audio sources that play them, and the runtime's
// audio output with its global volume. The output is an interface: headless runs (tests, scenario
// scripts) record every sound played, and a window plays them on a device.
//
// Sounds run in real time, as a player hears them: the time scale does not stretch them (the game
// lowers the pitch itself for slow motion), and a clip lasts its length / |pitch| seconds.
#pragma once

#include <deque>
#include <limits>
#include <memory>
#include <string>

#include "engine/Assets.h"
#include "engine/Behaviour.h"

namespace ws {

class Runtime;

class AudioClip : public Asset {
public:
    static constexpr const char* kKind = "audio";
    float length = 0.0f;  // seconds at pitch 1
};

struct SoundPlay {
    std::string object;  // the name of the source's object
    std::string clip;
    float pitch = 1.0f;
    float volume = 1.0f;  // what the player hears: the source's volume times the global one
    bool oneShot = false;
};

// One per runtime, where the sounds go: the global volume (0 mutes everything) and each sound as it
// starts, with the volume the player hears.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped into 0..1; a value that is not a number is ignored
    virtual void play(const SoundPlay& play) = 0;

private:
    float volume_ = 1.0f;
};

// The output of headless runs: the sounds played, oldest first, for tests and scripts to read.
class RecordingAudioOutput : public AudioOutput {
public:
    static constexpr size_t kKeptPlays = 4096;  // older plays are forgotten first

    void play(const SoundPlay& play) override;
    const std::deque<SoundPlay>& played() const { return played_; }
    void clearPlayed() { played_.clear(); }

private:
    std::deque<SoundPlay> played_;
};

// The runtime's audio output; a recording one is made on first use when none was installed.
AudioOutput& audioOutput(Runtime& runtime);
// The recording output, for tests and scripts: made on first use, and put in the place of any other
// output, which then hears nothing more.
RecordingAudioOutput& recordedAudio(Runtime& runtime);

// The ears of the scene, on its camera. Scenes and scripts reach the global volume through it.
class AudioListener : public Behaviour {
public:
    float volume() const;
    void setVolume(float volume);
};

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    float pitch = 1.0f;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = true;  // plays `clip` each time the source is enabled, as pooled objects need

    // Plays `clip` from its start; a disabled or hidden source is refused (false, logged).
    bool play();
    // Plays the clip once over whatever the source plays; isPlaying does not follow it.
    bool playOneShot(std::shared_ptr<AudioClip> once);
    void stop() { playing_ = false; }
    // True from play() until the clip's length / |pitch| real seconds have passed, unless it loops.
    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override { stop(); }

private:
    bool audible(const char* what) const;
    void record(const AudioClip& c, bool oneShot) const;

    bool playing_ = false;
    double startedAt_ = 0.0;
    double lasts_ = 0.0;
};

}  // namespace ws
