// Content files parsed once and kept: a file is read each time it is asked for and parsed again only
// when its bytes differ from those of the last parse, so an edited file is never served stale,
// whatever its time of change says. A mission played again, or the menu returned to, skips the parse.
// Safe from any thread: background scene loads read through it.
#pragma once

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
    // How many files are kept: one per path ever read, so a caller that makes up paths starts afresh.
    size_t size();

private:
    struct Entry {
        std::string text;
        std::shared_ptr<const nlohmann::json> doc;  // null when the text did not parse
        std::string error;
    };
    std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> files_;
};

}  // namespace ws
