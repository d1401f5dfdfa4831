// Audio sources, the global volume and the record of sounds played.
#include "engine/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace ws {

void AudioOutput::setVolume(float volume) {
    if (!std::isnan(volume)) volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void RecordingAudioOutput::play(const SoundPlay& play) {
    if (played_.size() >= kKeptPlays) played_.pop_front();
    played_.push_back(play);
}

AudioOutput& audioOutput(Runtime& runtime) {
    if (AudioOutput* out = runtime.service<AudioOutput>()) return *out;
    return recordedAudio(runtime);
}

RecordingAudioOutput& recordedAudio(Runtime& runtime) {
    AudioOutput* out = runtime.service<AudioOutput>();
    if (auto* recording = dynamic_cast<RecordingAudioOutput*>(out)) return *recording;
    auto made = std::make_shared<RecordingAudioOutput>();
    if (out) made->setVolume(out->volume());
    runtime.provide<AudioOutput>(made);
    return *made;
}

float AudioListener::volume() const {
    return audioOutput(runtime()).volume();
}

void AudioListener::setVolume(float volume) {
    audioOutput(runtime()).setVolume(volume);
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

bool AudioSource::audible(const char* what) const {
    if (isActiveAndEnabled()) return true;
    log::warn(std::string("The disabled audio source on \"") + gameObject().name() + "\" cannot " + what);
    return false;
}

void AudioSource::record(const std::shared_ptr<AudioClip>& c, bool oneShot) {
    AudioOutput& out = audioOutput(runtime());
    SoundPlay p;
    p.object = gameObject().name();
    p.clip = c->name();
    p.pitch = pitch;
    p.sourceVolume = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
    p.volume = p.sourceVolume * out.volume();
    p.oneShot = oneShot;
    p.sound = c;
    p.loop = loop && !oneShot;
    p.spatial = spatial;
    p.position = transform().position();
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    p.source = this;
    out.play(p);
}

void AudioSource::stop() {
    playing_ = false;
    // Only an output already in place can be playing this source's sounds.
    if (AudioOutput* out = runtime().service<AudioOutput>()) out->stop(*this);
}

bool AudioSource::play() {
    if (!clip || !audible("play")) return false;
    record(clip, false);
    playing_ = true;
    startedAt_ = runtime().time().realtime();
    float rate = std::abs(pitch);
    // At pitch 0 the sound stands still: it never ends.
    lasts_ = rate > 0.0f ? clip->length / rate : std::numeric_limits<double>::infinity();
    return true;
}

bool AudioSource::playOneShot(std::shared_ptr<AudioClip> once) {
    if (!once || !audible("play a sound once")) return false;
    record(once, true);
    return true;
}

void ClickSound::click() {
    auto* sound = getComponent<AudioSource>();
    if (sound && sound->clip && sound->isActiveAndEnabled()) sound->playOneShot(sound->clip);
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    return loop || runtime().time().realtime() - startedAt_ < lasts_;
}

}  // namespace ws
