// WAV chunks are read by hand (the format is a few fixed fields); Ogg Vorbis goes through
// stb_vorbis, whose code ships compiled in Debian's libstb.
#include "engine/AudioFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace ws {
namespace {

constexpr std::uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

// WAV numbers are little-endian; putting them together byte by byte works for any alignment and
// host byte order. The top byte is widened to unsigned before its shift, which would otherwise
// reach an int's sign bit.
std::uint32_t u32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// One sample of `bytes` bytes at p, scaled into -1..1.
float sampleAt(const std::uint8_t* p, int bytes, bool isFloat) {
    if (isFloat) {
        float f;
        // The bits go through an integer and memcpy, as p need not be aligned for a float.
        // Infinities and NaN become silence, and values beyond full scale are clipped.
        std::uint32_t bits = u32(p);
        std::memcpy(&f, &bits, sizeof f);
        return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
    }
    switch (bytes) {
        case 1:  // 8-bit WAV is unsigned
            // Silence lies at 128: byte 0 gives -1, 128 gives 0 and 255 about 0.992.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 2:
            return static_cast<std::int16_t>(u16(p)) / 32768.0f;
        case 3: {
            // The three bytes fill the top of a 32-bit integer, so the sample's sign bit lands on
            // the integer's own. Bytes 00 00 C0 become -1073741824, which divided by 2^31 is -0.5.
            std::int32_t v = static_cast<std::int32_t>((p[0] << 8) | (p[1] << 16) | (p[2] << 24));
            return static_cast<float>(v / 2147483648.0);
        }
        default:
            return static_cast<float>(static_cast<std::int32_t>(u32(p)) / 2147483648.0);
    }
}

// Limits shared by both formats. The rate is checked before it divides the frame count; at 48000
// Hz up to 28800000 frames pass, exactly 600 seconds.
bool checkShape(int rate, int channels, size_t frames, std::string& error) {
    if (channels < 1 || channels > 2) {
        error = std::to_string(channels) + " channels (mono or stereo expected)";
        return false;
    }
    if (rate < 1000 || rate > 192000) {
        error = "a rate of " + std::to_string(rate) + " Hz (1000 to 192000 expected)";
        return false;
    }
    if (frames == 0) {
        error = "no samples";
        return false;
    }
    if (static_cast<double>(frames) / rate > kLongestClipSeconds) {
        error = "a sound of more than " + std::to_string(static_cast<int>(kLongestClipSeconds)) + " seconds";
        return false;
    }
    return true;
}

bool readOgg(const std::filesystem::path& file, ClipSamples& out, std::string& error) {
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    // The count is per channel, negative on failure. The decoder allocates the buffer with malloc,
    // so each way out of this function must free it.
    int frames = stb_vorbis_decode_filename(file.c_str(), &channels, &rate, &decoded);
    if (frames < 0 || !decoded) {
        std::free(decoded);
        error = "not an Ogg Vorbis file";
        return false;
    }
    // `out` is filled only once the shape is accepted, so a refused file leaves it as it was.
    bool ok = checkShape(rate, channels, static_cast<size_t>(frames), error);
    if (ok) {
        out.rate = rate;
        out.channels = channels;
        out.samples.resize(static_cast<size_t>(frames) * channels);
        for (size_t i = 0; i < out.samples.size(); ++i)
            out.samples[i] = decoded[i] / 32768.0f;
    }
    std::free(decoded);
    return ok;
}

}  // namespace

// Walks the chunks up to the sample data, then checks format and shape before writing to `out`.
// The format chunk has to come before the data, because the walk ends there.
bool readWav(const std::vector<std::uint8_t>& bytes, ClipSamples& out, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAV file";
        return false;
    }
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* data = nullptr;
    size_t dataSize = 0;
    bool haveFormat = false;
    // Chunks follow one another, each padded to an even size; unknown ones are skipped.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint8_t* chunk = bytes.data() + at;
        size_t size = u32(chunk + 4);
        size_t body = at + 8;
        size_t room = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end 16 bytes into the body. Breaking here leaves haveFormat
            // false, which is reported after the loop.
            if (size < 16 || size > room) break;
            format = u16(chunk + 8);
            channels = u16(chunk + 10);
            rate = u32(chunk + 12);
            bits = u16(chunk + 22);
            // An extensible header keeps the real format code 24 bytes into its body, hence at
            // least 26 bytes.
            if (format == kExtensible && size >= 26) format = u16(chunk + 32);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = std::min(size, room);  // a writer that died early leaves a short last chunk
            break;
        }
        if (size > room) break;
        // A chunk at 36 with 5 bytes has its body at 44 and one byte of padding, so the next
        // starts at 50.
        at = body + size + (size & 1);
    }
    if (!haveFormat) {
        error = "a WAV file without its format";
        return false;
    }
    bool isFloat = format == kFloat;
    if (!(format == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) &&
        !(isFloat && bits == 32)) {
        error = isFloat || format == kPcm
                    ? std::to_string(bits) + "-bit samples"
                    : "WAV format " + std::to_string(format) + " (PCM or float expected)";
        return false;
    }
    if (!data) {
        error = "a WAV file without samples";
        return false;
    }
    int bytesPer = bits / 8;
    // Zero channels would divide by zero; they give 0 frames and checkShape refuses them. A
    // cut-off last frame is dropped: 10 bytes of 16-bit stereo hold 2 frames.
    size_t frames = channels ? dataSize / (static_cast<size_t>(bytesPer) * channels) : 0;
    // The rate is capped before it becomes an int, so a huge one cannot turn negative; the cap is
    // still far above the limit and is refused.
    if (!checkShape(static_cast<int>(std::min<std::uint32_t>(rate, 1u << 30)), channels, frames, error))
        return false;
    out.rate = static_cast<int>(rate);
    out.channels = channels;
    out.samples.resize(frames * channels);
    for (size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = sampleAt(data + i * bytesPer, bytesPer, isFloat);
    return true;
}

bool readAudioFile(const std::filesystem::path& file, ClipSamples& out, std::string& error) {
    std::string ext = file.extension().string();
    // Lowercased so that .WAV and .OGG are accepted too; tolower needs an unsigned char, as a
    // negative value is undefined for it.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".ogg") return readOgg(file, out, error);
    if (ext != ".wav") {
        error = "a file ending in \"" + ext + "\" (.wav or .ogg expected)";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "a file that cannot be opened";
        return false;
    }
    // A sound of ten minutes in stereo 32-bit float at 192 kHz is the most a WAV can hold here.
    constexpr std::streamoff kMostBytes = 1024LL * 1024 * 1024;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    // Checked before the buffer is allocated; tellg gives -1 when the size cannot be found.
    if (size < 0 || size > kMostBytes) {
        error = "a file too large for a sound clip";
        return false;
    }
    in.seekg(0);
    std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // A read that comes up short sets the stream's fail state, so a partly filled buffer never
    // reaches readWav. An empty file passes here and is refused there.
    if (!in) {
        error = "a file that cannot be read";
        return false;
    }
    return readWav(bytes, out, error);
}

}  // namespace ws
