// Content files parsed once and kept: a file is read each time it is asked for, and its bytes pick
// the document parsed from those same bytes before, so an edited file is never served stale,
// whatever its time of change says. A mission played again, or the menu returned to, skips the
// parse; so does a file put back as it was (an edit undone, another branch of the content).
// Safe from any thread: background scene loads read through it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace ws {

class ParsedFiles {
public:
    // The file's document, or null with one error line (a missing or oversized file, bad JSON).
    std::shared_ptr<const nlohmann::json> read(const std::filesystem::path& file, std::string& error);
    // The texts kept, all versions of all files (gone ones too), are at most this many bytes (their
    // documents take several times as much); past it the set starts afresh. The game's whole
    // content is a fraction of it.
    static constexpr std::size_t kKeptBytes = 8u << 20;

private:
    struct Parse {
        std::shared_ptr<const nlohmann::json> doc;  // null when the text did not parse
        std::string error;
    };
    using Versions = std::map<std::string, Parse, std::less<>>;  // by the file's bytes
    std::mutex mutex_;
    std::map<std::string, Versions, std::less<>> files_;
    std::size_t keptBytes_ = 0;
};

}  // namespace ws
