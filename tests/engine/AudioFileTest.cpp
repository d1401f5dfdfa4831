// Sound clips read from WAV files, and the catalogue's clips that name a file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/Audio.h"
#include "engine/AudioFile.h"
#include "engine/Content.h"
#include "engine/ModelTypes.h"
#include "engine/Registry.h"
#include "support/CatalogueDir.h"

namespace ws {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low bytes of v, lowest first, as WAV files store numbers: 8000 is 0x1F40 and becomes
// 40 1F 00 00. At most 4 bytes may be asked for, since a shift by 32 or more is undefined.
void put(Bytes& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Copies exactly four characters without the terminator, so a tag must be at least that long. "fmt
// " therefore needs its blank.
void put(Bytes& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// A WAV file of the given format around the raw sample bytes; dataSize overrides the data chunk's
// stated size (a file cut short says more than it holds).
Bytes wav(int format, int channels, int rate, int bits, const Bytes& data, long dataSize = -1) {
    Bytes b;
    put(b, "RIFF");
    put(b, static_cast<std::uint32_t>(36 + data.size()), 4);
    put(b, "WAVE");
    put(b, "LIST");  // a chunk the reader must skip
    // The skipped chunk states 2 bytes and holds 2. An even size needs no padding byte before the
    // next chunk.
    put(b, 2, 4);
    put(b, 0, 2);
    put(b, "fmt ");
    // The size of the six fields that follow: 2 + 2 + 4 + 4 + 2 + 2.
    put(b, 16, 4);
    put(b, format, 2);
    put(b, channels, 2);
    put(b, rate, 4);
    // Bytes per second, then bytes for one sample of all channels. For 16-bit stereo at 22050 Hz
    // these are 88200 and 4.
    put(b, rate * channels * bits / 8, 4);
    put(b, channels * bits / 8, 2);
    put(b, bits, 2);
    put(b, "data");
    // A negative dataSize means the true size. Any other value is written as it stands, while the
    // bytes below stay the same.
    put(b, static_cast<std::uint32_t>(dataSize < 0 ? static_cast<long>(data.size()) : dataSize), 4);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// Copies the bit pattern of each float and lets put order the bytes, so the result does not depend
// on the machine's own byte order.
Bytes floats(std::initializer_list<float> values) {
    Bytes b;
    for (float f : values) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        put(b, bits, 4);
    }
    return b;
}

TEST(AudioFile, WavSamplesOfEveryDepthReadIntoMinusOneToOne) {
    struct Case {
        const char* what;
        Bytes file;
        int channels;
        std::vector<float> samples;
    };
    // Each depth is divided by half its range. In 8 bits, 128 is the middle, so 255 gives 127 /
    // 128. In 16 bits, 00 40 is 0x4000, or 16384 / 32768 = 0.5. In 24 bits, 00 00 C0 is negative
    // and gives -0.5. The last file claims 1000 bytes but holds 4, which still make two samples.
    const std::vector<Case> cases = {
        {"8-bit is unsigned", wav(1, 1, 8000, 8, {0, 128, 255}), 1, {-1.0f, 0.0f, 127 / 128.0f}},
        {"16-bit stereo",
         wav(1, 2, 22050, 16, {0x00, 0x80, 0xFF, 0x7F, 0x00, 0x40, 0x00, 0x00}),
         2,
         {-1.0f, 32767 / 32768.0f, 0.5f, 0.0f}},
        {"24-bit", wav(1, 1, 44100, 24, {0x00, 0x00, 0xC0, 0x00, 0x00, 0x20}), 1, {-0.5f, 0.25f}},
        {"float, clamped", wav(3, 1, 48000, 32, floats({0.25f, -2.0f})), 1, {0.25f, -1.0f}},
        {"a file cut short keeps what it holds",
         wav(1, 1, 8000, 16, {0x00, 0x40, 0x00, 0xC0}, 1000),
         1,
         {0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        ClipSamples s;
        std::string error;
        ASSERT_TRUE(readWav(c.file, s, error)) << c.what << ": " << error;
        EXPECT_EQ(s.channels, c.channels) << c.what;
        // Stops before the loop indexes c.samples with the size of s.samples. Stereo counts every
        // channel's value, so two stereo frames are four samples.
        ASSERT_EQ(s.samples.size(), c.samples.size()) << c.what;
        for (size_t i = 0; i < s.samples.size(); ++i)
            EXPECT_NEAR(s.samples[i], c.samples[i], 1e-6f) << c.what << " sample " << i;
    }
}

TEST(AudioFile, WavProblemsAreNamed) {
    // Two silent 16-bit samples, enough for the cases whose fault lies in the header.
    const Bytes two = {0, 0, 0, 0};
    struct Case {
        Bytes file;
        std::string error;
    };
    Bytes noData = wav(1, 1, 8000, 16, two);
    // The 12 bytes are the 4 of the tag, 4 of the size and 4 of samples. The file then ends after
    // its format chunk, which is reported differently from a data chunk that is present but empty.
    noData.resize(noData.size() - 12);  // the data chunk's header and samples gone
    // The format 2 case also has an odd depth of 4 bits, yet the format is what gets named, so it
    // is judged before the depth. The three-channel case holds 6 bytes, one full 16-bit frame.
    const std::vector<Case> cases = {
        {Bytes{'R', 'I', 'F', 'F'}, "not a WAV file"},
        {wav(1, 1, 8000, 12, two), "12-bit samples"},
        {wav(2, 1, 8000, 4, two), "WAV format 2 (PCM or float expected)"},
        {wav(1, 3, 8000, 16, Bytes(6, 0)), "3 channels (mono or stereo expected)"},
        {wav(1, 1, 10, 16, two), "a rate of 10 Hz (1000 to 192000 expected)"},
        {wav(1, 1, 8000, 16, {}), "no samples"},
        {noData, "a WAV file without samples"},
    };
    for (const Case& c : cases) {
        ClipSamples s;
        std::string error;
        EXPECT_FALSE(readWav(c.file, s, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

std::shared_ptr<const Registry> modelTypes() {
    auto r = std::make_shared<Registry>();
    registerModelTypes(*r);
    return r;
}

class ClipCatalogue : public ::testing::Test {
protected:
    // The folder is made first because opening a stream does not create it. Binary mode keeps the
    // bytes unchanged, and the temporary stream closes at the end of the statement, so the file is
    // complete before a catalogue reads it.
    void writeBytes(const std::string& name, const Bytes& bytes) {
        std::filesystem::create_directories((dir.path() / name).parent_path());
        std::ofstream(dir.path() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Must stay above dir, whose initialiser uses it.
    std::shared_ptr<const Registry> types = modelTypes();
    test::CatalogueDir dir{types};
};

TEST_F(ClipCatalogue, AClipFromAFileHasItsSamplesAndItsOwnLength) {
    writeBytes("sounds/beep.wav", wav(1, 1, 8000, 8, Bytes(4000, 200)));
    dir.write("assets.json", R"({"audio": {"Beep": {"file": "sounds/beep.wav"}, "Quiet": {"length": 2}}})");
    Content content(dir.path(), *types);
    ASSERT_TRUE(content.errors().empty()) << content.errors().front();
    auto beep = content.assets().find<AudioClip>("Beep");
    // 4000 samples of one byte at 8000 per second last half a second. The entry gives no length,
    // so this comes from the file.
    EXPECT_FLOAT_EQ(beep->length, 0.5f);
    EXPECT_EQ(beep->sound.rate, 8000);
    EXPECT_EQ(beep->sound.samples.size(), 4000u);
    EXPECT_TRUE(content.assets().find<AudioClip>("Quiet")->sound.samples.empty());
}

TEST_F(ClipCatalogue, AMissingOrUnreadableClipIsOneLine) {
    // Three files exist but cannot be read as sounds. sounds/none.wav is deliberately not written,
    // as two of the cases below need it to be absent.
    writeBytes("sounds/text.wav", Bytes{'h', 'e', 'l', 'l', 'o'});
    writeBytes("sounds/broken.ogg", Bytes(64, 7));
    writeBytes("sounds/beep.mp3", Bytes(64, 7));
    const std::string at = dir.path().string();
    // The ending picks the reader: the .ogg and .mp3 files hold the same bytes, but the second is
    // refused for its ending. The last case names a file that does not exist and still reports
    // only the clash of "length" and "file", so that check comes first.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"audio": {"Shot": {"file": "sounds/none.wav"}}})",
         "audio/Shot: file: expected a readable file, found none at " + at + "/sounds/none.wav"},
        {R"({"audio": {"Shot": {"file": "/etc/passwd"}}})",
         "audio/Shot: file: expected a path inside the content folder, relative to it, found "
         "\"/etc/passwd\""},
        {R"({"audio": {"Shot": {"file": "sounds/text.wav"}}})",
         "audio/Shot: file: expected a mono or stereo WAV or Ogg Vorbis sound, found not a WAV file in " +
             at + "/sounds/text.wav"},
        {R"({"audio": {"Shot": {"file": "sounds/broken.ogg"}}})",
         "audio/Shot: file: expected a mono or stereo WAV or Ogg Vorbis sound, found not an Ogg Vorbis file "
         "in " +
             at + "/sounds/broken.ogg"},
        {R"({"audio": {"Shot": {"file": "sounds/beep.mp3"}}})",
         "audio/Shot: file: expected a mono or stereo WAV or Ogg Vorbis sound, found a file ending in "
         "\".mp3\" (.wav or .ogg expected) in " +
             at + "/sounds/beep.mp3"},
        {R"({"audio": {"Shot": {"file": "sounds/none.wav", "length": 1}}})",
         "audio/Shot: file: expected either \"length\" or \"file\" (a file's sound has its own length), "
         "found both"},
    };
    for (const auto& [assets, line] : cases) {
        std::vector<std::string> lines = dir.errors(assets);
        ASSERT_EQ(lines.size(), 1u) << assets;
        // Compares the whole line, so the path of the catalogue file and the wording must both
        // match exactly.
        EXPECT_EQ(lines[0], (dir.path() / "assets.json").string() + ": " + line) << assets;
    }
}

}  // namespace
}  // namespace ws
