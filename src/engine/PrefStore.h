// The save database and the preference store: the only state that outlives a scene or a run. The
// store and the tables of other subsystems live in one SQLite database in the player's data folder. Every
// write is durable the moment it returns (it survives the process being killed right after) and every later
// read sees it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "engine/StringHash.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ws {

struct SaveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A read or write found the file damaged after it opened cleanly; Database::recover moves it aside.
struct SaveDamaged : SaveError {
    using SaveError::SaveError;
};

class Database;

// The save's own looks at the data folder beside SQLite's: making the folder, asking whether a name is
// taken, moving a damaged file aside. The game uses the disk (diskFiles()); a Database can be handed
// another, with an SQLite file layer that keeps the same files.
class SaveFiles {
public:
    virtual ~SaveFiles() = default;
    // Makes the folder when it is missing; throws SaveError when it cannot be made or written in.
    virtual void prepareFolder(const std::filesystem::path& folder) = 0;
    virtual bool exists(const std::filesystem::path& file) = 0;
    // Moves a file over whatever has the new name; errc::no_such_file_or_directory when from is missing.
    virtual std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
};

// The real data folder, through std::filesystem.
SaveFiles& diskFiles();

// A prepared statement, finalized when it goes out of scope. Values are always bound, never spliced.
// Made on a Database (not on its handle), it lives across a recovery: it is prepared again on the
// fresh file, and its values must then be bound again.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    Statement(Database& db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, std::string_view value);
    bool step();   // true while a row is available
    void reset();  // ready to bind and step again
    std::int64_t columnInt(int column) const;
    std::string columnText(int column) const;

private:
    friend class Database;
    void prepare();

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    Database* owner_ = nullptr;
    std::string sql_;  // kept for preparing again, only when made on a Database
};

// The save database. Opening a file that SQLite cannot use as a database of ours (damaged, of a
// format it does not know, one it would open read-only, or written by a newer version of the game)
// never deletes or overwrites it: the file is moved aside beside the original, one log line names both
// files, and a fresh database is started in its place. Only the machine's refusals (a full disk,
// permissions, input/output, another program's lock) throw SaveError and leave the file where it is.
// Other subsystems keep their own tables here: they exec a fixed "CREATE TABLE IF NOT EXISTS" once
// and then read and write through Statements with bound values. PRAGMA user_version is the schema
// version of the whole file; changing the shape of an existing table means raising it and migrating.
// A file that turns damaged only after it opened (an index that points at a missing row, say) is
// found by the read or write that meets it: recover() then takes the same way aside. In both cases
// every row that can still be read comes back in the fresh file (not from a newer version's file),
// other subsystems' rows once their table is made again.
// A table another subsystem declares must have the shape its CREATE statement makes when the file has
// it already; one that differs is a damaged file, and goes aside the same way.
// The database must outlive every Statement and store made on it.
class Database {
public:
    // Throws SaveError when the folder cannot be created or written. An empty path or ":memory:"
    // opens a database in memory, which lasts as long as this object (tests, runs without a folder).
    // files (nullptr: the disk) and the SQLite file layer named vfs (nullptr: SQLite's default) must
    // keep the same files, and outlive the Database.
    explicit Database(const std::filesystem::path& file, SaveFiles* files = nullptr,
                      const char* vfs = nullptr);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return db_; }
    const std::filesystem::path& file() const { return file_; }
    // Where an unreadable earlier file was moved, or empty when the file opened cleanly.
    const std::filesystem::path& movedAside() const { return movedAside_; }

    void exec(std::string_view sql);  // for fixed statements without values only; throws SaveError

    // The file was found damaged after it opened (what SaveDamaged says is the reason): copies what
    // can still be read into a fresh file in its place and moves the damaged one aside, with one log
    // line. Statements made on the Database are prepared again; those made on handle() must be gone.
    // Throws SaveError when that cannot be done.
    void recover(const std::string& reason);
    // Runs work; when it finds the file damaged (SaveDamaged), recovers and runs it once more on the
    // fresh file. Statements that work makes on handle() must live inside it.
    void withRecovery(const std::function<void()>& work);
    // Runs after every recovery, once the fresh file holds what could be read back: a subsystem that
    // holds values in memory writes them there at once. Returns the number that forgets it again.
    int onRecovery(std::function<void()> fn);
    void forgetRecovery(int id);

    struct Salvage;  // rows read back from a damaged file, waiting for their table in the fresh one

private:
    friend class Statement;
    int restoreSalvage();

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    SaveFiles& files_;
    const char* vfs_;
    sqlite3* db_ = nullptr;
    std::vector<Statement*> statements_;  // made on this Database, prepared again by recover()
    std::vector<std::string> creates_;    // the tables other subsystems made, for a fresh file
    std::unique_ptr<Salvage> salvage_;
    std::vector<std::pair<int, std::function<void()>>> recoveryHooks_;
    int nextHook_ = 1;
};

// The player's data folder: --data-dir when given, else $XDG_DATA_HOME/wildshot, else
// ~/.local/share/wildshot.
std::filesystem::path defaultDataDir();

// Integers (32-bit) and strings under text keys. A key holds one value of one type; reading it as
// the other type gives the default. Keys compare exactly, blanks and case included.
// A write that the disk refuses (disk full, say) is logged and stays in force for this run only.
// A read or write that finds the file damaged moves it aside and goes on in the fresh one, which then
// receives every value this store holds.
class PrefStore {
public:
    explicit PrefStore(Database& db);

    int getInt(std::string_view key, int defaultValue = 0) const;
    void setInt(std::string_view key, int value);
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;

private:
    struct Value {
        bool isText = false;
        int number = 0;
        std::string text;
    };
    void load();
    Value& slot(std::string_view key);
    void store(std::string_view key, const Value& value);
    void persist(std::string_view key, const Value& value);

    Database& db_;
    StringMap<Value> cache_;  // reads never touch the disk
    Statement writeInt_;
    Statement writeText_;
};

}  // namespace ws
