// Installing every platform service into a runtime.
#include "platform/Platform.h"

#include <memory>

#include "engine/Runtime.h"
#include "platform/AdService.h"
#include "platform/AimHighlight.h"
#include "platform/AnalyticsService.h"
#include "platform/DailyRewardCalendar.h"
#include "platform/NotificationService.h"

namespace ws {

// Creates one instance of each service and hands it to the runtime. The notification and
// daily-reward constructors read the runtime's database at once, so it must be usable before this
// call.
void installPlatform(Runtime& runtime) {
    runtime.provide(std::make_shared<AdService>());
    runtime.provide(std::make_shared<AnalyticsService>(runtime));
    runtime.provide(std::make_shared<NotificationService>(runtime));
    runtime.provide(std::make_shared<DailyRewardCalendar>(runtime));
    runtime.provide(std::make_shared<AimTracker>());
}

}  // namespace ws
