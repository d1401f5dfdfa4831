// Fuzzes the save database: the input is the main file, then optionally a line "--wal--" and the
// write-ahead log beside it. Both are written to a scratch data folder and opened as the game
// opens its save; every pref and the balance are read, and a few writes made.
//
// A SaveError is the database refusing the file in words; set WILDSHOT_FUZZ_STRICT_SAVE=1 to count
// it as a finding too (a save the player is locked out of).
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "fuzz/FuzzSqlite.h"
#include "fuzz/FuzzSupport.h"
#include "state/Wallet.h"

static const bool sqliteReady = ws::fuzz::setUpSqlite();

namespace {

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ws::fuzz::Scratch scratch;
    static const std::string folder = scratch.path().string();
    static const std::filesystem::path save = scratch.path() / "save.db";
    static const bool strict = std::getenv("WILDSHOT_FUZZ_STRICT_SAVE") != nullptr;
    ws::log::setEcho(false);
    emptyFolder(folder, "save.db");
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t marker = input.find("\n--wal--\n");
    writeFile(save.string(), input.substr(0, marker));
    if (marker != std::string_view::npos) writeFile(save.string() + "-wal", input.substr(marker + 9));
    try {
        ws::Database db(save);
        ws::PrefStore prefs(db);
        ws::Wallet wallet(db);
        int total = wallet.balance();
        total += prefs.getInt("Level", 0) + static_cast<int>(prefs.getString("PlayerName").size());
        prefs.setInt("Level", total);
        prefs.setString("PlayerName", "Hunter");
        wallet.add(25);
    } catch (const ws::SaveError&) {
        if (strict) std::abort();
    }
    ws::log::clear();
    return 0;
}
