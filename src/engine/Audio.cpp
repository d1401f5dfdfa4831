// Audio sources, the global volume and the record of sounds played.
#include "engine/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"

namespace ws {

void AudioOutput::setVolume(float volume) {
    // std::clamp would let a NaN through, so it is turned away first and the old volume stays.
    if (!std::isnan(volume)) volume_ = std::clamp(volume, 0.0f, 1.0f);
}

float slowMotionPitch(float timeScale) {
    if (!(timeScale > 0.0f)) return 0.3f;  // stood still, or not a number
    // Two square roots make the fourth root: 16 gives 4, then 2, the upper limit; 0.0081 gives
    // 0.09, then 0.3, the lower one.
    return std::clamp(std::sqrt(std::sqrt(timeScale)), 0.3f, 2.0f);
}

void AudioOutput::setWorldPitch(float pitch) {
    if (!std::isnan(pitch)) worldPitch_ = std::clamp(pitch, 0.01f, 4.0f);
}

void RecordingAudioOutput::play(const SoundPlay& play) {
    if (played_.size() >= kKeptPlays) played_.pop_front();
    played_.push_back(play);
    // The raw pointer is good for this call only, so the kept copy drops it; the Sounding below
    // holds a Ref instead.
    played_.back().source = nullptr;

    // What has ended goes, and a source's own clip takes the place of the one it played before.
    std::erase_if(sounding_, [&](const Sounding& s) {
        // One-shots neither replace a source's clip nor are replaced by it. The test of
        // play.source keeps a play without a source from matching entries whose source is gone, as
        // both would compare as null.
        return !heard(s, play.at) ||
               (!play.oneShot && play.source && !s.play.oneShot && s.source.get() == play.source);
    });
    if (sounding_.size() >= kKeptPlays) sounding_.erase(sounding_.begin());
    Sounding s{played_.back(), Ref<AudioSource>(play.source), std::numeric_limits<double>::infinity()};
    // The end is fixed with the pitch heard at the start, world pitch included: a 2-second clip at
    // pitch 1 in a world at 0.5 ends 4 seconds after play.at. A negative pitch counts by its size.
    const float rate = std::abs(heardPitch(play));
    if (!play.loop) {
        const float length = play.sound ? play.sound->length : 0.0f;
        s.ends = rate > 0.0f ? play.at + length / rate : std::numeric_limits<double>::infinity();
    }
    sounding_.push_back(std::move(s));
}

void RecordingAudioOutput::stop(const AudioSource& source) {
    std::erase_if(sounding_, [&](const Sounding& s) { return s.source.get() == &source; });
}

bool RecordingAudioOutput::heard(const Sounding& s, double now) const {
    // A loop whose source is gone would never end; a sound that ran out is over.
    if (s.play.loop && !s.source) return false;
    return now < s.ends;
}

// Only filters: sounds that have ended stay in the list until the next play() clears them out.
std::vector<SoundPlay> RecordingAudioOutput::heard(double now) const {
    std::vector<SoundPlay> out;
    for (const Sounding& s : sounding_)
        if (heard(s, now)) out.push_back(s.play);
    return out;
}

float RecordingAudioOutput::heardPitch(const SoundPlay& play) const {
    return play.world ? play.pitch * worldPitch() : play.pitch;
}

AudioOutput& audioOutput(Runtime& runtime) {
    if (AudioOutput* out = runtime.service<AudioOutput>()) return *out;
    return recordedAudio(runtime);
}

RecordingAudioOutput& recordedAudio(Runtime& runtime) {
    AudioOutput* out = runtime.service<AudioOutput>();
    // The cast of a null pointer is null, so having no output and having one of another kind both
    // go on to make a recorder.
    if (auto* recording = dynamic_cast<RecordingAudioOutput*>(out)) return *recording;
    auto made = std::make_shared<RecordingAudioOutput>();
    if (out) {
        made->setVolume(out->volume());
        made->setWorldPitch(out->worldPitch());
    }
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

// Shared gate of play() and playOneShot(); `what` completes the logged sentence.
bool AudioSource::audible(const char* what) const {
    if (isActiveAndEnabled()) return true;
    log::warn(std::string("The disabled audio source on \"") + gameObject().name() + "\" cannot " + what);
    return false;
}

// Takes a snapshot of the source's settings for the output, so later changes to its fields do not
// alter this play. The clip must not be null; both callers check it first.
void AudioSource::record(const std::shared_ptr<AudioClip>& c, bool oneShot) {
    AudioOutput& out = audioOutput(runtime());
    SoundPlay p;
    p.object = gameObject().name();
    p.clip = c->name();
    p.pitch = pitch;
    // A NaN volume counts as silence. With a source at 0.5 and a global volume of 0.4,
    // sourceVolume is 0.5 and volume 0.2.
    p.sourceVolume = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
    p.volume = p.sourceVolume * out.volume();
    p.oneShot = oneShot;
    p.sound = c;
    // A one-shot plays through once even when the source is set to loop.
    p.loop = loop && !oneShot;
    p.spatial = spatial;
    p.position = transform().position();
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    // The interface's clicks are not slowed with the world.
    p.world = getComponentInParent<RectTransform>() == nullptr;
    p.at = runtime().time().realtime();
    p.source = this;
    out.play(p);
}

void AudioSource::stop() {
    playing_ = false;
    // Only an output already in place can be playing this source's sounds.
    if (AudioOutput* out = runtime().service<AudioOutput>()) out->stop(*this);
}

bool AudioSource::play() {
    // The clip is tested first, so a source without one is refused without a warning.
    if (!clip || !audible("play")) return false;
    record(clip, false);
    playing_ = true;
    startedAt_ = runtime().time().realtime();
    // Only the source's own pitch counts here, as it is now; changing it during the sound does not
    // move the end.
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
    // The state is tested here as well, so that a click on a disabled source passes without the
    // warning audible() would log.
    if (sound && sound->clip && sound->isActiveAndEnabled()) sound->playOneShot(sound->clip);
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    // `loop` is read afresh on each call: turning it off after the clip's length has passed makes
    // this false at once.
    return loop || runtime().time().realtime() - startedAt_ < lasts_;
}

}  // namespace ws
