// The runtime's audio model: clips with a length, audio sources that play them, and the runtime's
// audio output with its global volume. The output is an interface: headless runs (tests, scenario
// scripts) record every sound played, and a window plays them on a device.
//
// Sounds run in real time, as a player hears them: the time scale does not stretch them, and a clip
// lasts its length / |pitch| seconds. The game lowers the pitch itself for slow motion: a sound of its
// own (a target's fall) through the source's pitch, and every sound of the world at once through the
// output's world pitch while the bullet camera runs; the interface's sounds keep theirs.
// A clip read from a file (content/sounds) carries its samples; one named only by a length is
// silent, which serves tests and scenes that only count plays.
#pragma once

#include <deque>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/AudioFile.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace ws {

class AudioSource;
class Runtime;

class AudioClip : public Asset {
public:
    static constexpr const char* kKind = "audio";
    float length = 0.0f;  // seconds at pitch 1
    ClipSamples sound;    // empty for a clip named only by its length
};

struct SoundPlay {
    std::string object;  // the name of the source's object
    std::string clip;
    float pitch = 1.0f;
    float volume = 1.0f;  // what the player hears: the source's volume times the global one
    bool oneShot = false;
    // What a device needs to mix it: the samples, the source's own volume (the global one is
    // applied as the sound plays, so that muting silences a loop at once), where it sounds.
    std::shared_ptr<const AudioClip> sound;
    float sourceVolume = 1.0f;
    bool loop = false;
    bool spatial = true;  // false: heard at full volume in both ears wherever the source is
    glm::vec3 position{0.0f};
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    // A sound of the world, slowed with it; false for the interface's (a source in the UI).
    bool world = true;
    double at = 0.0;  // the runtime's real time when it started
    // The source playing it, valid for the call only. A play that is not a one-shot takes the
    // place of what the source played before.
    AudioSource* source = nullptr;
};

// How deep the world sounds at a time scale: its fourth root, so that the bullet camera's crawl of
// 0.07 drops the sounds about an octave, 0.02 still leaves them heard, and a speed-up of 1.25 lifts
// them a little. Kept within 0.3 to 2.
float slowMotionPitch(float timeScale);

// One per runtime, where the sounds go: the global volume (0 mutes everything) and each sound as it
// starts, with the volume the player hears.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped into 0..1; a value that is not a number is ignored
    // What every sound of the world plays at on top of its own pitch, 1 but in slow motion; the
    // sounds already playing follow at once. Clamped into 0.01..4; not a number is ignored.
    float worldPitch() const { return worldPitch_; }
    void setWorldPitch(float pitch);
    virtual void play(const SoundPlay& play) = 0;
    // The source stopped (or was disabled): every sound it plays ends, its one-shots too.
    virtual void stop(const AudioSource& source) { (void)source; }

private:
    float volume_ = 1.0f;
    float worldPitch_ = 1.0f;
};

// The output of headless runs: the sounds played, oldest first, and those still heard, for tests and
// scripts to read. A sound is heard as a device would play it: until its clip runs out at the pitch it
// started with (a loop until stopped), and no longer once its source stops, is disabled or goes (its
// one-shots with it), or plays another clip in its place. The record keeps no source pointers.
class RecordingAudioOutput : public AudioOutput {
public:
    static constexpr size_t kKeptPlays = 4096;  // older plays are forgotten first

    void play(const SoundPlay& play) override;
    void stop(const AudioSource& source) override;
    const std::deque<SoundPlay>& played() const { return played_; }
    void clearPlayed() { played_.clear(); }

    // The sounds heard at the real time `now`, oldest first.
    std::vector<SoundPlay> heard(double now) const;
    // The pitch a sound plays at now: its own, times the world pitch for a sound of the world.
    float heardPitch(const SoundPlay& play) const;

private:
    struct Sounding {
        SoundPlay play;
        Ref<AudioSource> source;
        double ends = 0.0;  // real time; infinite for a loop
    };
    bool heard(const Sounding& s, double now) const;

    std::deque<SoundPlay> played_;
    std::vector<Sounding> sounding_;
};

// The runtime's audio output; a recording one is made on first use when none was installed.
AudioOutput& audioOutput(Runtime& runtime);
// The recording output, for tests and scripts: made on first use, and put in the place of any other
// output (at its volume and world pitch), which then hears nothing more.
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
    // Heard from where the source stands: full volume up to minDistance from the listener, then
    // falling as minDistance / distance, and nothing past maxDistance. A source that is not
    // spatial (music, the player's own gun, the interface) is heard the same everywhere.
    bool spatial = true;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    // Plays `clip` from its start; a disabled or hidden source is refused (false, logged).
    bool play();
    // Plays the clip once over whatever the source plays; isPlaying does not follow it.
    bool playOneShot(std::shared_ptr<AudioClip> once);
    void stop();
    // True from play() until the clip's length / |pitch| real seconds have passed, unless it loops.
    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override { stop(); }

private:
    bool audible(const char* what) const;
    void record(const std::shared_ptr<AudioClip>& c, bool oneShot);

    bool playing_ = false;
    double startedAt_ = 0.0;
    double lasts_ = 0.0;
};

// The interface's click: each button pressed in the scene plays the clip of the audio source
// beside this, once. One per scene is enough (on its canvas); a scene without one clicks silently.
class ClickSound : public Behaviour {
public:
    void click();
};

}  // namespace ws
