// The save database on SQLite, and the preference store kept in it. Reads come from memory; each
// write is one autocommitted statement in WAL mode, handed to the OS before it returns.
// A damaged file, found at opening or later, is moved aside after its readable rows were copied out.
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
#include <span>
#include <system_error>

#include "engine/AsideName.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace ws {
namespace {

constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;

constexpr std::string_view kCreateTables =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY, is_text INTEGER NOT NULL, number INTEGER, text TEXT);";

constexpr std::string_view kWriteInt =
    "INSERT INTO prefs(key, is_text, number, text) VALUES(?1, 0, ?2, NULL) "
    "ON CONFLICT(key) DO UPDATE SET is_text = 0, number = excluded.number, text = NULL";
constexpr std::string_view kWriteText =
    "INSERT INTO prefs(key, is_text, number, text) VALUES(?1, 1, NULL, ?2) "
    "ON CONFLICT(key) DO UPDATE SET is_text = 1, number = NULL, text = excluded.text";
// The columns of a table, as its CREATE statement makes them and PRAGMA table_info reports them.
struct Column {
    std::string_view name;
    std::string_view type;
    bool notNull;
    bool primaryKey;
};
constexpr Column kPrefsColumns[] = {{"key", "TEXT", false, true},
                                    {"is_text", "INTEGER", true, false},
                                    {"number", "INTEGER", false, false},
                                    {"text", "TEXT", false, false}};

// The file is not a database of ours; it is kept aside, never repaired or rewritten in place.
// Its rows are copied out first, unless they belong to a newer version of the game.
struct Unreadable : std::runtime_error {
    explicit Unreadable(const std::string& what, bool canSalvage = true)
        : std::runtime_error(what), salvageable(canSalvage) {}
    bool salvageable;
};

int saturate(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool inMemory(const fs::path& file) {
    return file.empty() || file == ":memory:";
}

std::string errorText(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

// What the machine refuses: a full disk, permissions, input/output, locks held by another program.
// Such a file stays where it is; the player's save may be perfectly good.
bool machineFault(int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL:
        case SQLITE_PERM:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_READONLY:
        case SQLITE_NOLFS:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

// A file that opened cleanly and then proves damaged in use.
bool damaged(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// While opening, anything but the machine's refusal (an unknown format, a damaged schema that even
// reports itself out of memory) means SQLite cannot read the file as a database of ours: it goes aside.
[[noreturn]] void raise(int rc, const std::string& message, const fs::path& file) {
    if (!machineFault(rc)) throw Unreadable(message);
    throw SaveError("cannot use the save database " + file.string() + ": " + message);
}

// After opening, damage goes aside through Database::recover; anything else stays the caller's error.
[[noreturn]] void raiseInUse(int rc, const std::string& message) {
    if (damaged(rc)) throw SaveDamaged("save database: " + message);
    throw SaveError("save database: " + message);
}

// A read transaction over several statements: the file is locked and its header and log looked at
// once instead of for each. It only reads, so ending it by rolling back undoes nothing; inside a
// transaction already open it does nothing.
class ReadTransaction {
public:
    explicit ReadTransaction(sqlite3* db) : db_(db) {
        began_ =
            sqlite3_get_autocommit(db) && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~ReadTransaction() {
        if (began_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    sqlite3* db_;
    bool began_ = false;
};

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

// Runs fixed SQL; on failure rolls back what it began and returns the code with SQLite's message.
int execRaw(sqlite3* db, std::string_view sql, std::string& message) {
    std::string text(sql);  // sqlite3_exec wants a terminated string
    int rc = sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        message = errorText(db);
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
}

void execOrThrow(sqlite3* db, std::string_view sql, const fs::path& file) {
    std::string message;
    if (int rc = execRaw(db, sql, message); rc != SQLITE_OK) raise(rc, message, file);
}

void execInUse(sqlite3* db, std::string_view sql) {
    std::string message;
    if (int rc = execRaw(db, sql, message); rc != SQLITE_OK) raiseInUse(rc, message);
}

// Every row of a fixed query with one bound text, each column as text; errors as while opening.
std::vector<std::vector<std::string>> rowsOf(sqlite3* db, const char* sql, std::string_view value,
                                             const fs::path& file) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    std::vector<std::vector<std::string>> rows;
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_text64(stmt, 1, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        auto& row = rows.emplace_back();
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const unsigned char* text = sqlite3_column_text(stmt, i);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    std::string message = errorText(db);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK && rc != SQLITE_DONE) raise(rc, message, file);
    return rows;
}

sqlite3* openFile(const fs::path& file, const char* vfs = nullptr) {
    sqlite3* db = nullptr;
    std::string name = inMemory(file) ? ":memory:" : file.string();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (int rc = sqlite3_open_v2(name.c_str(), &db, flags, vfs); rc != SQLITE_OK) {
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

std::string describe(const std::vector<std::vector<std::string>>& columns) {
    std::string text;
    for (const auto& column : columns)
        text += (text.empty() ? "" : ", ") + column[0];
    return text;
}

// A table of ours that is there must be listed as a table and have exactly the columns we made,
// names, types and keys alike: a damaged schema row can otherwise pass for one.
void requireShape(sqlite3* db, std::string_view table, std::span<const Column> expected,
                  const fs::path& file) {
    auto listed = rowsOf(db, "SELECT type FROM sqlite_schema WHERE name = ?1", table, file);
    if (listed.empty()) return;
    const std::string name(table);
    if (listed.size() != 1 || listed[0][0] != "table")
        throw Unreadable("its " + name + " is listed as \"" + listed[0][0] + "\", not as a table");
    auto columns = rowsOf(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)", table, file);
    bool same = columns.size() == expected.size();
    for (std::size_t i = 0; same && i < expected.size(); ++i)
        same = columns[i][0] == expected[i].name && columns[i][1] == expected[i].type &&
               (columns[i][2] == "1") == expected[i].notNull &&
               (columns[i][3] != "0") == expected[i].primaryKey;
    if (!same)
        throw Unreadable("its table " + name + " has the columns (" + describe(columns) +
                         "), not the game's");
}

// The tables a statement of another subsystem declares must have, when the file has them, the shape
// the statement gives them: it is run on an empty database in memory to see what that shape is.
void requireDeclaredShape(sqlite3* db, std::string_view sql, const fs::path& file) {
    if (!sql.starts_with("CREATE TABLE")) return;
    // A file that names nothing but the preferences (a first start, a fresh file after a move aside)
    // has no table of another subsystem to compare: the statement makes it as declared.
    constexpr const char* kOthers =
        "SELECT count(*) FROM sqlite_schema WHERE name NOT IN ('prefs', 'sqlite_autoindex_prefs_1')";
    if (firstValue(db, kOthers, file) == "0") return;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> scratch(openFile(":memory:"), sqlite3_close_v2);
    std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>> declared;
    std::string message;
    // A statement that does not run there fails on the file as well, and says so there.
    if (execRaw(scratch.get(), sql, message) == SQLITE_OK)
        for (const auto& table :
             rowsOf(scratch.get(), "SELECT name FROM sqlite_schema WHERE type = ?1", "table", file))
            declared.emplace_back(
                table[0],
                rowsOf(scratch.get(), "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)",
                       table[0], file));
    for (const auto& [table, rows] : declared) {
        std::vector<Column> columns;
        for (const auto& row : rows)
            columns.push_back({row[0], row[1], row[2] == "1", row[3] != "0"});
        requireShape(db, table, columns, file);
    }
}

// Reads only, so that a file we move aside leaves as it came. Returns the schema version.
int inspect(sqlite3* db, const fs::path& file) {
    ReadTransaction reading(db);
    long long version = std::stoll(firstValue(db, "PRAGMA user_version", file));
    if (version < 0) throw Unreadable("unknown schema version " + std::to_string(version), false);
    if (version > kSchemaVersion)
        throw Unreadable("written by a newer version of the game: schema version " + std::to_string(version) +
                             ", this version reads " + std::to_string(kSchemaVersion),
                         false);
    // SQLite turns a file read-only when its header asks for a newer way of writing, but only once it
    // has read the header: openFile's check is too early for that, and every write would fail.
    if (sqlite3_db_readonly(db, "main") == 1)
        throw Unreadable("it opens read-only: its header asks for a way of writing this version lacks");
    std::string check = firstValue(db, "PRAGMA quick_check", file);
    std::replace(check.begin(), check.end(), '\n', ' ');  // the report must stay one log line
    if (check != "ok") throw Unreadable("integrity check failed: " + check);
    requireShape(db, "prefs", kPrefsColumns, file);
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

// Rows copied out of a damaged file, column values kept as SQLite gave them.
struct ValueFree {
    void operator()(sqlite3_value* value) const { sqlite3_value_free(value); }
};
using SavedValue = std::unique_ptr<sqlite3_value, ValueFree>;

struct SalvagedTable {
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::vector<SavedValue>> rows;
};

std::string quotedName(std::string_view name) {
    std::string text = "\"";
    for (char c : name)
        text += c == '"' ? std::string("\"\"") : std::string(1, c);
    return text + "\"";
}

// Reads a table in row order; at a damaged page it seeks on past it, further each time, so that the
// rows behind a bad page still come back. Never throws: what cannot be read is left behind.
void salvageTable(sqlite3* db, const std::string& name, std::vector<SalvagedTable>& into) {
    std::string sql =
        "SELECT rowid, * FROM " + quotedName(name) + " NOT INDEXED WHERE rowid > ?1 ORDER BY rowid";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return;
    }
    SalvagedTable table{name, {}, {}};
    for (int i = 1; i < sqlite3_column_count(stmt); ++i)
        table.columns.emplace_back(sqlite3_column_name(stmt, i));
    std::int64_t after = std::numeric_limits<std::int64_t>::min();
    bool looped = false;
    for (int skip = 0; skip < 62 && !looped;) {
        sqlite3_bind_int64(stmt, 1, after);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            // Rows come in rising order. One that does not comes from damaged pages that lead back
            // into themselves, which would hand out the same rows for ever: the rest is left behind.
            const std::int64_t rowid = sqlite3_column_int64(stmt, 0);
            if (rowid <= after) {
                looped = true;
                break;
            }
            after = rowid;
            auto& row = table.rows.emplace_back();
            for (int i = 1; i < sqlite3_column_count(stmt); ++i)
                row.emplace_back(sqlite3_value_dup(sqlite3_column_value(stmt, i)));
            skip = 0;
        }
        sqlite3_reset(stmt);
        if (looped || rc == SQLITE_DONE || machineFault(rc)) break;
        std::int64_t from = std::max<std::int64_t>(after, 0);
        if (from > std::numeric_limits<std::int64_t>::max() - (std::int64_t{1} << skip)) break;
        after = from + (std::int64_t{1} << skip++);
    }
    sqlite3_finalize(stmt);
    if (!table.rows.empty()) into.push_back(std::move(table));
}

}  // namespace

struct Database::Salvage {
    std::vector<SalvagedTable> tables;
};

namespace {

// Every table of the file, our own and other subsystems', as far as its schema can still be read.
Database::Salvage salvage(sqlite3* db) {
    Database::Salvage found;
    sqlite3_stmt* list = nullptr;
    std::vector<std::string> names;
    // A schema row that cannot be parsed makes SQLite refuse the whole schema; with writable_schema it
    // reads the rows it can and skips that one, so the tables it names still come back. The file is
    // only read here and closed right after.
    sqlite3_exec(db, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
    // Each seek past a bad page would otherwise lock the file and look at its log again.
    ReadTransaction reading(db);
    // LIKE: a damaged schema row may spell its type "tabLe".
    const char* tables = "SELECT name FROM sqlite_schema WHERE type LIKE 'table' AND name NOT LIKE 'sqlite%'";
    if (sqlite3_prepare_v2(db, tables, -1, &list, nullptr) == SQLITE_OK) {
        while (sqlite3_step(list) == SQLITE_ROW)
            if (const unsigned char* name = sqlite3_column_text(list, 0))
                names.emplace_back(reinterpret_cast<const char*>(name));
    }
    sqlite3_finalize(list);
    for (const std::string& name : names)
        salvageTable(db, name, found.tables);
    return found;
}

// Opens and checks a file. When it cannot be used and salvage is given, its readable rows go there.
sqlite3* openChecked(const fs::path& file, const char* vfs, Database::Salvage* salvaged = nullptr) {
    sqlite3* db = openFile(file, vfs);
    try {
        int version = inspect(db, file);
        if (!inMemory(file)) configure(db, file);
        migrate(db, version, file);
    } catch (const Unreadable& e) {
        if (salvaged && e.salvageable) *salvaged = salvage(db);
        sqlite3_close_v2(db);
        throw;
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return db;
}

class DiskFiles final : public SaveFiles {
public:
    // The folder must exist and take new files; SQLite alone would report it later and less clearly.
    void prepareFolder(const fs::path& folder) override {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec || !fs::is_directory(folder))
            throw SaveError("cannot create the data folder " + folder.string() + ": " +
                            (ec ? ec.message() : "a file of that name is in the way"));
        // Asked of the folder rather than tried with a file of our own: the same answer (permissions,
        // a read-only disk) without making and removing a file at every start.
        if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
            throw SaveError("cannot write in the data folder " + folder.string() + ": " +
                            std::strerror(errno));
    }
    bool exists(const fs::path& file) override { return fs::exists(file); }
    std::error_code rename(const fs::path& from, const fs::path& to) override {
        std::error_code ec;
        fs::rename(from, to, ec);
        return ec;
    }
};

// SQLite's companions of a database file, which belong to it wherever it goes.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool anyExists(SaveFiles& files, const fs::path& file) {
    if (files.exists(file)) return true;
    for (const char* suffix : kCompanions)
        if (files.exists(fs::path(file.string() + suffix))) return true;
    return false;
}

fs::path freeAsideName(SaveFiles& files, const fs::path& file) {
    return asideName(file, "unreadable", [&files](const fs::path& name) { return anyExists(files, name); });
}

// A companion that is not there is no error: asking first would cost a look at the disk for each.
void moveFile(SaveFiles& files, const fs::path& from, const fs::path& to, bool mayBeMissing = false) {
    std::error_code ec = files.rename(from, to);
    if (ec && !(mayBeMissing && ec == std::errc::no_such_file_or_directory))
        throw SaveError("cannot move the unreadable save database " + from.string() + " aside to " +
                        to.string() + ": " + ec.message());
}

std::string asideLine(const fs::path& file, const std::string& reason, const fs::path& aside, int back) {
    std::string line = "Save database " + file.string() + " cannot be used (" + reason + "); kept it as " +
                       aside.string() + " and started a fresh one";
    if (back > 0) line += " with the " + std::to_string(back) + " saved values that could still be read";
    return line;
}

// Companions first: a fresh file must never meet the old file's write-ahead log.
fs::path moveAside(SaveFiles& files, const fs::path& file) {
    fs::path aside = freeAsideName(files, file);
    for (const char* suffix : kCompanions)
        moveFile(files, file.string() + suffix, aside.string() + suffix, true);
    moveFile(files, file, aside);
    return aside;
}

}  // namespace

SaveFiles& diskFiles() {
    static DiskFiles disk;
    return disk;
}

// ---- Statement

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db), sql_(sql) {
    prepare();
}

Statement::Statement(Database& db, std::string_view sql) : db_(db.handle()), owner_(&db), sql_(sql) {
    prepare();
    db.statements_.push_back(this);
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
    if (owner_) std::erase(owner_->statements_, this);
}

void Statement::prepare() {
    stmt_ = nullptr;
    if (!db_) throw SaveError("no save database is open");
    int rc = sqlite3_prepare_v3(db_, sql_.data(), static_cast<int>(sql_.size()), SQLITE_PREPARE_PERSISTENT,
                                &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = errorText(db_);
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        raiseInUse(rc, "cannot prepare \"" + sql_ + "\": " + message);
    }
}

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
    if (!stmt_) throw SaveError("no save database is open");
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    std::string message = errorText(db_);
    sqlite3_reset(stmt_);  // usable again after the caller has dealt with the error
    raiseInUse(rc, message);
}

void Statement::reset() {
    sqlite3_reset(stmt_);
}

std::int64_t Statement::columnInt(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string Statement::columnText(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    if (!text) return {};
    auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column));
    return {reinterpret_cast<const char*>(text), size};
}

// ---- Database

Database::Database(const fs::path& file, SaveFiles* files, const char* vfs)
    : file_(file), files_(files ? *files : diskFiles()), vfs_(vfs), salvage_(std::make_unique<Salvage>()) {
    if (!inMemory(file_)) files_.prepareFolder(file_.has_parent_path() ? file_.parent_path() : fs::path("."));
    std::string reason;
    try {
        db_ = openChecked(file_, vfs_, salvage_.get());
        return;
    } catch (const Unreadable& e) {
        reason = e.what();
    }
    movedAside_ = moveAside(files_, file_);
    try {
        db_ = openChecked(file_, vfs_);
        log::warn(asideLine(file_, reason, movedAside_, restoreSalvage()));
    } catch (const Unreadable& e) {
        sqlite3_close_v2(db_);
        throw SaveError("cannot start a fresh save database " + file_.string() + ": " + e.what());
    } catch (...) {
        sqlite3_close_v2(db_);
        throw;
    }
}

Database::~Database() {
    sqlite3_close_v2(db_);
}

// A table made here after a move aside is where its salvaged rows were waiting to go.
void Database::exec(std::string_view sql) {
    try {
        requireDeclaredShape(db_, sql, file_);
    } catch (const Unreadable& e) {
        recover(e.what());
    }
    // A table made here is made again in the fresh file after a recovery.
    auto remember = [this, sql] {
        if (sql.starts_with("CREATE ") && std::find(creates_.begin(), creates_.end(), sql) == creates_.end())
            creates_.emplace_back(sql);
    };
    if (salvage_->tables.empty()) {
        execInUse(db_, sql);
        remember();
        return;
    }
    // The table and the rows that were waiting for it arrive in one transaction.
    execInUse(db_, "SAVEPOINT make_table");
    try {
        execInUse(db_, sql);
        remember();
        restoreSalvage();
        execInUse(db_, "RELEASE make_table");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK TO make_table; RELEASE make_table", nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::recover(const std::string& reason) {
    if (inMemory(file_)) throw SaveError("the save database in memory is damaged: " + reason);
    Salvage found = salvage(db_);
    for (Statement* statement : statements_) {
        sqlite3_finalize(statement->stmt_);
        statement->stmt_ = nullptr;
    }
    // The damaged file leaves as it is: no checkpoint of its log into it on the way out.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    movedAside_ = moveAside(files_, file_);
    try {
        db_ = openChecked(file_, vfs_);
    } catch (const Unreadable& e) {
        throw SaveError("cannot start a fresh save database " + file_.string() + ": " + e.what());
    }
    for (const std::string& sql : creates_)
        execInUse(db_, sql);
    for (Statement* statement : statements_) {
        statement->db_ = db_;
        statement->prepare();
    }
    for (auto& table : found.tables)
        salvage_->tables.push_back(std::move(table));
    log::warn(asideLine(file_, reason, movedAside_, restoreSalvage()));
    std::vector<std::pair<int, std::function<void()>>> hooks = recoveryHooks_;
    for (const auto& [id, fn] : hooks)
        fn();
}

int Database::onRecovery(std::function<void()> fn) {
    recoveryHooks_.emplace_back(nextHook_, std::move(fn));
    return nextHook_++;
}

void Database::forgetRecovery(int id) {
    std::erase_if(recoveryHooks_, [id](const auto& hook) { return hook.first == id; });
}

void Database::withRecovery(const std::function<void()>& work) {
    try {
        work();
    } catch (const SaveDamaged& e) {
        recover(e.what());
        work();
    }
}

// Copies the salvaged rows of every table that the fresh file has. A column is matched by its name, or
// by its place when the damage garbled names but left their number. Rows that break a key or a
// NOT NULL are skipped: the first copy of a key wins. Returns how many rows came back.
int Database::restoreSalvage() {
    int restored = 0;
    std::vector<SalvagedTable> waiting;
    for (SalvagedTable& table : salvage_->tables) {
        Statement columns(db_, "SELECT name FROM pragma_table_info(?1)");
        columns.bind(1, table.name);
        std::vector<std::string> names;
        while (columns.step())
            names.push_back(columns.columnText(0));
        if (names.empty()) {
            waiting.push_back(std::move(table));
            continue;
        }
        std::string into, values;
        std::vector<std::size_t> from;
        for (std::size_t i = 0; i < names.size(); ++i) {
            auto found = std::find(table.columns.begin(), table.columns.end(), names[i]);
            std::size_t source = static_cast<std::size_t>(found - table.columns.begin());
            if (found == table.columns.end() && table.columns.size() == names.size()) source = i;
            if (source >= table.columns.size()) continue;
            into += (into.empty() ? "" : ", ") + quotedName(names[i]);
            values += (values.empty() ? "?" : ", ?") + std::to_string(from.size() + 1);
            from.push_back(source);
        }
        if (from.empty()) continue;
        Statement insert(
            db_, "INSERT OR IGNORE INTO " + quotedName(table.name) + "(" + into + ") VALUES(" + values + ")");
        execInUse(db_, "SAVEPOINT salvage");
        try {
            for (const auto& row : table.rows) {
                for (std::size_t i = 0; i < from.size(); ++i)
                    if (const sqlite3_value* value = row[from[i]].get())
                        sqlite3_bind_value(insert.stmt_, static_cast<int>(i + 1), value);
                    else
                        sqlite3_bind_null(insert.stmt_, static_cast<int>(i + 1));  // a copy that failed
                insert.step();
                insert.reset();
                restored += sqlite3_changes(db_);
            }
            execInUse(db_, "RELEASE salvage");
        } catch (...) {
            sqlite3_exec(db_, "ROLLBACK TO salvage; RELEASE salvage", nullptr, nullptr, nullptr);
            throw;
        }
    }
    salvage_->tables = std::move(waiting);
    return restored;
}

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

PrefStore::PrefStore(Database& db) : db_(db), writeInt_(db, kWriteInt), writeText_(db, kWriteText) {
    db_.withRecovery([this] { load(); });
}

void PrefStore::load() {
    cache_.clear();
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
    persist(key, slotValue);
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
    persist(key, slotValue);
}

bool PrefStore::hasKey(std::string_view key) const {
    return cache_.find(key) != cache_.end();
}

PrefStore::Value& PrefStore::slot(std::string_view key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(std::string(key), Value{}).first;
    return it->second;
}

void PrefStore::store(std::string_view key, const Value& value) {
    Statement& write = value.isText ? writeText_ : writeInt_;
    write.bind(1, key);
    if (value.isText)
        write.bind(2, value.text);
    else
        write.bind(2, std::int64_t{value.number});
    write.step();
    write.reset();
}

// The game goes on when the disk refuses a write; the value then holds for this run only. A write
// that finds the file damaged goes to the fresh file instead, with every other value held here.
void PrefStore::persist(std::string_view key, const Value& value) {
    try {
        try {
            store(key, value);
        } catch (const SaveDamaged& e) {
            db_.recover(e.what());
            for (const auto& [held, heldValue] : cache_)
                store(held, heldValue);
        }
    } catch (const SaveError& e) {
        log::error("Preference \"" + std::string(key) + "\" not saved, kept for this run only: " + e.what());
    }
}

}  // namespace ws
