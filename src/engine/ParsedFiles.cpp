// Reading content files through the kept parses. Reading the bytes costs little beside parsing them,
// and comparing the bytes, not the file's size and time, is what keeps an edit made within the
// same tick of the file system's clock from being missed.
#include "engine/ParsedFiles.h"

#include <sys/stat.h>

#include <cstdio>

#include "engine/Content.h"
#include "engine/Limits.h"

namespace ws {
namespace fs = std::filesystem;

std::shared_ptr<const nlohmann::json> ParsedFiles::read(const fs::path& file, std::string& error) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    // Measured on the open file: a folder opens too, and is refused here.
    struct stat info {};
    if (!in || fstat(fileno(in.get()), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = file.string() + ": expected a readable file, found none";
        return nullptr;
    }
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    // Checked before reading, so that a huge file is refused without filling the memory first.
    if (size > limits::kContentFileBytes) {
        error = file.string() + ": " + limits::fileSizeProblem(size, limits::kContentFileBytes);
        return nullptr;
    }
    // Read whole, and on to the end should the file have grown since it was measured. Each thread
    // reads into its own buffer, kept from file to file: most reads find a kept parse and copy nothing.
    static thread_local std::string text;
    if (text.capacity() > (1u << 20)) std::string().swap(text);  // a huge file's room is not kept
    text.resize(static_cast<size_t>(size));
    text.resize(std::fread(text.data(), 1, text.size(), in.get()));
    char more[4096];
    for (size_t n;
         text.size() <= limits::kContentFileBytes && (n = std::fread(more, 1, sizeof more, in.get())) > 0;)
        text.append(more, n);
    const std::string& key = file.native();
    {
        std::lock_guard lock(mutex_);
        if (auto f = files_.find(key); f != files_.end())
            if (auto v = f->second.find(text); v != f->second.end()) {
                if (!v->second.doc) error = v->second.error;
                return v->second.doc;
            }
    }
    // Parsed outside the lock: two threads reading the same new file both parse it, to the same
    // document.
    Parse parse;
    if (std::optional<nlohmann::json> doc = Content::parseText(text, key, parse.error))
        parse.doc = std::make_shared<const nlohmann::json>(std::move(*doc));
    std::shared_ptr<const nlohmann::json> doc = parse.doc;
    if (!doc) error = parse.error;
    std::lock_guard lock(mutex_);
    const std::size_t kept = text.size();
    if (keptBytes_ + kept > kKeptBytes) {
        files_.clear();
        keptBytes_ = 0;
    }
    if (files_[key].try_emplace(text, std::move(parse)).second) keptBytes_ += kept;
    return doc;
}

}  // namespace ws
