// Fuzzes the save database: the input is the main file, then optionally a line "--wal--" and the
// write-ahead log beside it. Both are written to a scratch data folder and opened as the game
// opens its save; every pref and the balance are read, and a few writes made.
//
// A SaveError is the database refusing the file in words; set WILDSHOT_FUZZ_STRICT_SAVE=1 to count
// it as a finding too (a save the player is locked out of).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "fuzz/FuzzSqlite.h"
#include "fuzz/FuzzSupport.h"
#include "state/Wallet.h"

static const bool sqliteReady = ws::fuzz::setUpSqlite();

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ws::fuzz::Scratch scratch;
    static const bool strict = std::getenv("WILDSHOT_FUZZ_STRICT_SAVE") != nullptr;
    ws::log::setEcho(false);
    scratch.empty();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t marker = input.find("\n--wal--\n");
    scratch.write("save.db", input.substr(0, marker));
    if (marker != std::string_view::npos) scratch.write("save.db-wal", input.substr(marker + 9));
    try {
        ws::Database db(scratch.path() / "save.db");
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
