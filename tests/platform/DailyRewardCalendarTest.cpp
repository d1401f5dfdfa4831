// The daily-reward stand-in: one claim a calendar day, days 1 to 7 in order and round again, the
// handler told each day, and the state kept in the save database.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Runtime.h"
#include "platform/DailyRewardCalendar.h"
#include "support/TempDir.h"

namespace ws {
namespace {

// Each test sets the runtime's today by hand, so it decides which day a claim falls on, and then
// checks what the calendar allows, tells its handler and has saved. Tests about saving open
// several runtimes on one folder in turn, each closed by the end of its block before the next
// opens, so a new calendar can know the past only from the database. The calendar is declared
// after its runtime and is therefore destroyed first.
const Date kMonday{2024, 5, 6};

class DailyRewards : public ::testing::Test {
protected:
    // Saving in the test's own folder, so a second runtime reads what the first wrote.
    RuntimeOptions options() const { return {.dataDir = dir.path()}; }
    test::TempDir dir;
};

TEST_F(DailyRewards, OneClaimADayInOrderThenDayOneAgain) {
    Runtime rt;
    DailyRewardCalendar calendar(rt);
    std::vector<int> told;
    calendar.setHandler([&](int day) { told.push_back(day); });
    // Days missed in between do not matter: the next claim is the next day of the calendar.
    const int gaps[] = {0, 1, 1, 3, 1, 1, 1, 1, 30};
    // The gaps add up from 6 May: claims fall on 6, 7, 8, 11, 12, 13, 14 and 15 May and on 14
    // June, nine in all.
    Date today = kMonday;
    for (int gap : gaps) {
        today = today.addDays(gap);
        rt.calendar().setToday(today);
        SCOPED_TRACE(today.iso());
        EXPECT_TRUE(calendar.canClaim());
        EXPECT_TRUE(calendar.claim());
        EXPECT_FALSE(calendar.canClaim());
        EXPECT_FALSE(calendar.claim());
        EXPECT_EQ(calendar.lastClaim(), today);
    }
    // Nine entries for eighteen calls of claim() show that a refused claim does not reach the
    // handler. The eighth claim wraps to day 1.
    EXPECT_EQ(told, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1, 2}));
    EXPECT_EQ(calendar.nextDay(), 3);
}

TEST_F(DailyRewards, TurningTheClockBackOpensNoClaim) {
    Runtime rt;
    DailyRewardCalendar calendar(rt);
    rt.calendar().setToday(kMonday);
    ASSERT_TRUE(calendar.claim());
    // 5 May lies before the last claim on 6 May, so it is refused although the dates differ. The
    // refusal must leave the state alone, or the claim on 7 May would not be the second one.
    rt.calendar().setToday(kMonday.addDays(-1));
    EXPECT_FALSE(calendar.claim());
    rt.calendar().setToday(kMonday.addDays(1));
    EXPECT_TRUE(calendar.claim());
    EXPECT_EQ(calendar.nextDay(), 3);
}

TEST_F(DailyRewards, StateOutlivesTheRun) {
    {
        Runtime rt(options());
        rt.calendar().setToday(kMonday);
        DailyRewardCalendar calendar(rt);
        ASSERT_TRUE(calendar.claim());
    }
    {
        Runtime rt(options());
        rt.calendar().setToday(kMonday);
        DailyRewardCalendar calendar(rt);
        EXPECT_EQ(calendar.nextDay(), 2);
        EXPECT_EQ(calendar.lastClaim(), kMonday);
        EXPECT_FALSE(calendar.claim());
        rt.calendar().setToday(kMonday.addDays(1));
        int told = 0;
        calendar.setHandler([&](int day) { told = day; });
        ASSERT_TRUE(calendar.claim());
        // The handler gets the day being claimed, 2, while nextDay() has already moved on to 3.
        EXPECT_EQ(told, 2);
    }
    Runtime rt(options());
    DailyRewardCalendar calendar(rt);
    EXPECT_EQ(calendar.nextDay(), 3);
    EXPECT_EQ(calendar.lastClaim(), kMonday.addDays(1));
}

TEST_F(DailyRewards, ASavedStateThatMakesNoSenseIsReportedAndReadSafely) {
    struct Case {
        const char* update;
        int nextDay;
        bool claimable;
    };
    // A day outside 1 to 7 falls back to 1 but keeps Monday's claim, so today stays closed. A date
    // that cannot be read keeps the saved day 2 and counts as no claim today; 30 February has the
    // right form but is no real day.
    const Case cases[] = {
        {"UPDATE daily_rewards SET next_day = 9", 1, false},
        {"UPDATE daily_rewards SET next_day = 0", 1, false},
        {"UPDATE daily_rewards SET last_claim = 'yesterday'", 2, true},
        {"UPDATE daily_rewards SET last_claim = '2024-02-30'", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.update);
        test::TempDir folder;
        RuntimeOptions o;
        o.dataDir = folder.path();
        {
            Runtime rt(o);
            rt.calendar().setToday(kMonday);
            DailyRewardCalendar calendar(rt);
            ASSERT_TRUE(calendar.claim());
            // UPDATE changes only rows that exist, so the claim above has to save one first.
            rt.database().exec(c.update);
        }
        Runtime rt(o);
        rt.calendar().setToday(kMonday);
        // Cleared after the runtime has started, so the one line counted comes from building the
        // calendar.
        log::clear();
        DailyRewardCalendar calendar(rt);
        EXPECT_EQ(log::lines().size(), 1u);
        EXPECT_EQ(calendar.nextDay(), c.nextDay);
        EXPECT_EQ(calendar.canClaim(), c.claimable);
    }
}

TEST_F(DailyRewards, RecordsAreAskedForByDayNumber) {
    Runtime rt;
    DailyRewardCalendar calendar(rt);
    std::vector<DailyReward> records;
    for (int day = 1; day <= 7; ++day)
        records.push_back({day * 100, "reward_" + std::to_string(day)});
    calendar.setRewards(records);
    // Day 1 is the first record, so day numbers are one above the list's index; 0 and 8 fall
    // outside and give null.
    ASSERT_NE(calendar.reward(1), nullptr);
    EXPECT_EQ(calendar.reward(1)->amount, 100);
    EXPECT_EQ(calendar.reward(3)->picture, "reward_3");
    EXPECT_EQ(calendar.reward(7)->amount, 700);
    EXPECT_EQ(calendar.reward(0), nullptr);
    EXPECT_EQ(calendar.reward(8), nullptr);
}

}  // namespace
}  // namespace ws
