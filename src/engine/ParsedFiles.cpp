// Reading content files through the kept parses. Reading the bytes costs little beside parsing them,
// and comparing the bytes, not the file's size and time, is what keeps an edit made within the
// same tick of the file system's clock from being missed.
#include "engine/ParsedFiles.h"

#include <fstream>
#include <sstream>

#include "engine/Content.h"
#include "engine/Limits.h"

namespace ws {
namespace fs = std::filesystem;

std::shared_ptr<const nlohmann::json> ParsedFiles::read(const fs::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    if (!in || fs::is_directory(file, ec)) {
        error = file.string() + ": expected a readable file, found none";
        return nullptr;
    }
    // Checked before reading, so that a huge file is refused without filling the memory first.
    if (std::uintmax_t size = fs::file_size(file, ec); !ec && size > limits::kContentFileBytes) {
        error = file.string() + ": " + limits::fileSizeProblem(size, limits::kContentFileBytes);
        return nullptr;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string text = std::move(bytes).str();
    const std::string key = file.string();
    {
        std::lock_guard lock(mutex_);
        auto it = files_.find(key);
        if (it != files_.end() && it->second.text == text) {
            if (!it->second.doc) error = it->second.error;
            return it->second.doc;
        }
    }
    // Parsed outside the lock: two threads reading the same new file both parse it, and the last
    // one kept wins; both documents are the same.
    Entry entry;
    if (std::optional<nlohmann::json> doc = Content::parseText(text, key, entry.error))
        entry.doc = std::make_shared<const nlohmann::json>(std::move(*doc));
    entry.text = std::move(text);
    std::shared_ptr<const nlohmann::json> doc = entry.doc;
    if (!doc) error = entry.error;
    std::lock_guard lock(mutex_);
    files_[key] = std::move(entry);
    return doc;
}

size_t ParsedFiles::size() {
    std::lock_guard lock(mutex_);
    return files_.size();
}

}  // namespace ws
