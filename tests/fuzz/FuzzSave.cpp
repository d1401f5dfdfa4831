// Fuzzes the save database: the input is the main file, then optionally a line "--wal--" and the
// write-ahead log beside it. Both are put in a data folder and opened as the game opens its save;
// every pref and the balance are read, and a few writes made.
//
// The folder is in memory (fuzz/MemoryFiles.h): SQLite and the game's moves aside see the same files
// without the kernel. WILDSHOT_FUZZ_SAVE_FILES=disk runs on real files in the scratch folder instead,
// and =both runs each input both ways and aborts when the two differ in what was logged, read or left
// in the folder (a memory file system that does not answer as the disk does).
//
// A SaveError is the database refusing the file in words; set WILDSHOT_FUZZ_STRICT_SAVE=1 to count
// it as a finding too (a save the player is locked out of).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "fuzz/FuzzSqlite.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/MemoryFiles.h"
#include "state/Wallet.h"

static const bool sqliteReady = ws::fuzz::setUpSqlite();

namespace {

using Listing = std::vector<std::pair<std::string, std::size_t>>;

// The scratch folder holds only flat files (the save, its companions, the files moved aside): each
// is unlinked by name, without the look at every entry that a recursive removal takes. The save
// itself stays, to be cut short and written over by the next input.
void emptyFolder(const std::string& folder, const char* keep) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0 &&
            std::strcmp(entry->d_name, keep) != 0)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    ::closedir(dir);
}

void writeFile(const std::string& file, std::string_view bytes) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written <= 0) break;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    ::close(fd);
}

Listing folderListing(const std::string& folder) {
    Listing files;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return files;
    while (const dirent* entry = ::readdir(dir)) {
        struct stat about {};
        if (::fstatat(::dirfd(dir), entry->d_name, &about, 0) == 0 && S_ISREG(about.st_mode))
            files.emplace_back(folder + "/" + entry->d_name, static_cast<std::size_t>(about.st_size));
    }
    ::closedir(dir);
    std::sort(files.begin(), files.end());
    return files;
}

// What one input did: the log lines, the values read (or the refusal), the files left.
struct Outcome {
    std::vector<std::string> lines;
    std::string result;
    Listing files;
};

Outcome openSave(const std::filesystem::path& save, ws::SaveFiles* files, const char* vfs, bool strict) {
    Outcome outcome;
    try {
        ws::Database db(save, files, vfs);
        ws::PrefStore prefs(db);
        ws::Wallet wallet(db);
        int total = wallet.balance();
        total += prefs.getInt("Level", 0) + static_cast<int>(prefs.getString("PlayerName").size());
        prefs.setInt("Level", total);
        prefs.setString("PlayerName", "Hunter");
        wallet.add(25);
        outcome.result = "read " + std::to_string(total) + ", moved aside to " + db.movedAside().string();
    } catch (const ws::SaveError& e) {
        if (strict) std::abort();
        outcome.result = std::string("refused: ") + e.what();
    }
    outcome.lines = ws::log::lines();
    ws::log::clear();
    return outcome;
}

// A file moved aside is named after the time of the move, which two runs need not share.
std::string withoutTime(const std::string& text) {
    static const std::regex stamp("unreadable-[0-9]{8}-[0-9]{6}");
    return std::regex_replace(text, stamp, "unreadable-TIME");
}

std::string describe(const Outcome& outcome) {
    std::string text = withoutTime(outcome.result) + "\n";
    for (const std::string& line : outcome.lines)
        text += "  log: " + withoutTime(line) + "\n";
    for (const auto& [file, size] : outcome.files)
        text += "  file: " + withoutTime(file) + " (" + std::to_string(size) + " bytes)\n";
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ws::fuzz::Scratch scratch;
    static const std::string folder = scratch.path().string();
    static const std::filesystem::path save = scratch.path() / "save.db";
    static const bool strict = std::getenv("WILDSHOT_FUZZ_STRICT_SAVE") != nullptr;
    static const std::string way =
        std::getenv("WILDSHOT_FUZZ_SAVE_FILES") ? std::getenv("WILDSHOT_FUZZ_SAVE_FILES") : "";
    static ws::fuzz::MemoryFiles memory("wildshot-memory");
    ws::log::setEcho(false);
    ws::log::clear();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t marker = input.find("\n--wal--\n");
    std::string_view main = input.substr(0, marker);
    std::string_view wal = marker == std::string_view::npos ? std::string_view() : input.substr(marker + 9);

    Outcome onDisk, inMemory;
    if (way == "disk" || way == "both") {
        emptyFolder(folder, "save.db");
        writeFile(save.string(), main);
        if (marker != std::string_view::npos) writeFile(save.string() + "-wal", wal);
        onDisk = openSave(save, nullptr, nullptr, strict);
        if (way == "both") onDisk.files = folderListing(folder);
    }
    if (way != "disk") {
        memory.clear();
        memory.write(save.string(), main);
        if (marker != std::string_view::npos) memory.write(save.string() + "-wal", wal);
        inMemory = openSave(save, &memory, memory.vfsName(), strict);
        if (way == "both") inMemory.files = memory.listing();
    }
    if (way == "both" && describe(onDisk) != describe(inMemory)) {
        std::fprintf(stderr, "The save in memory went otherwise than on disk.\nOn disk: %s\nIn memory: %s",
                     describe(onDisk).c_str(), describe(inMemory).c_str());
        std::abort();
    }
    return 0;
}
