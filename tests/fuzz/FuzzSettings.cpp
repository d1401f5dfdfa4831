// Fuzzes the settings file: the input is the file as the player's editor left it. It is read as
// the game reads it at start; whatever it held, the settings that come out write back and read
// again unchanged, and the file is never lost: it stays as it was, or a damaged one is kept aside
// with its bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "app/Settings.h"
#include "engine/Log.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ws::fuzz::Scratch scratch;
    ws::log::setEcho(false);
    scratch.empty();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file = scratch.path() / "settings.json";
    scratch.write("settings.json", input);

    const ws::SettingsRead read = ws::readSettings(input);
    const ws::Settings loaded = ws::loadSettings(file);
    if (!(loaded == read.settings)) std::abort();  // the file and its text read alike
    if (!(ws::readSettings(ws::writeSettings(loaded)).settings == loaded)) std::abort();

    // Never lost: in place when it was read, aside with the same bytes when it was damaged.
    std::filesystem::path kept = file;
    if (read.damaged)
        for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
            if (entry.path().filename().string().rfind("settings.json.damaged-", 0) == 0) kept = entry.path();
    if (contentOf(kept) != input) std::abort();
    ws::log::clear();
    return 0;
}
