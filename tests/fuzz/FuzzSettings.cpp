// Fuzzes the settings file: the input is the file as the player's editor left it. It is read as
// the game reads it at start; whatever it held, the settings that come out write back and read
// again unchanged, and the file is never lost: it stays as it was, or a damaged one is kept aside
// with its bytes and the defaults are played.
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
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file = scratch.path() / "settings.json";
    scratch.write("settings.json", input);

    static const ws::Settings defaults;
    const ws::Settings loaded = ws::loadSettings(file);
    // The defaults, which most damaged inputs give, write back alike once checked: check them once.
    static const bool defaultsWriteBack = ws::readSettings(ws::writeSettings(defaults)).settings == defaults;
    if (!defaultsWriteBack) std::abort();
    if (!(loaded == defaults) && !(ws::readSettings(ws::writeSettings(loaded)).settings == loaded))
        std::abort();

    // Never lost: in place when it was read, aside with the same bytes when it was damaged (and
    // then the defaults are played). The file is written over by the next input, and an aside one
    // is the only other file there.
    std::filesystem::path kept = file;
    if (!std::filesystem::exists(file)) {
        if (!(loaded == defaults)) std::abort();
        for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
            kept = entry.path();
    }
    if (contentOf(kept) != input) std::abort();
    if (kept != file) std::filesystem::remove(kept);
    ws::log::clear();
    return 0;
}
