// The local stand-in for the daily-reward service: a seven-day calendar of rewards claimed in order,
// at most one claim per local calendar day, day 1 again after day 7. Which day comes next and when
// the last claim was made are kept in the save database; what a claim gives is the game's business,
// told through the handler with the day number 1 to 7.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Calendar.h"

namespace ws {

class Runtime;
class Database;

struct DailyReward {
    int amount = 0;
    std::string picture;  // the name of the sprite the calendar shows
};

class DailyRewardCalendar {
public:
    static constexpr int kDays = 7;

    explicit DailyRewardCalendar(Runtime& runtime);

    // The game's seven records; day n is the n-th.
    void setRewards(std::vector<DailyReward> rewards) { rewards_ = std::move(rewards); }
    const DailyReward* reward(int day) const;  // null outside the records given

    // Told of every claim with the day claimed. It may be called after the scene that set it is
    // gone, so a behaviour should hand in a callback that holds a Ref to itself.
    void setHandler(std::function<void(int day)> handler) { handler_ = std::move(handler); }

    // True when nothing was claimed yet or the last claim was on an earlier day than today.
    bool canClaim() const;
    // Claims the next day and tells the handler; false (and nothing happens) when not claimable.
    bool claim();
    int nextDay() const { return nextDay_; }                      // 1..7
    std::optional<Date> lastClaim() const { return lastClaim_; }  // empty: never claimed

private:
    void load();
    void save();

    Runtime& runtime_;
    Database& db_;
    bool stored_ = false;
    std::vector<DailyReward> rewards_;
    std::function<void(int)> handler_;
    int nextDay_ = 1;
    std::optional<Date> lastClaim_;
};

}  // namespace ws
