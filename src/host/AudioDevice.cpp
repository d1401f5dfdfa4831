// Opens SDL's audio for float stereo at the device's own rate (the mixer resamples every clip to
// it), mixes in SDL's callback, and closes in the reverse order.
#include "host/AudioDevice.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace ws {

std::unique_ptr<DeviceAudioOutput> DeviceAudioOutput::open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<DeviceAudioOutput> out(new DeviceAudioOutput());
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms: short enough that a shot sounds with its flash
    want.callback = &DeviceAudioOutput::fill;
    want.userdata = out.get();
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (out->device_ == 0) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    out->rate_ = have.freq;
    out->mixer_ = std::make_unique<Mixer>(have.freq);
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

DeviceAudioOutput::~DeviceAudioOutput() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for the callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DeviceAudioOutput::fill(void* self, Uint8* stream, int bytes) {
    auto* out = static_cast<DeviceAudioOutput*>(self);
    std::lock_guard lock(out->mutex_);
    out->mixer_->mix(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / (2 * sizeof(float)));
}

void DeviceAudioOutput::play(const SoundPlay& p) {
    if (!p.sound || p.sound->sound.samples.empty()) return;  // a clip with no file: nothing to hear
    VoiceStart v;
    v.clip = p.sound;
    v.pitch = p.pitch;
    v.volume = p.sourceVolume;
    v.loop = p.loop;
    v.spatial = p.spatial;
    v.world = p.world;
    v.position = p.position;
    v.minDistance = p.minDistance;
    v.maxDistance = p.maxDistance;
    std::lock_guard lock(mutex_);
    mixer_->setVolume(volume() * master_);
    mixer_->setWorldPitch(worldPitch());
    // A source plays one clip of its own at a time; one-shots sound over it.
    if (!p.oneShot && p.source)
        std::erase_if(playing_, [&](const Playing& e) {
            if (e.oneShot || e.source.get() != p.source) return false;
            mixer_->stop(e.voice);
            return true;
        });
    if (std::uint64_t id = mixer_->play(v))
        playing_.push_back({Ref<AudioSource>(p.source), id, p.oneShot, p.loop});
}

void DeviceAudioOutput::stop(const AudioSource& source) {
    std::lock_guard lock(mutex_);
    std::erase_if(playing_, [&](const Playing& e) {
        if (e.source.get() != &source) return false;
        mixer_->stop(e.voice);
        return true;
    });
}

void DeviceAudioOutput::update(const Scene& scene) {
    if (!listener_ || !listener_->isActiveAndEnabled()) {
        listener_ = Ref<AudioListener>();
        for (AudioListener* l : scene.findObjectsOfType<AudioListener>())
            if (l->isActiveAndEnabled()) listener_ = Ref<AudioListener>(l);
    }
    const Transform* ears = listener_ ? &listener_->transform() : nullptr;
    if (!ears)
        if (Camera* c = Camera::seeing(scene)) ears = &c->transform();
    std::lock_guard lock(mutex_);
    mixer_->setVolume(volume() * master_);
    mixer_->setWorldPitch(worldPitch());
    if (ears) mixer_->setListener(ears->position(), ears->right());
    std::erase_if(playing_, [&](const Playing& e) {
        if (!mixer_->playing(e.voice)) return true;
        if (e.source) {
            if (e.source->spatial) mixer_->setPosition(e.voice, e.source->transform().position());
            return false;
        }
        // A sound whose object is gone plays out where it was heard last; a loop would never end.
        if (!e.loop) return false;
        mixer_->stop(e.voice);
        return true;
    });
}

GameSound::GameSound(Runtime& runtime) : runtime_(runtime) {
    std::string why;
    std::shared_ptr<DeviceAudioOutput> device = DeviceAudioOutput::open(why);
    if (!device) {
        log::warn("No sound: " + why + "; the game plays silent");
        return;
    }
    log::info("Sound through SDL's " + std::string(device->driver()) + " driver at " +
              std::to_string(device->rate()) + " Hz");
    device->setVolume(audioOutput(runtime).volume());
    device->setWorldPitch(audioOutput(runtime).worldPitch());
    device_ = device.get();
    runtime.provide<AudioOutput>(std::move(device));
}

GameSound::~GameSound() {
    if (device_) recordedAudio(runtime_);  // takes the device's place, and so closes it
}

void GameSound::update(float masterVolume) {
    if (!device_) return;
    device_->setMasterVolume(masterVolume);
    device_->update(runtime_.scene());
}

}  // namespace ws
