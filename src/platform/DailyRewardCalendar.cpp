// The daily-reward calendar and its one row in the save database's "daily_rewards" table.
#include "platform/DailyRewardCalendar.h"

#include <exception>

#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Runtime.h"

namespace ws {
namespace {

constexpr std::string_view kCreate =
    "CREATE TABLE IF NOT EXISTS daily_rewards("
    "id INTEGER PRIMARY KEY CHECK (id = 1), next_day INTEGER NOT NULL, last_claim TEXT NOT NULL)";

}  // namespace

DailyRewardCalendar::DailyRewardCalendar(Runtime& runtime) : runtime_(runtime), db_(runtime.database()) {
    try {
        db_.withRecovery([this] {
            db_.exec(kCreate);
            load();
        });
        stored_ = true;
    } catch (const std::exception& e) {
        log::error(
            std::string("The daily-reward calendar cannot be read, it starts at day 1 for this run: ") +
            e.what());
    }
}

// A row that makes no sense is reported and read as the nearest sound state; it is not rewritten
// until the next claim.
void DailyRewardCalendar::load() {
    Statement read(db_.handle(), "SELECT next_day, last_claim FROM daily_rewards WHERE id = 1");
    if (!read.step()) return;
    std::int64_t day = read.columnInt(0);
    std::string last = read.columnText(1);
    if (day >= 1 && day <= kDays) {
        nextDay_ = static_cast<int>(day);
    } else {
        log::error("The daily-reward calendar holds day " + std::to_string(day) +
                   ", expected 1 to 7; day 1 comes next");
    }
    if (last.empty()) return;
    if (std::optional<Date> date = Date::parseIso(last); date && date->valid()) {
        lastClaim_ = date;
    } else {
        log::error("The daily-reward calendar holds the claim date \"" + last +
                   "\", expected YYYY-MM-DD; a claim is open today");
    }
}

void DailyRewardCalendar::save() {
    if (!stored_) return;
    try {
        db_.withRecovery([this] {
            Statement write(db_.handle(),
                            "INSERT INTO daily_rewards(id, next_day, last_claim) VALUES(1, ?1, ?2) "
                            "ON CONFLICT(id) DO UPDATE SET next_day = excluded.next_day, "
                            "last_claim = excluded.last_claim");
            write.bind(1, std::int64_t{nextDay_}).bind(2, lastClaim_ ? lastClaim_->iso() : std::string());
            write.step();
        });
    } catch (const std::exception& e) {
        log::error(std::string("The daily-reward claim cannot be saved: ") + e.what());
    }
}

const DailyReward* DailyRewardCalendar::reward(int day) const {
    if (day < 1 || day > static_cast<int>(rewards_.size())) return nullptr;
    return &rewards_[static_cast<size_t>(day - 1)];
}

// A date before the last claim means the clock was turned back: that day waits until the calendar
// passes the last claim again, so turning the clock back and forth never pays twice.
bool DailyRewardCalendar::canClaim() const {
    return !lastClaim_ || *lastClaim_ < runtime_.calendar().today();
}

bool DailyRewardCalendar::claim() {
    if (!canClaim()) return false;
    int day = nextDay_;
    nextDay_ = day % kDays + 1;
    lastClaim_ = runtime_.calendar().today();
    // Saved before the game hears of it, so a claim is never paid twice however the handler ends.
    save();
    if (handler_) handler_(day);
    return true;
}

}  // namespace ws
