// The daily reminder: one notification pending at most, its title, text, delay, icon and the custom
// data that tells which text opened the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/Content.h"
#include "engine/Log.h"
#include "platform/NotificationService.h"
#include "services/reminders/MyNotifications.h"
#include "support/RowName.h"

namespace ws {
namespace {

// Runs the reminder scheduler in a full game runtime and reads back what it leaves in the
// NotificationService. SetUp loads "GamePlay"; each test then makes the scheduler and claims a day
// with ResetNotification, whose flag chooses a random text (true) or the day's own (false). A new
// claim replaces the pending notification, so the tests expect one entry or none. What the
// scheduler reads as it starts, the product name and the opening data, is set before
// makeScheduler.
constexpr double kFrame = 1.0 / 60;

class Reminder : public ::testing::Test {
protected:
    void SetUp() override {
        rt = test::makeGameRuntime();
        ASSERT_TRUE(rt->loadSceneNow("GamePlay"));
        notifications = rt->service<NotificationService>();
    }

    // The step gives the new objects their first frame, so the scheduler has started before `ins`
    // looks it up.
    MyNotifications* makeScheduler() {
        rt->content().instantiate(*rt->content().findTemplate("DailyReminders"), rt->scene());
        rt->step(kFrame);
        return MyNotifications::ins(*rt);
    }

    std::unique_ptr<Runtime> rt;
    NotificationService* notifications = nullptr;
};

TEST_F(Reminder, DayTextIsScheduledOneDayAheadWithItsDay) {
    rt->app().productName = "Wildshot Test";
    MyNotifications* scheduler = makeScheduler();
    ASSERT_NE(scheduler, nullptr);
    EXPECT_EQ(scheduler->GameName, "Wildshot Test");

    // Day 3 picks the text and the custom data, not the delay, which stays one day: 86400 seconds.
    scheduler->ResetNotification(3, false);
    ASSERT_EQ(notifications->pending().size(), 1u);
    const Notification& n = notifications->pending()[0];
    EXPECT_EQ(n.title, "Wildshot Test");
    EXPECT_EQ(n.text, "The Remington 870 ShotGun Pack is waiting for you today!");
    EXPECT_EQ(n.delaySeconds, 24 * 60 * 60);
    EXPECT_EQ(n.smallIcon, "");
    EXPECT_EQ(n.largeIcon, "icon_0");
    EXPECT_EQ(n.customData, "Opend by Day 3");
}

TEST_F(Reminder, RandomTextCarriesTheIndexDrawn) {
    MyNotifications* scheduler = makeScheduler();
    std::vector<bool> seen(scheduler->RandomNotification.size(), false);
    for (int i = 0; i < 40; ++i) {
        scheduler->ResetNotification(1, true);
        ASSERT_EQ(notifications->pending().size(), 1u);
        const Notification& n = notifications->pending()[0];
        const std::string prefix = "Opened By Random ";
        // Searching backwards from position 0 can match only at the start. The prefix is 17
        // characters long, so "Opened By Random 2" leaves "2" to parse as the index.
        ASSERT_EQ(n.customData.rfind(prefix, 0), 0u) << n.customData;
        size_t index = std::stoul(n.customData.substr(prefix.size()));
        // A fatal check, since the index is used on both lists just below.
        ASSERT_LT(index, scheduler->RandomNotification.size());
        EXPECT_EQ(n.text, scheduler->RandomNotification[index]);
        seen[index] = true;
    }
    EXPECT_EQ(seen, std::vector<bool>(seen.size(), true));  // every text can come
}

TEST_F(Reminder, TestingModeSchedulesOneMinuteAhead) {
    MyNotifications* scheduler = makeScheduler();
    scheduler->TestingMode = true;
    scheduler->ResetNotification(1, false);
    ASSERT_EQ(notifications->pending().size(), 1u);
    EXPECT_EQ(notifications->pending()[0].delaySeconds, 60);
}

TEST_F(Reminder, OnlyTheLastClaimsReminderIsPending) {
    MyNotifications* scheduler = makeScheduler();
    scheduler->ResetNotification(1, false);
    scheduler->ResetNotification(5, false);
    ASSERT_EQ(notifications->pending().size(), 1u);
    EXPECT_EQ(notifications->pending()[0].customData, "Opend by Day 5");
}

struct Nothing {
    const char* why;
    int day;
    bool alreadyCollected;
    bool clearRandomTexts;
};

class NoReminder : public Reminder, public ::testing::WithParamInterface<Nothing> {};

// Each of these still cancels the reminder left by the claim before.
TEST_P(NoReminder, LeavesNothingPending) {
    MyNotifications* scheduler = makeScheduler();
    // This claim leaves a reminder first, so an empty list at the end proves it was cancelled and
    // not merely that none was made.
    scheduler->ResetNotification(1, false);
    ASSERT_EQ(notifications->pending().size(), 1u);
    if (GetParam().clearRandomTexts) scheduler->RandomNotification.clear();
    scheduler->ResetNotification(GetParam().day, GetParam().alreadyCollected);
    EXPECT_TRUE(notifications->pending().empty()) << GetParam().why;
}

// Days 8 and -1 fall off either end of the list. The last row takes the random branch with its
// texts cleared, so there is nothing to draw from.
INSTANTIATE_TEST_SUITE_P(Cases, NoReminder,
                         ::testing::Values(Nothing{"day without a text", 2, false, false},
                                           Nothing{"day past the list", 8, false, false},
                                           Nothing{"day below the list", -1, false, false},
                                           Nothing{"no random texts", 2, true, true}),
                         [](const auto& p) { return test::rowName({p.param.why}); });

TEST_F(Reminder, StartLogsTheDataOfTheNotificationThatOpenedTheGame) {
    log::clear();
    notifications->setOpeningData("Opend by Day 4");
    makeScheduler();
    EXPECT_TRUE(log::contains("Notification Text = Opend by Day 4"));
}

}  // namespace
}  // namespace ws
