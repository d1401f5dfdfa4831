// Mixing voices: per buffer, each voice's ear gains are worked out once from where it stands, then
// its samples are stepped through at pitch × clip rate / device rate and summed.
#include "sound/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio.h"

namespace ws {

Mixer::Mixer(int rate, size_t maxVoices)
    : rate_(std::max(rate, 1)), maxVoices_(std::max<size_t>(maxVoices, 1)) {
    voices_.reserve(maxVoices_);
}

std::uint64_t Mixer::play(const VoiceStart& start) {
    if (!start.clip || start.clip->sound.samples.empty() || start.clip->sound.channels < 1) return 0;
    if (voices_.size() >= maxVoices_) {
        auto oldest =
            std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.start.loop; });
        if (oldest == voices_.end()) return 0;
        voices_.erase(oldest);
    }
    Voice v;
    v.id = nextId_++;
    v.start = start;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void Mixer::stop(std::uint64_t voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::setPosition(std::uint64_t voice, glm::vec3 position) {
    for (Voice& v : voices_)
        if (v.id == voice) v.start.position = position;
}

bool Mixer::playing(std::uint64_t voice) const {
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::setListener(glm::vec3 position, glm::vec3 right) {
    listener_ = position;
    float length = glm::length(right);
    if (std::isfinite(length) && length > 1e-6f) right_ = right / length;
}

void Mixer::setVolume(float master) {
    master_ = std::isnan(master) ? master_ : std::clamp(master, 0.0f, 1.0f);
}

void Mixer::setWorldPitch(float pitch) {
    worldPitch_ = std::isnan(pitch) ? worldPitch_ : std::clamp(pitch, 0.01f, 4.0f);
}

glm::vec2 Mixer::gains(const VoiceStart& v) const {
    float volume = std::isnan(v.volume) ? 0.0f : std::clamp(v.volume, 0.0f, 1.0f);
    if (!v.spatial) return glm::vec2(volume);
    glm::vec3 offset = v.position - listener_;
    float distance = glm::length(offset);
    if (!std::isfinite(distance)) return glm::vec2(0.0f);
    float nearest = std::max(v.minDistance, 0.01f);
    if (distance > std::max(v.maxDistance, nearest)) return glm::vec2(0.0f);
    // Inverse distance, as sound spreads: half as loud at twice the distance.
    float loudness = volume * nearest / std::max(distance, nearest);
    // Balance: the far ear fades as the sound moves round to the other side; ahead both hear it.
    float pan = distance > 1e-4f ? std::clamp(glm::dot(offset / distance, right_), -1.0f, 1.0f) : 0.0f;
    return loudness * glm::vec2(pan > 0.0f ? 1.0f - pan : 1.0f, pan < 0.0f ? 1.0f + pan : 1.0f);
}

bool Mixer::add(Voice& v, float* out, size_t frames) const {
    const ClipSamples& s = v.start.clip->sound;
    const size_t length = s.samples.size() / s.channels;
    const double pitch = std::abs(static_cast<double>(v.start.pitch)) * (v.start.world ? worldPitch_ : 1.0f);
    const double step = pitch * s.rate / rate_;
    const glm::vec2 gain = gains(v.start) * master_;
    const bool stereo = s.channels == 2;
    if (step <= 0.0) return true;  // at pitch 0 the sound stands still, and is heard as nothing
    for (size_t f = 0; f < frames; ++f) {
        if (v.cursor >= static_cast<double>(length)) {
            if (!v.start.loop) return false;
            v.cursor = std::fmod(v.cursor, static_cast<double>(length));
        }
        size_t i = static_cast<size_t>(v.cursor);
        float t = static_cast<float>(v.cursor - static_cast<double>(i));
        // The sample after the last is the first again for a loop, silence otherwise.
        size_t next = i + 1 < length ? i + 1 : v.start.loop ? 0 : length;
        auto at = [&](size_t frame, int channel) {
            return frame < length ? s.samples[frame * s.channels + (stereo ? channel : 0)] : 0.0f;
        };
        float left = at(i, 0) + (at(next, 0) - at(i, 0)) * t;
        float right = stereo ? at(i, 1) + (at(next, 1) - at(i, 1)) * t : left;
        out[2 * f] += left * gain.x;
        out[2 * f + 1] += right * gain.y;
        v.cursor += step;
    }
    return !(v.cursor >= static_cast<double>(length) && !v.start.loop);
}

void Mixer::mix(float* out, size_t frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    std::erase_if(voices_, [&](Voice& v) { return !add(v, out, frames); });
    for (size_t i = 0; i < 2 * frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::mix(std::int16_t* out, size_t frames) {
    scratch_.resize(2 * frames);
    mix(scratch_.data(), frames);
    for (size_t i = 0; i < 2 * frames; ++i)
        out[i] = static_cast<std::int16_t>(std::lround(scratch_[i] * 32767.0f));
}

}  // namespace ws
