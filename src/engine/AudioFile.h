// Reading a sound clip's samples from a WAV file (PCM of 8, 16, 24 or 32 bits, or 32-bit float) or
// an Ogg Vorbis file, mono or stereo, once when the catalogue is read. Headless runs read them too,
// so that `validate` catches a clip that would not play and a clip's length is the file's own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ws {

struct ClipSamples {
    int rate = 0;                // frames per second
    int channels = 0;            // 1 or 2
    std::vector<float> samples;  // interleaved, from -1 to 1
};

// The longest clip the game reads: a sound past this is a mistake in the content, not a clip.
constexpr double kLongestClipSeconds = 600.0;

// Reads a .wav or .ogg file by its extension. On failure sets error to what was wrong, in a few
// words ("not a WAV file", "12-bit samples", ...).
bool readAudioFile(const std::filesystem::path& file, ClipSamples& out, std::string& error);

// The same for the bytes of a WAV file already in memory.
bool readWav(const std::vector<std::uint8_t>& bytes, ClipSamples& out, std::string& error);

}  // namespace ws
