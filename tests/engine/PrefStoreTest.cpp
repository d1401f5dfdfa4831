// Tests of the save database and the preference store: defaults, exact keys, values that survive a
// reopen or a kill, and unreadable files that are kept aside instead of lost (the game's damaged saves,
// coins included, are tests/game/WalletTest.cpp).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "support/SaveFiles.h"

namespace fs = std::filesystem;

namespace ws {
namespace {

using test::linesNaming;
using test::readBytes;

// Runs Database and PrefStore against real files in a directory of each test's own. Most tests put
// rows or bytes in file_, open a Database on that path and look at the values and at movedAside():
// empty means the file was taken as it was, otherwise it names the kept copy, whose bytes are
// compared with the ones written. The log is shared by the whole process and is cleared before
// each test, so counted lines belong to that test. The last test forks children that write until
// they are killed, and the parent then reads back what they reported.
void writeBytes(const fs::path& file, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // next one can open the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Size and seed fix the bytes, because the standard fixes the sequence of mt19937. Tests can
// therefore call this again for the expected content instead of keeping a copy. The text in front
// cannot match the header of an SQLite file. It is 26 characters long, and a smaller size still
// returns all of it.
std::string garbage(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes = "this was never a database ";
    while (bytes.size() < size)
        bytes += static_cast<char>(random() & 0xff);
    return bytes;
}

// SetUp only picks the paths and does not create dir_. A test that writes a file before opening a
// Database must create the directory first.
class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::clear();
        static int counter = 0;
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for tests within one process.
        dir_ = fs::temp_directory_path() /
               ("ws_prefs_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // Process ids are reused, so a run that ended before TearDown may have left a directory of
        // this name.
        fs::remove_all(dir_);
        file_ = dir_ / "prefs.db";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The database files moved aside in dir_, without their companions.
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            std::string name = entry.path().filename().string();
            // Moved companions carry the aside name plus their own ending, as in
            // "prefs.db.unreadable-...-wal", so the prefix alone would count them as databases
            // too.
            if (name.starts_with("prefs.db.unreadable-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm") && !name.ends_with("-journal"))
                found.push_back(entry.path());
        }
        return found;
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(PrefStoreTest, FreshStoreReadsDefaults) {
    Database db(file_);
    PrefStore prefs(db);
    EXPECT_TRUE(db.movedAside().empty());
    EXPECT_EQ(prefs.getInt("Jungle"), 0);
    EXPECT_EQ(prefs.getString("PlayerName"), "");
    EXPECT_EQ(prefs.getInt("ShowAdAfter", 1), 1);
    EXPECT_EQ(prefs.getString("Date", "none"), "none");
    // The key was read above, so this also shows that reading with a default stores nothing.
    EXPECT_FALSE(prefs.hasKey("Jungle"));
}

TEST_F(PrefStoreTest, TypeMismatchReadsDefaultAndWriteReplacesType) {
    Database db(file_);
    PrefStore prefs(db);
    prefs.setString("a", "text");
    prefs.setInt("b", 5);
    // The default given comes back, 7 and not 0, and the text is not converted to a number.
    EXPECT_EQ(prefs.getInt("a", 7), 7);
    EXPECT_EQ(prefs.getString("b", "d"), "d");
    prefs.setInt("a", 3);
    EXPECT_EQ(prefs.getInt("a"), 3);
    EXPECT_EQ(prefs.getString("a", "z"), "z");

    // A second store on the same Database shows that the change of type reached the database and
    // not just the first store.
    PrefStore reopened(db);
    EXPECT_EQ(reopened.getInt("a"), 3);
    EXPECT_EQ(reopened.getString("a", "z"), "z");
}

TEST_F(PrefStoreTest, KeysCompareExactly) {
    Database db(file_);
    PrefStore prefs(db);
    prefs.setInt("Ak_47 0", 1);
    // Three near misses of the stored key: other case, a space at the end, and the inner space
    // left out.
    EXPECT_EQ(prefs.getInt("AK_47 0"), 0);
    EXPECT_EQ(prefs.getInt("Ak_47 0 "), 0);
    EXPECT_EQ(prefs.getInt("Ak_470"), 0);
    EXPECT_EQ(prefs.getInt("Ak_47 0"), 1);
}

TEST_F(PrefStoreTest, ValuesSurviveReopen) {
    {
        Database db(file_);
        PrefStore prefs(db);
        prefs.setInt("Jungle", 4);
        prefs.setInt("min", INT_MIN);
        prefs.setInt("max", INT_MAX);
        prefs.setString("PlayerName", "Ranger Rick");
        prefs.setString("empty", "");
        // The second write to the same key must win over the 4 above.
        prefs.setInt("Jungle", 5);
    }
    Database db(file_);
    PrefStore prefs(db);
    EXPECT_TRUE(db.movedAside().empty());
    EXPECT_EQ(prefs.getInt("Jungle"), 5);
    EXPECT_EQ(prefs.getInt("min"), INT_MIN);
    EXPECT_EQ(prefs.getInt("max"), INT_MAX);
    EXPECT_EQ(prefs.getString("PlayerName"), "Ranger Rick");
    EXPECT_TRUE(prefs.hasKey("empty"));
    EXPECT_EQ(prefs.getString("empty", "default"), "");  // stored empty, not absent
}

TEST_F(PrefStoreTest, KeysAndValuesAreBoundNotSpliced) {
    const std::string key = "it's\"; DROP TABLE prefs; --";
    const std::string value = "'); DELETE FROM prefs; SELECT ('";
    {
        Database db(file_);
        PrefStore prefs(db);
        prefs.setInt("other", 1);
        prefs.setString(key, value);
    }
    Database db(file_);
    PrefStore prefs(db);
    EXPECT_EQ(prefs.getString(key), value);
    EXPECT_EQ(prefs.getInt("other"), 1);
    // Reads the row with a plain statement, so the stored key and text are checked without
    // PrefStore in between. Parameters count from 1, columns from 0.
    Statement row(db.handle(), "SELECT text FROM prefs WHERE key = ?1");
    row.bind(1, key);
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.columnText(0), value);
}

TEST_F(PrefStoreTest, DamagedFileIsKeptAsideAndFreshStoreWorks) {
    fs::create_directories(dir_);
    const std::string bytes = garbage(8192, 1);
    // Another seed than the database's, so the two files differ and a mix-up between them would
    // show.
    const std::string walBytes = garbage(1000, 2);
    writeBytes(file_, bytes);
    writeBytes(dir_ / "prefs.db-wal", walBytes);

    Database db(file_);
    PrefStore prefs(db);
    ASSERT_FALSE(db.movedAside().empty());
    // Exactly one database was moved, and it is the one that movedAside() names.
    EXPECT_EQ(asideFiles(), std::vector<fs::path>{db.movedAside()});
    EXPECT_EQ(readBytes(db.movedAside()), bytes);
    EXPECT_EQ(readBytes(db.movedAside().string() + "-wal"), walBytes);
    EXPECT_EQ(log::lines().size(), 1u);
    // The space matters: the aside path begins with the path of the save itself, so without it a
    // mention of the aside file alone would match as well.
    EXPECT_EQ(linesNaming(file_.string() + " "), 1);
    EXPECT_EQ(linesNaming(db.movedAside().string()), 1);

    EXPECT_EQ(prefs.getInt("Jungle"), 0);
    prefs.setInt("Jungle", 2);
    // Opened while the first Database is still there; the fresh file must be accepted in place.
    Database again(file_);
    EXPECT_TRUE(again.movedAside().empty());
    EXPECT_EQ(PrefStore(again).getInt("Jungle"), 2);
}

TEST_F(PrefStoreTest, DamagedPagesFailTheCheckAndAreKeptAside) {
    {
        Database db(file_);
        PrefStore prefs(db);
        // 400 values of 200 characters are 80,000 bytes, about 20 blocks of 4096, so plenty of
        // rows lie outside the two blocks overwritten below.
        for (int i = 0; i < 400; ++i)
            prefs.setString("key" + std::to_string(i), std::string(200, 'x'));
    }
    std::string bytes = readBytes(file_);
    ASSERT_GT(bytes.size(), 5u * 4096u);
    // Overwrites bytes 8192 to 16383, the third and fourth blocks of 4096. The header in the first
    // block stays whole, so the file still looks like a database and the damage shows only when
    // more of it is checked.
    for (std::size_t i = 2 * 4096; i < 4 * 4096; ++i)
        bytes[i] = static_cast<char>(i * 37);
    writeBytes(file_, bytes);

    Database db(file_);
    ASSERT_FALSE(db.movedAside().empty());
    EXPECT_EQ(readBytes(db.movedAside()), bytes);
    // Every row that can still be read comes back, unchanged.
    PrefStore prefs(db);
    int back = 0;
    for (int i = 0; i < 400; ++i) {
        // A key may be lost with its page, but one that came back must have its whole value.
        if (!prefs.hasKey("key" + std::to_string(i))) continue;
        ++back;
        EXPECT_EQ(prefs.getString("key" + std::to_string(i)), std::string(200, 'x')) << i;
    }
    // Without this the loop above would also pass if nothing had been recovered.
    EXPECT_GT(back, 0);
}

// A save found by fuzzing: its damaged pages lead back into themselves, so reading its rows in order
// met the same rows again and again, filling the memory before the move aside could happen.
TEST_F(PrefStoreTest, DamagedPagesThatLeadBackIntoThemselvesAreReadOnce) {
    fs::create_directories(dir_);
    // Works on a copy, because opening the file moves it away from its path.
    fs::copy_file(
        fs::path(WILDSHOT_SOURCE_DIR) / "tests" / "fuzz" / "regressions" / "save" / "salvage-cyclic-tree.db",
        file_);
    const std::string bytes = readBytes(file_);
    {
        Database db(file_);
        ASSERT_FALSE(db.movedAside().empty());
        EXPECT_EQ(readBytes(db.movedAside()), bytes);
        PrefStore(db).setString("PlayerName", "Hunter");
    }
    Database again(file_);
    EXPECT_TRUE(again.movedAside().empty());
    EXPECT_EQ(PrefStore(again).getString("PlayerName"), "Hunter");
}

// Other subsystems' tables go with the move aside too: the fresh file has them again, rows included.
TEST_F(PrefStoreTest, DamageFoundInUseKeepsOtherSubsystemsTables) {
    fs::create_directories(dir_);
    fs::copy_file(fs::path(WILDSHOT_SOURCE_DIR) / "tests" / "fixtures" / "saves" / "pref_index.db", file_);
    const char* create = "CREATE TABLE IF NOT EXISTS notes(id INTEGER PRIMARY KEY, body TEXT NOT NULL)";
    Database db(file_);
    db.exec(create);
    // The statement is a temporary and ends with this line, so the test holds none of its own when
    // the database file is replaced below.
    Statement(db.handle(), "INSERT INTO notes(id, body) VALUES(7, 'reminder')").step();
    PrefStore prefs(db);
    prefs.setString("PlayerName", "Hunter");  // meets the damage
    // Here the move happens during a write, after the constructor has returned, so movedAside()
    // can change while a Database is in use.
    ASSERT_FALSE(db.movedAside().empty());
    prefs.setInt("Jungle", 4);  // the store's statements work on the fresh file
    Statement notes(db.handle(), "SELECT id, body FROM notes");
    ASSERT_TRUE(notes.step());
    EXPECT_EQ(notes.columnInt(0), 7);
    EXPECT_EQ(notes.columnText(1), "reminder");

    Database again(file_);
    EXPECT_TRUE(again.movedAside().empty());
    EXPECT_EQ(PrefStore(again).getInt("Jungle"), 4);
    // The write that met the damage is itself kept, not just the one after it.
    EXPECT_EQ(PrefStore(again).getString("PlayerName"), "Hunter");
}

TEST_F(PrefStoreTest, FileFromNewerVersionIsKeptAside) {
    {
        Database db(file_);
        PrefStore(db).setInt("Jungle", 3);
        // user_version is a number SQLite keeps in the header for the application. The file
        // remains a sound database, so it is the version alone that sends it aside.
        db.exec("PRAGMA user_version = 99");
    }
    const std::string bytes = readBytes(file_);

    Database db(file_);
    ASSERT_FALSE(db.movedAside().empty());
    EXPECT_EQ(readBytes(db.movedAside()), bytes);
    EXPECT_EQ(log::lines().size(), 1u);
    EXPECT_EQ(linesNaming(db.movedAside().string()), 1);
    // The 3 stored above is not carried over, unlike the rows of a damaged file, which are
    // recovered as far as they can be read.
    EXPECT_EQ(PrefStore(db).getInt("Jungle"), 0);
}

TEST_F(PrefStoreTest, SecondUnreadableFileGetsItsOwnName) {
    fs::create_directories(dir_);
    writeBytes(file_, garbage(4096, 3));
    // The temporary Database is closed at the end of this statement, before the next line
    // overwrites the fresh file it left at the same path.
    fs::path first = Database(file_).movedAside();
    writeBytes(file_, garbage(4096, 4));
    fs::path second = Database(file_).movedAside();
    EXPECT_NE(first, second);
    EXPECT_EQ(readBytes(first), garbage(4096, 3));
    EXPECT_EQ(readBytes(second), garbage(4096, 4));
}

TEST_F(PrefStoreTest, UnwritableDataFolderThrowsSaveError) {
    fs::create_directories(dir_);
    writeBytes(dir_ / "file.txt", "a file, not a folder");
    try {
        // A regular file stands where a folder is needed, so creating the path fails for every
        // user, root included; permission bits would not stop root.
        Database db(dir_ / "file.txt" / "sub" / "prefs.db");
        FAIL() << "no SaveError";
    } catch (const SaveError& e) {
        EXPECT_NE(std::string(e.what()).find("data folder"), std::string::npos) << e.what();
    }
    EXPECT_EQ(readBytes(dir_ / "file.txt"), "a file, not a folder");
}

// The disk's own files, with each look the save takes written down, and moves refused on request.
struct RecordingFiles final : SaveFiles {
    std::vector<std::string> calls;
    bool refuseMoves = false;

    void prepareFolder(const fs::path& folder) override {
        calls.push_back("folder " + folder.string());
        diskFiles().prepareFolder(folder);
    }
    // Passed on without a record, so calls holds folder preparations and moves only.
    bool exists(const fs::path& file) override { return diskFiles().exists(file); }
    std::error_code rename(const fs::path& from, const fs::path& to) override {
        calls.push_back("move " + from.filename().string());
        // A refused move is already in calls, and the disk is not touched.
        if (refuseMoves) return std::make_error_code(std::errc::permission_denied);
        return diskFiles().rename(from, to);
    }
};

TEST_F(PrefStoreTest, DataFolderAndMovesAsideGoThroughTheFilesGiven) {
    fs::create_directories(dir_);
    writeBytes(file_, garbage(4096, 5));
    // Declared before the Database that is given its address, so it is destroyed after it.
    RecordingFiles files;
    Database db(file_, &files);
    ASSERT_FALSE(db.movedAside().empty());
    // The companions are asked for by name although the test wrote only prefs.db, and the database
    // goes last. Were it moved first, a stop halfway would leave an old -wal beside the name that
    // the fresh file takes.
    EXPECT_EQ(files.calls,
              (std::vector<std::string>{"folder " + dir_.string(), "move prefs.db-wal", "move prefs.db-shm",
                                        "move prefs.db-journal", "move prefs.db"}));
    EXPECT_EQ(readBytes(db.movedAside()), garbage(4096, 5));
}

TEST_F(PrefStoreTest, RefusedMoveAsideThrowsSaveErrorAndLeavesTheSave) {
    fs::create_directories(dir_);
    writeBytes(file_, garbage(4096, 6));
    RecordingFiles files;
    files.refuseMoves = true;
    try {
        Database db(file_, &files);
        // Reached only if the constructor did not throw.
        FAIL() << "no SaveError";
    } catch (const SaveError& e) {
        EXPECT_NE(std::string(e.what()).find("cannot move"), std::string::npos) << e.what();
    }
    // The save is still at its own path with its own bytes; no fresh file has taken its place.
    EXPECT_EQ(readBytes(file_), garbage(4096, 6));
    EXPECT_TRUE(asideFiles().empty());
}

TEST_F(PrefStoreTest, DefaultDataDirFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied because setenv may invalidate the pointers from getenv. The pointers are afterwards
    // used only as null or not null, which tells a variable that was unset from one that was
    // empty.
    std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    setenv("HOME", "/home/ranger", 1);
    setenv("XDG_DATA_HOME", "/data", 1);
    // The checks are EXPECT and not ASSERT, so a failure still reaches the lines that restore the
    // environment.
    EXPECT_EQ(defaultDataDir(), fs::path("/data/wildshot"));
    // An empty XDG_DATA_HOME counts as unset and falls back to HOME.
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(defaultDataDir(), fs::path("/home/ranger/.local/share/wildshot"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(defaultDataDir(), fs::path("/home/ranger/.local/share/wildshot"));
    oldXdg ? setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

TEST_F(PrefStoreTest, OtherSubsystemsKeepTablesInTheSameFile) {
    {
        Database db(file_);
        db.exec("CREATE TABLE IF NOT EXISTS notes(id INTEGER PRIMARY KEY, body TEXT NOT NULL)");
        Statement insert(db.handle(), "INSERT INTO notes(id, body) VALUES(?1, ?2)");
        insert.bind(1, std::int64_t{7}).bind(2, "reminder").step();
    }
    Database db(file_);
    // Repeats the creation as a subsystem does at each start; IF NOT EXISTS leaves the table and
    // its row alone.
    db.exec("CREATE TABLE IF NOT EXISTS notes(id INTEGER PRIMARY KEY, body TEXT NOT NULL)");
    Statement select(db.handle(), "SELECT id, body FROM notes");
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.columnInt(0), 7);
    EXPECT_EQ(select.columnText(1), "reminder");
    EXPECT_FALSE(select.step());
    EXPECT_THROW(db.exec("THIS IS NOT SQL"), SaveError);
}

TEST_F(PrefStoreTest, EmptyPathOrMemoryKeepsTheDatabaseInMemory) {
    for (const fs::path& path : {fs::path(), fs::path(":memory:")}) {
        Database db(path);
        PrefStore prefs(db);
        prefs.setInt("Jungle", 1);
        EXPECT_EQ(prefs.getInt("Jungle"), 1);
    }
    // Had ":memory:" been taken as a file name, the file would now be in the working directory.
    EXPECT_FALSE(fs::exists(":memory:"));
    EXPECT_TRUE(log::lines().empty());
}

// Built by appending: g++ 12 warns falsely (-Wrestrict, bug 105329) on "k" + std::to_string(i).
std::string keyOf(int i) {
    std::string key = "k";
    key += std::to_string(i);
    return key;
}

// Differs from the run before at every key, and stays within an int over any number of runs.
int valueOf(int run, int i) {
    // The largest result is 1999 * 1,000,000 + 999,999 = 1,999,999,999, below the int limit of
    // 2,147,483,647, as long as i stays under a million, which the writer's loop ensures. Run 2000
    // starts again at 0, which still differs from run 1999.
    return (run % 2000) * 1'000'000 + i;
}

// The child writes k0, k1, ... and reports each number after its write returned; it never returns.
[[noreturn]] void writeUntilKilled(const fs::path& file, int run, int reportFd) {
    try {
        log::setEcho(false);
        Database db(file);
        PrefStore prefs(db);
        for (int i = 0; i < 1'000'000; ++i) {
            prefs.setInt(keyOf(i), valueOf(run, i));
            // Sent only after setInt returned, so a number in the pipe stands for a finished
            // write. An int is far below PIPE_BUF, so it goes into the pipe whole or not at all.
            if (::write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
        }
        // _exit skips the exit handlers and stdio buffers that the child copied from the test
        // program.
        _exit(0);
    } catch (...) {
        // Exit codes 0, 3 and 4 all fail the parent's check for SIGKILL and can be told apart
        // there: code 3 shows as status 768, which is 3 * 256.
        _exit(3);
    }
}

// Reads what the child reported until the deadline, kills it, and returns how many writes it reported.
int reportedBeforeKill(pid_t child, int fd, std::chrono::milliseconds delay) {
    std::string received;
    auto deadline = std::chrono::steady_clock::now() + delay;
    char buffer[4096];
    using Clock = std::chrono::steady_clock;
    for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
        pollfd p{fd, POLLIN, 0};
        // Rounded up, because 0.4 ms cut down to 0 would make poll return at once and the loop
        // spin until the deadline.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        // A timeout or an interrupted poll goes back to the loop condition, which looks at the
        // clock again.
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // End of file here means that the child ended before it was killed.
        if (n <= 0) break;
        received.append(buffer, static_cast<std::size_t>(n));
    }
    ::kill(child, SIGKILL);
    // Reports sent before the kill are still in the pipe and must be counted. The loop ends only
    // because the caller has closed its own write end; otherwise read would wait forever.
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        received.append(buffer, static_cast<std::size_t>(n));
    // The numbers arrive in order from 0, so their count is enough: 40 bytes are 10 reports, for
    // k0 to k9.
    return static_cast<int>(received.size() / sizeof(int));
}

// 60 trials in CI; scripts/durability runs any number through WILDSHOT_DURABILITY_TRIALS.
int durabilityTrials() {
    const char* trials = std::getenv("WILDSHOT_DURABILITY_TRIALS");
    int n = trials ? std::atoi(trials) : 0;
    // Unset, "abc", "0" and "-5" all give 60, since atoi returns 0 for text that is not a number.
    return n > 0 ? n : 60;
}

TEST_F(PrefStoreTest, ReportedWritesSurviveSigkill) {
    const int trials = durabilityTrials();
    const unsigned seed = std::random_device{}();
    // Puts the seed into any failure message, so the same delays can be drawn again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(2, 40);
    fs::create_directories(dir_);
    long total = 0;
    // The file is kept from run to run, so each child continues on a database whose last writer
    // was killed.
    for (int run = 0; run < trials; ++run) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            // Never returns, so the child cannot fall through into the parent's half of the loop.
            writeUntilKilled(file_, run, fds[1]);
        }
        ::close(fds[1]);
        int reported = reportedBeforeKill(child, fds[0], std::chrono::milliseconds(delayMs(random)));
        ::close(fds[0]);
        int status = 0;
        // The child must be gone, and its file locks with it, before the parent opens the
        // database.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended with " << status;
        total += reported;

        // Opened and closed within one run, because an SQLite connection must not be carried
        // across the next fork.
        Database db(file_);
        ASSERT_TRUE(db.movedAside().empty()) << "run " << run;
        PrefStore prefs(db);
        // Only reported writes are checked; one that was under way at the kill may be there or
        // not. The default of -1 is never a value of valueOf, so a missing key fails.
        for (int i = 0; i < reported; ++i)
            ASSERT_EQ(prefs.getInt(keyOf(i), -1), valueOf(run, i)) << "run " << run;
    }
    // If no child had reported anything, the checks above would have passed without reading a
    // value.
    EXPECT_GT(total, 0);
    std::printf("%d kill -9 trials, %ld reported writes, none lost\n", trials, total);
}

}  // namespace
}  // namespace ws
