// Registration of the reminder scheduler for content files.
#include "engine/Registry.h"
#include "services/ServiceTypes.h"
#include "services/reminders/MyNotifications.h"

namespace ws {

// Makes the reminder scheduler's settings and its one operation available to content under the
// quoted names, so a renamed string must be changed in content too.
void registerReminderTypes(Registry& r) {
    // Daily claims pass days 1 to 7, so they never read entry 0 of PerDayNotification, and the
    // list needs eight entries to cover day 7.
    r.component<MyNotifications>("MyNotifications")
        .field("TestingMode", &MyNotifications::TestingMode,
               "schedule one minute ahead instead of one day ahead")
        .field("GameName", &MyNotifications::GameName,
               "title of every notification; when empty it is filled, when the scheduler starts, with the "
               "application's product name")
        .field("PerDayNotification", &MyNotifications::PerDayNotification,
               "index = day number as passed by the caller; an empty string means no notification for that "
               "day")
        .field("RandomNotification", &MyNotifications::RandomNotification, "texts to draw from")
        .op("ResetNotification", &MyNotifications::ResetNotification);
}

}  // namespace ws
