// Pending notifications, mirrored in memory and kept in the save database's "notifications" table.
#include "platform/NotificationService.h"

#include <chrono>
#include <exception>

#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Runtime.h"

namespace ws {
namespace {

// The constructor creates the table if needed and loads its rows into pending_; after that,
// initialize and schedule change the list first and the table second. If that first load fails,
// stored_ stays false and both skip the database for the rest of the run. A later write that fails
// is only logged, so the list can then differ from the table.
constexpr std::string_view kCreate =
    "CREATE TABLE IF NOT EXISTS notifications("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT NOT NULL, text TEXT NOT NULL, "
    "delay_seconds INTEGER NOT NULL, small_icon TEXT NOT NULL, large_icon TEXT NOT NULL, "
    "custom_data TEXT NOT NULL, due_at INTEGER NOT NULL)";

// Wall-clock time, because due_at is stored and compared across runs, where a steady clock's count
// would mean nothing.
std::int64_t nowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

NotificationService::NotificationService(Runtime& runtime) : db_(runtime.database()) {
    try {
        db_.withRecovery([this] {
            // Emptied first, so that running this block again cannot list the same rows twice.
            pending_.clear();
            db_.exec(kCreate);
            load();
        });
        stored_ = true;
    } catch (const std::exception& e) {
        // A load that broke off partway may have added some rows already; they are dropped.
        pending_.clear();
        log::error(std::string("Saved notifications cannot be read, new ones last for this run only: ") +
                   e.what());
    }
}

void NotificationService::load() {
    Statement read(db_.handle(),
                   "SELECT title, text, delay_seconds, small_icon, large_icon, custom_data, due_at "
                   "FROM notifications ORDER BY id");
    // Columns are read by position, so the SELECT order must match the field order of
    // Notification, from title (0) to dueAt (6).
    while (read.step())
        pending_.push_back({read.columnText(0), read.columnText(1), read.columnInt(2), read.columnText(3),
                            read.columnText(4), read.columnText(5), read.columnInt(6)});
}

// The disk refused one write (full, say): the run goes on with what it has in memory.
void NotificationService::saveFailed(const std::exception& e) {
    log::error(std::string("Notifications cannot be saved: ") + e.what());
}

void NotificationService::initialize(bool cancelPending) {
    initialized_ = true;
    if (!cancelPending) return;
    pending_.clear();
    if (!stored_) return;
    try {
        db_.withRecovery([this] { Statement(db_.handle(), "DELETE FROM notifications").step(); });
    } catch (const std::exception& e) {
        saveFailed(e);
    }
}

void NotificationService::schedule(Notification n) {
    // Replaces any dueAt the caller set: a delay of 60 scheduled at second 1000 is due at 1060.
    n.dueAt = nowSeconds() + n.delaySeconds;
    pending_.push_back(n);
    if (!stored_) return;
    try {
        db_.withRecovery([this, &n] {
            Statement write(db_.handle(),
                            "INSERT INTO notifications(title, text, delay_seconds, small_icon, large_icon, "
                            "custom_data, due_at) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
            write.bind(1, n.title).bind(2, n.text).bind(3, n.delaySeconds).bind(4, n.smallIcon);
            write.bind(5, n.largeIcon).bind(6, n.customData).bind(7, n.dueAt);
            write.step();
        });
    } catch (const std::exception& e) {
        saveFailed(e);
    }
}

}  // namespace ws
