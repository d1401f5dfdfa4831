// Tests of the coin wallet in the save database: sums, limits and a reopen, and damaged saves, where
// the coins come back with the preferences and the balance held in memory reaches the fresh file.
#include <gtest/gtest.h>

#include <climits>

#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "state/Wallet.h"
#include "support/SaveFiles.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace ws {
namespace {

using test::linesNaming;
using test::readBytes;

const fs::path kFixtures = fs::path(WILDSHOT_SOURCE_DIR) / "tests" / "fixtures" / "saves";

// A damaged fixture copied into a folder of its own, where the tests may move it aside.
fs::path copyFixture(const test::TempDir& dir, const std::string& fixture) {
    const fs::path file = dir.path() / fixture / "prefs.db";
    fs::create_directories(file.parent_path());
    fs::copy_file(kFixtures / fixture, file);
    return file;
}

TEST(Wallet, AddsSubtractsSaturatesAndPersists) {
    test::TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    {
        Database db(file);
        Wallet wallet(db);
        EXPECT_EQ(wallet.balance(), 0);
        wallet.add(1500);
        wallet.add(-250);
        EXPECT_EQ(wallet.balance(), 1250);
    }
    Database db(file);
    Wallet wallet(db);
    EXPECT_EQ(wallet.balance(), 1250);
    wallet.setBalance(INT_MAX - 5);
    wallet.add(100);
    EXPECT_EQ(wallet.balance(), INT_MAX);
    wallet.setBalance(INT_MIN + 5);
    wallet.add(-100);
    EXPECT_EQ(wallet.balance(), INT_MIN);
    wallet.setBalance(40);
    EXPECT_EQ(Wallet(db).balance(), 40);
    EXPECT_FALSE(PrefStore(db).hasKey("coins"));  // the wallet is not a preference

    Database memory(":memory:");
    EXPECT_EQ(Wallet(memory).balance(), 0);
}

// Saves damaged in the ways that once locked a player out or lost writes silently, made by
// tests/fixtures/saves/make_saves.py from one save: "Jungle" 3, "Tutorial" 1, "PlayerName" "Ranger Rick"
// and 1234 coins. Each is moved aside unchanged, found at opening or by the first read or write that
// meets the damage, and what can still be read comes back; the writes of the run land in the fresh file.
TEST(Wallet, DamagedSavesAreKeptAsideAndWhatCanBeReadComesBack) {
    struct Case {
        const char* fixture;
        bool readable;  // whether the rows can still be read
    };
    const Case cases[] = {
        {"schema_format.db", false},  // schema format 5: SQLite refuses the file
        {"write_version.db", true},   // write version 3: opens read-only
        {"schema_row.db", true},      // "tabLe" and a garbled column in the schema row of prefs
        {"wallet_index.db", true},    // the coins' index entry points at a missing row: the first read fails
        {"pref_index.db", true},      // the same for "PlayerName": its first write fails
        {"schema_sql.db", true},      // another table's schema row cannot be parsed: the schema is refused
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const fs::path file = copyFixture(dir, c.fixture);
        const std::string bytes = readBytes(file);
        log::clear();
        {
            Database db(file);
            PrefStore prefs(db);
            Wallet wallet(db);
            EXPECT_EQ(prefs.getString("PlayerName"), c.readable ? "Ranger Rick" : "");
            prefs.setString("PlayerName", "Hunter");
            wallet.add(1);
            ASSERT_FALSE(db.movedAside().empty());
            EXPECT_TRUE(readBytes(db.movedAside()) == bytes);
            EXPECT_EQ(log::lines().size(), 1u) << (log::lines().empty() ? "" : log::lines()[0]);
            EXPECT_EQ(linesNaming(db.movedAside().string()), 1);
            EXPECT_EQ(prefs.getInt("Jungle"), c.readable ? 3 : 0);
            EXPECT_EQ(wallet.balance(), c.readable ? 1235 : 1);
        }
        Database again(file);
        EXPECT_TRUE(again.movedAside().empty());
        PrefStore prefs(again);
        EXPECT_EQ(prefs.getString("PlayerName"), "Hunter");
        EXPECT_EQ(prefs.getInt("Jungle"), c.readable ? 3 : 0);
        EXPECT_EQ(prefs.getInt("Tutorial"), c.readable ? 1 : 0);
        EXPECT_EQ(Wallet(again).balance(), c.readable ? 1235 : 1);
    }
}

// The preferences meet damage and the file is made afresh from what could be read back, which holds
// a stale copy of the coins: the wallet writes the balance it holds at once, with no coin change.
TEST(Wallet, BalanceReachesTheFreshFileAtOnceAfterThePreferencesRecover) {
    test::TempDir dir;
    const fs::path file = copyFixture(dir, "wallet_stale.db");
    {
        Database db(file);
        PrefStore prefs(db);
        Wallet wallet(db);
        ASSERT_EQ(wallet.balance(), 1234);
        prefs.setString("PlayerName", "Hunter");  // meets the damage
        ASSERT_FALSE(db.movedAside().empty());
        EXPECT_EQ(wallet.balance(), 1234);
    }
    Database again(file);
    EXPECT_TRUE(again.movedAside().empty());
    EXPECT_EQ(Wallet(again).balance(), 1234);
    EXPECT_EQ(PrefStore(again).getString("PlayerName"), "Hunter");
}

// A wallet table whose columns are not the wallet's is a damaged file: it goes aside when the wallet
// declares its table, and the coins start again from nothing.
TEST(Wallet, ATableOfAnotherShapeIsMovedAside) {
    test::TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    {
        Database db(file);
        db.exec("CREATE TABLE wallet(currency TEXT PRIMARY KEY, balance TEXT)");
    }
    log::clear();
    Database db(file);
    Wallet wallet(db);
    ASSERT_FALSE(db.movedAside().empty());
    EXPECT_EQ(linesNaming("its table wallet has the columns"), 1);
    wallet.add(5);
    EXPECT_EQ(Wallet(db).balance(), 5);
}

}  // namespace
}  // namespace ws
