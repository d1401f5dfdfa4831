// Scheduling the reminder. The custom data tells, when a notification opens the game, which text it
// carried; whoever reads it matches its two prefixes letter for letter, so they stay as they are.
#include "services/reminders/MyNotifications.h"

#include <cstdint>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/NotificationService.h"

namespace ws {
namespace {

constexpr std::int64_t kDay = 24 * 60 * 60;
constexpr std::int64_t kMinute = 60;

}  // namespace

void MyNotifications::onStart() {
    runtime().instances().set(this);
    if (GameName.empty()) GameName = runtime().app().productName;
    auto* notifications = runtime().service<NotificationService>();
    log::info("Notification Text = " + (notifications ? notifications->openingData() : std::string()));
}

void MyNotifications::ResetNotification(int forDay, bool AlreadyCollected) {
    auto* notifications = runtime().service<NotificationService>();
    if (!notifications) return;
    // Whatever happens next, the reminder of an earlier claim is gone.
    notifications->initialize(true);

    Notification n;
    if (AlreadyCollected) {
        if (RandomNotification.empty()) return;
        int index = runtime().random().range(0, static_cast<int>(RandomNotification.size()));
        n.text = RandomNotification[static_cast<size_t>(index)];
        n.customData = "Opened By Random " + std::to_string(index);
    } else {
        if (forDay < 0 || forDay >= static_cast<int>(PerDayNotification.size())) return;
        n.text = PerDayNotification[static_cast<size_t>(forDay)];
        if (n.text.empty()) return;
        n.customData = "Opend by Day " + std::to_string(forDay);
    }
    n.title = GameName;
    n.delaySeconds = TestingMode ? kMinute : kDay;
    n.largeIcon = "icon_0";
    notifications->schedule(std::move(n));
}

}  // namespace ws
