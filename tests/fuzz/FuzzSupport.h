// What the fuzz targets share: a scratch folder made once per process and emptied between inputs,
// and the fixture content the targets build against. Each target keeps whatever an input cannot
// change (the registry, a runtime) from one input to the next, so that thousands run a second.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "app/Types.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/Platform.h"

namespace ws::fuzz {

// In memory where the machine offers it (/dev/shm), else under TMPDIR; removed at exit.
class Scratch {
public:
    Scratch() {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        path_ = base / ("wildshot-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path_);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    Scratch(const Scratch&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void empty() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }
    void write(const std::filesystem::path& relative, std::string_view bytes) const {
        std::filesystem::path file = path_ / relative;
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path path_;
};

// The fixture content that the scene and script targets load against (its templates, its scenes).
inline std::filesystem::path fixtures() {
    return std::filesystem::path(WILDSHOT_SOURCE_DIR) / "tests" / "fixtures";
}

// A runtime as the game makes one (every type registered, the platform's services installed) on
// the given content, with the log kept quiet.
inline std::unique_ptr<Runtime> quietRuntime(const std::filesystem::path& content) {
    log::setEcho(false);
    registerAllTypes();
    auto runtime = std::make_unique<Runtime>(RuntimeOptions{content, {}, 1});
    installPlatform(*runtime);
    return runtime;
}

}  // namespace ws::fuzz
