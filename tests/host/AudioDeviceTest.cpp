// The sound card heard without speakers: SDL's disk driver writes what the device plays to a file,
// which must hold the shot; with no driver at all the device is refused and says why.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/AudioFile.h"
#include "host/AudioDevice.h"
#include "support/TempDir.h"

namespace ws {
namespace {

std::shared_ptr<AudioClip> shot() {
    auto c = std::make_shared<AudioClip>();
    std::string error;
    EXPECT_TRUE(readAudioFile(std::filesystem::path(WILDSHOT_SOURCE_DIR) / "content/sounds/awp_shot.wav",
                              c->sound, error))
        << error;
    return c;
}

// The loudest sample the device wrote for one AWP shot at the player's master volume.
float peakOfAShot(float master) {
    test::TempDir dir;
    const std::filesystem::path file = dir.path() / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        std::string why;
        auto device = DeviceAudioOutput::open(why);
        EXPECT_TRUE(device) << why;
        if (!device) return -1.0f;
        EXPECT_STREQ(device->driver(), "disk");
        device->setMasterVolume(master);
        SoundPlay p;
        p.sound = shot();
        p.spatial = false;
        device->play(p);
        // The driver writes in real time; half a second of sound holds the crack and the boom.
        const auto bytes = static_cast<std::uintmax_t>(device->rate() / 2) * 2 * sizeof(float);
        for (int i = 0; i < 400; ++i) {
            std::error_code ec;
            if (std::filesystem::file_size(file, ec) >= bytes && !ec) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }  // closed: the file is complete
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float s;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s))
        samples.push_back(s);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    EXPECT_FALSE(samples.empty());
    float peak = 0.0f;
    for (float v : samples)
        peak = std::max(peak, std::abs(v));
    return peak;
}

TEST(AudioDevice, AShotPlayedThroughTheDiskDriverIsHeardInTheFile) {
    const float peak = peakOfAShot(1.0f);
    EXPECT_GT(peak, 0.3f) << "the shot is loud in the device's output";
    EXPECT_LE(peak, 1.0f);
}

// The settings' master volume reaches the device: at a quarter the shot is a quarter as loud, at
// nothing it is silent.
TEST(AudioDevice, TheMasterVolumeScalesWhatTheDevicePlays) {
    const float full = peakOfAShot(1.0f);
    EXPECT_NEAR(peakOfAShot(0.25f), full * 0.25f, full * 0.02f);
    EXPECT_EQ(peakOfAShot(0.0f), 0.0f);
}

TEST(AudioDevice, WithoutADriverTheDeviceIsRefusedWithAReason) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string why;
    EXPECT_EQ(DeviceAudioOutput::open(why), nullptr);
    EXPECT_FALSE(why.empty());
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace ws
