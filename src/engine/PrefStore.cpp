// The save database on SQLite, and the preference store and coin wallet kept in it. Reads come from
// memory; each write is one autocommitted statement in WAL mode, handed to the OS before it returns.
#include "engine/PrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace ws {
namespace {

constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;

constexpr std::string_view kCreateTables =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY, is_text INTEGER NOT NULL, number INTEGER, text TEXT);"
    "CREATE TABLE IF NOT EXISTS wallet(currency TEXT PRIMARY KEY, balance INTEGER NOT NULL);";

constexpr std::string_view kWriteInt =
    "INSERT INTO prefs(key, is_text, number, text) VALUES(?1, 0, ?2, NULL) "
    "ON CONFLICT(key) DO UPDATE SET is_text = 0, number = excluded.number, text = NULL";
constexpr std::string_view kWriteText =
    "INSERT INTO prefs(key, is_text, number, text) VALUES(?1, 1, NULL, ?2) "
    "ON CONFLICT(key) DO UPDATE SET is_text = 1, number = NULL, text = excluded.text";
constexpr std::string_view kWriteBalance =
    "INSERT INTO wallet(currency, balance) VALUES(?1, ?2) "
    "ON CONFLICT(currency) DO UPDATE SET balance = excluded.balance";
constexpr std::string_view kCoins = "coins";

// The file is not a database of ours; it is kept aside, never repaired or rewritten in place.
struct Unreadable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int saturate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

bool inMemory(const fs::path& file) { return file.empty() || file == ":memory:"; }

std::string errorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Damage is the file's fault and sends it aside; anything else (disk full, permissions, locks) is
// the machine's, and must not cost the player a good file.
[[noreturn]] void raise(int rc, const std::string& message, const fs::path& file) {
    int primary = rc & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) throw Unreadable(message);
    throw SaveError("cannot use the save database " + file.string() + ": " + message);
}

// The first column of the first row of a fixed query, as text; empty when there is no row.
std::string firstValue(sqlite3* db, const char* sql, const fs::path& file) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    std::string value;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            value = text ? reinterpret_cast<const char*>(text) : "";
        }
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    std::string message = errorText(db);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) raise(rc, message, file);
    return value;
}

void execOrThrow(sqlite3* db, std::string_view sql, const fs::path& file) {
    std::string text(sql);  // sqlite3_exec wants a terminated string
    if (int rc = sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        std::string message = errorText(db);
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        raise(rc, message, file);
    }
}

sqlite3* openFile(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string name = inMemory(file) ? ":memory:" : file.string();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr); rc != SQLITE_OK) {
        std::string message = errorText(db);
        sqlite3_close_v2(db);
        throw SaveError("cannot open the save database " + name + ": " + message);
    }
    // SQLite falls back to read-only when the OS refuses writing; every write would then fail.
    if (sqlite3_db_readonly(db, "main") == 1) {
        sqlite3_close_v2(db);
        throw SaveError("the save database " + name + " cannot be written");
    }
    // Closing a WAL database checkpoints into it; a file that fails inspection must leave untouched.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

bool hasTable(sqlite3* db, std::string_view name) {
    Statement query(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1");
    query.bind(1, name);
    return query.step();
}

// A table of ours that is there must have the columns we read and write.
void requireShape(sqlite3* db, std::string_view table, const char* select) {
    if (!hasTable(db, table)) return;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, select, -1, &stmt, nullptr);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) throw Unreadable("its table " + std::string(table) + " is not the game's");
}

// Reads only, so that a file we move aside leaves as it came. Returns the schema version.
int inspect(sqlite3* db, const fs::path& file) {
    long long version = std::stoll(firstValue(db, "PRAGMA user_version", file));
    if (version < 0) throw Unreadable("unknown schema version " + std::to_string(version));
    if (version > kSchemaVersion)
        throw Unreadable("written by a newer version of the game: schema version " +
                         std::to_string(version) + ", this version reads " +
                         std::to_string(kSchemaVersion));
    std::string check = firstValue(db, "PRAGMA quick_check", file);
    std::replace(check.begin(), check.end(), '\n', ' ');  // the report must stay one log line
    if (check != "ok") throw Unreadable("integrity check failed: " + check);
    requireShape(db, "prefs", "SELECT key, is_text, number, text FROM prefs");
    requireShape(db, "wallet", "SELECT currency, balance FROM wallet");
    return static_cast<int>(version);
}

// WAL with synchronous=NORMAL: a commit is written to the log file before it returns, so it outlives
// a crash of the process; only power loss can take the last commits, which we accept for speed.
void configure(sqlite3* db, const fs::path& file) {
    std::string mode = firstValue(db, "PRAGMA journal_mode = WAL", file);
    if (mode != "wal")
        log::warn("Save database " + file.string() + " runs in journal mode " + mode + ", not WAL");
    execOrThrow(db, "PRAGMA synchronous = NORMAL", file);
}

void migrate(sqlite3* db, int version, const fs::path& file) {
    std::string script = "BEGIN IMMEDIATE;" + std::string(kCreateTables);
    if (version < kSchemaVersion) script += "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";";
    execOrThrow(db, script + "COMMIT;", file);
}

sqlite3* openChecked(const fs::path& file) {
    sqlite3* db = openFile(file);
    try {
        int version = inspect(db, file);
        if (!inMemory(file)) configure(db, file);
        migrate(db, version, file);
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return db;
}

// The folder must exist and take new files; SQLite alone would report it later and less clearly.
void prepareFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder))
        throw SaveError("cannot create the data folder " + folder.string() + ": " +
                        (ec ? ec.message() : "a file of that name is in the way"));
    fs::path probe = folder / (".write-test-" + std::to_string(::getpid()));
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        throw SaveError("cannot write in the data folder " + folder.string() + ": " + std::strerror(errno));
    ::close(fd);
    ::unlink(probe.c_str());
}

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// SQLite's companions of a database file, which belong to it wherever it goes.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool anyExists(const fs::path& file) {
    if (fs::exists(file)) return true;
    for (const char* suffix : kCompanions)
        if (fs::exists(fs::path(file.string() + suffix))) return true;
    return false;
}

fs::path freeAsideName(const fs::path& file) {
    std::string stem = file.string() + ".unreadable-" + timeStamp();
    fs::path aside = stem;
    for (int n = 2; anyExists(aside); ++n) aside = stem + "-" + std::to_string(n);
    return aside;
}

void moveFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec)
        throw SaveError("cannot move the unreadable save database " + from.string() + " aside to " +
                        to.string() + ": " + ec.message());
}

// Companions first: a fresh file must never meet the old file's write-ahead log.
fs::path moveAside(const fs::path& file) {
    fs::path aside = freeAsideName(file);
    for (const char* suffix : kCompanions) {
        fs::path companion = file.string() + suffix;
        if (fs::exists(companion)) moveFile(companion, aside.string() + suffix);
    }
    moveFile(file, aside);
    return aside;
}

}  // namespace

// ---- Statement

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    if (!db_) throw SaveError("no save database is open");
    int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = errorText(db_);
        sqlite3_finalize(stmt_);
        throw SaveError("cannot prepare \"" + std::string(sql) + "\": " + message);
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK)
        throw SaveError("cannot bind parameter " + std::to_string(index) + ": " + errorText(db_));
    return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
    // A null pointer would bind SQL NULL; an empty text must stay an empty text.
    const char* data = value.empty() ? "" : value.data();
    if (sqlite3_bind_text64(stmt_, index, data, value.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
        throw SaveError("cannot bind parameter " + std::to_string(index) + ": " + errorText(db_));
    return *this;
}

bool Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    std::string message = errorText(db_);
    sqlite3_reset(stmt_);  // usable again after the caller has dealt with the error
    throw SaveError("save database: " + message);
}

void Statement::reset() { sqlite3_reset(stmt_); }

std::int64_t Statement::columnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::columnText(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    if (!text) return {};
    auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column));
    return {reinterpret_cast<const char*>(text), size};
}

// ---- Database

Database::Database(const fs::path& file) : file_(file) {
    if (!inMemory(file_)) prepareFolder(file_.has_parent_path() ? file_.parent_path() : fs::path("."));
    std::string reason;
    try {
        db_ = openChecked(file_);
        return;
    } catch (const Unreadable& e) {
        reason = e.what();
    }
    movedAside_ = moveAside(file_);
    log::warn("Save database " + file_.string() + " cannot be read (" + reason + "); kept it as " +
              movedAside_.string() + " and started a fresh one");
    try {
        db_ = openChecked(file_);
    } catch (const Unreadable& e) {
        throw SaveError("cannot start a fresh save database " + file_.string() + ": " + e.what());
    }
}

Database::~Database() { sqlite3_close_v2(db_); }

void Database::exec(std::string_view sql) { execOrThrow(db_, sql, file_); }

// ---- defaultDataDir

fs::path defaultDataDir() {
    // The XDG base directory rules ignore a relative XDG_DATA_HOME as invalid.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "wildshot";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "wildshot";
    if (xdg && *xdg)
        throw SaveError("cannot find the data folder: XDG_DATA_HOME is relative (\"" + std::string(xdg) +
                        "\"), which the XDG rules ignore, and HOME is not set (use --data-dir)");
    throw SaveError("cannot find the data folder: neither XDG_DATA_HOME nor HOME is set (use --data-dir)");
}

// ---- PrefStore

PrefStore::PrefStore(Database& db)
    : db_(db), writeInt_(db.handle(), kWriteInt), writeText_(db.handle(), kWriteText) {
    Statement all(db_.handle(), "SELECT key, is_text, number, text FROM prefs");
    while (all.step()) {
        Value value;
        value.isText = all.columnInt(1) != 0;
        if (value.isText)
            value.text = all.columnText(3);
        else
            value.number = saturate(all.columnInt(2));
        cache_.insert_or_assign(all.columnText(0), std::move(value));
    }
}

int PrefStore::getInt(std::string_view key, int defaultValue) const {
    auto it = cache_.find(key);
    return it == cache_.end() || it->second.isText ? defaultValue : it->second.number;
}

void PrefStore::setInt(std::string_view key, int value) {
    Value& slotValue = slot(key);
    slotValue.isText = false;
    slotValue.number = value;
    slotValue.text.clear();
    writeInt_.bind(1, key).bind(2, value);
    persist(writeInt_, key);
}

std::string PrefStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = cache_.find(key);
    return std::string(it == cache_.end() || !it->second.isText ? defaultValue : it->second.text);
}

void PrefStore::setString(std::string_view key, std::string_view value) {
    Value& slotValue = slot(key);
    slotValue.isText = true;
    slotValue.number = 0;
    slotValue.text = value;
    writeText_.bind(1, key).bind(2, value);
    persist(writeText_, key);
}

bool PrefStore::hasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

PrefStore::Value& PrefStore::slot(std::string_view key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(std::string(key), Value{}).first;
    return it->second;
}

// The game goes on when the disk refuses a write; the value then holds for this run only.
void PrefStore::persist(Statement& write, std::string_view key) {
    try {
        write.step();
        write.reset();
    } catch (const SaveError& e) {
        log::error("Preference \"" + std::string(key) + "\" not saved, kept for this run only: " + e.what());
    }
}

// ---- Wallet

Wallet::Wallet(Database& db) : db_(db), write_(db.handle(), kWriteBalance) {
    Statement read(db_.handle(), "SELECT balance FROM wallet WHERE currency = ?1");
    read.bind(1, kCoins);
    if (read.step()) balance_ = saturate(read.columnInt(0));
}

int Wallet::balance() const { return balance_; }

void Wallet::add(int amount) { setBalance(saturate(std::int64_t{balance_} + amount)); }

void Wallet::setBalance(int amount) {
    balance_ = amount;
    write_.bind(1, kCoins).bind(2, amount);
    try {
        write_.step();
        write_.reset();
    } catch (const SaveError& e) {
        log::error("Coin balance not saved, kept for this run only: " + std::string(e.what()));
    }
}

}  // namespace ws
