// The sound card behind the runtime's audio output: SDL2's audio device, whose thread asks for
// samples that the mixer makes. The game's thread posts what starts and stops, and once a frame
// where the listener and the sources stand; both sides meet under one lock held only briefly.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Ref.h"
#include "sound/Mixer.h"

namespace ws {

class Runtime;
class Scene;

class DeviceAudioOutput : public AudioOutput {
public:
    // Opens the default output device; null, with why set, when there is none (then the game plays
    // silent).
    static std::unique_ptr<DeviceAudioOutput> open(std::string& why);
    ~DeviceAudioOutput() override;
    DeviceAudioOutput(const DeviceAudioOutput&) = delete;
    DeviceAudioOutput& operator=(const DeviceAudioOutput&) = delete;

    void play(const SoundPlay& play) override;
    void stop(const AudioSource& source) override;

    // Once a frame: the listener's pose (the active audio listener, else the main camera), where
    // each playing source stands now, the global volume and the world pitch. A loop whose source is
    // gone ends.
    void update(const Scene& scene);
    // The player's master volume from the settings, 0..1, on top of the game's global volume.
    void setMasterVolume(float master) { master_ = master; }

    int rate() const { return rate_; }
    const char* driver() const { return SDL_GetCurrentAudioDriver(); }

private:
    DeviceAudioOutput() = default;
    static void fill(void* self, Uint8* stream, int bytes);

    struct Playing {
        Ref<AudioSource> source;
        std::uint64_t voice = 0;
        bool oneShot = false;
        bool loop = false;
    };

    SDL_AudioDeviceID device_ = 0;
    int rate_ = 0;
    std::mutex mutex_;  // guards mixer_
    std::unique_ptr<Mixer> mixer_;
    std::vector<Playing> playing_;  // the game thread's own list: read and written there only
    Ref<AudioListener> listener_;
    float master_ = 1.0f;  // read and written on the game thread only
};

// The device as the runtime's audio output while the window plays: opened with one log line
// (which driver, or why the game is silent), and on the way out the runtime gets its recording
// output back, at the same volume and world pitch, so that it never holds a closed device.
class GameSound {
public:
    explicit GameSound(Runtime& runtime);
    ~GameSound();
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    void update(float masterVolume);  // once a frame, after the step

private:
    Runtime& runtime_;
    DeviceAudioOutput* device_ = nullptr;  // owned by the runtime's services
};

}  // namespace ws
