// Registration of the reminder scheduler for content files.
#include "engine/Registry.h"
#include "services/reminders/MyNotifications.h"
#include "services/ServiceTypes.h"

namespace ws {

void registerReminderTypes(Registry& r) {
    r.component<MyNotifications>("MyNotifications")
        .field("TestingMode", &MyNotifications::TestingMode)
        .field("GameName", &MyNotifications::GameName)
        .field("PerDayNotification", &MyNotifications::PerDayNotification)
        .field("RandomNotification", &MyNotifications::RandomNotification)
        .op("ResetNotification", &MyNotifications::ResetNotification);
}

}  // namespace ws
