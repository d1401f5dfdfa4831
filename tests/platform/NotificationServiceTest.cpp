// The notification stand-in: scheduled notifications outlive the run in the save database, and an
// initialise with cancelling clears them for good.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Runtime.h"
#include "platform/NotificationService.h"
#include "support/TempDir.h"

namespace ws {
namespace {

// Schedules notifications in one runtime and reads them back, either in the same run or through a
// later runtime on the same folder. The earlier runtime ends with its block, so whatever the next
// service holds came from the database. Reminders share fixed values and are due a day ahead,
// 86400 seconds, unless a test gives another delay, and due times are checked against the system
// clock rather than game time.
Notification reminder(std::string text, std::string data, std::int64_t delay = 86400) {
    return {"Wildshot", std::move(text), delay, "", "icon_0", std::move(data)};
}

// Cut to whole seconds, so two readings a moment apart can differ by one.
std::int64_t now() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

class Notifications : public ::testing::Test {
protected:
    // Saving in the test's own folder, so a second runtime reads what the first wrote.
    RuntimeOptions options() const { return {.dataDir = dir.path()}; }
    test::TempDir dir;
};

TEST_F(Notifications, PendingOnesOutliveTheRunWithEveryValue) {
    std::vector<Notification> scheduled;
    {
        Runtime rt(options());
        NotificationService service(rt);
        service.initialize(true);
        service.schedule(reminder("Come back for day 4", "Opend by Day 4"));
        // Texts reach the database as values, whatever they hold.
        service.schedule(reminder("it's'); DROP TABLE notifications; --", "Opened By Random 0", 60));
        // Copied out of the block, because the service ends there and the list is compared with
        // the reopened one.
        scheduled = service.pending();
    }
    ASSERT_EQ(scheduled.size(), 2u);
    // The clock is read again after scheduling, so five seconds are allowed for the time in
    // between.
    EXPECT_NEAR(static_cast<double>(scheduled[0].dueAt), static_cast<double>(now() + 86400), 5.0);
    EXPECT_NEAR(static_cast<double>(scheduled[1].dueAt), static_cast<double>(now() + 60), 5.0);
    Runtime rt(options());
    NotificationService reopened(rt);
    EXPECT_EQ(reopened.pending(), scheduled);
    // Pasted into a statement, the quote after "it" would end the string early; an unchanged text
    // shows that it did not.
    EXPECT_EQ(reopened.pending()[1].text, "it's'); DROP TABLE notifications; --");
    EXPECT_EQ(reopened.pending()[0].largeIcon, "icon_0");
}

TEST_F(Notifications, InitialiseCancelsOnlyWhenAsked) {
    {
        Runtime rt(options());
        NotificationService service(rt);
        service.schedule(reminder("first", "Opend by Day 1"));
        // Passing false must keep what was scheduled before the call, here and in the next run.
        service.initialize(false);
        EXPECT_EQ(service.pending().size(), 1u);
    }
    {
        Runtime rt(options());
        NotificationService service(rt);
        ASSERT_EQ(service.pending().size(), 1u);
        service.initialize(true);
        EXPECT_TRUE(service.pending().empty());
        service.schedule(reminder("second", "Opend by Day 2"));
    }
    Runtime rt(options());
    NotificationService service(rt);
    // Had the cancelling emptied only the list in memory, "first" would come back from the
    // database here beside "second".
    ASSERT_EQ(service.pending().size(), 1u);
    EXPECT_EQ(service.pending()[0].text, "second");
}

TEST_F(Notifications, WithoutADataFolderTheyLastTheRun) {
    Runtime rt;
    NotificationService service(rt);
    EXPECT_EQ(service.openingData(), "");
    service.setOpeningData("Opened By Random 2");
    service.schedule(reminder("soon", "Opend by Day 3"));
    EXPECT_EQ(service.pending().size(), 1u);
    EXPECT_EQ(service.openingData(), "Opened By Random 2");
}

TEST_F(Notifications, AStrangeTableIsOneLogLineAndTheRunGoesOn) {
    {
        Runtime rt(options());
        // The table has the service's name but not its columns, so creating it only if missing
        // would not help.
        rt.database().exec("CREATE TABLE notifications(something TEXT)");
    }
    Runtime rt(options());
    log::clear();
    NotificationService service(rt);
    EXPECT_EQ(log::lines().size(), 1u);
    service.schedule(reminder("still works", "Opend by Day 5"));
    service.initialize(true);
    // The list is empty after cancelling whether or not the reminder above was kept, so this
    // checks only that both calls get through.
    EXPECT_TRUE(service.pending().empty());
}

}  // namespace
}  // namespace ws
