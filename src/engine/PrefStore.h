// The preference store and the coin wallet: the only state that outlives a scene or a run.
// Both live in one SQLite database in the player's data folder. Every write is durable the moment
// it returns (it survives the process being killed right after) and every later read sees it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace ws {

// A prepared statement, finalized when it goes out of scope. Values are always bound, never spliced.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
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
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// The save database. Opening a file that cannot be read (damaged, or written by a newer version of
// the game) never deletes or overwrites it: the file is moved aside beside the original, one log line
// names both files, and a fresh database with defaults is started in its place.
// Other subsystems keep their own tables here: they exec a fixed "CREATE TABLE IF NOT EXISTS" once
// and then read and write through Statements with bound values. PRAGMA user_version is the schema
// version of the whole file; changing the shape of an existing table means raising it and migrating.
// The database must outlive every Statement, PrefStore and Wallet made on it.
class Database {
public:
    // Throws SaveError when the folder cannot be created or written. An empty path or ":memory:"
    // opens a database in memory, which lasts as long as this object (tests, runs without a folder).
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return db_; }
    const std::filesystem::path& file() const { return file_; }
    // Where an unreadable earlier file was moved, or empty when the file opened cleanly.
    const std::filesystem::path& movedAside() const { return movedAside_; }

    void exec(std::string_view sql);  // for fixed statements without values only; throws SaveError

private:
    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
};

struct SaveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The player's data folder: --data-dir when given, else $XDG_DATA_HOME/wildshot, else
// ~/.local/share/wildshot.
std::filesystem::path defaultDataDir();

// Integers (32-bit) and strings under text keys. A key holds one value of one type; reading it as
// the other type gives the default. Keys compare exactly, blanks and case included.
// A write that the disk refuses (disk full, say) is logged and stays in force for this run only.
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
    // Lets a read look a string_view up without building a std::string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    Value& slot(std::string_view key);
    void persist(Statement& write, std::string_view key);

    Database& db_;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> cache_;  // reads never touch the disk
    Statement writeInt_;
    Statement writeText_;
};

// The coin balance, in the same database as the preferences. The wallet refuses nothing: callers
// check the balance before spending. Sums saturate at the limits of a 32-bit int instead of wrapping.
class Wallet {
public:
    explicit Wallet(Database& db);
    int balance() const;
    void add(int amount);  // signed: spending adds a negative amount
    void setBalance(int amount);

private:
    Database& db_;
    int balance_ = 0;
    Statement write_;
};

}  // namespace ws
