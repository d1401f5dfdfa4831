// Registration of the analytics reporter, trigger and bootstrap for content files. Operations are
// found by name, so each overloaded name is registered in its one-argument form, the one a button
// can call.
#include "engine/Registry.h"
#include "engine/Ui.h"
#include "services/ServiceTypes.h"
#include "services/analytics/AnalyticsBootstrap.h"
#include "services/analytics/AnalyticsEventTrigger.h"
#include "services/analytics/AnalyticsReporter.h"

namespace ws {

void registerAnalyticsTypes(Registry& r) {
    using R = AnalyticsReporter;
    r.component<R>("AnalyticsReporter")
        .op("LogEvent", static_cast<void (R::*)(std::string)>(&R::LogEvent))
        .op("LogLevelStart", &R::LogLevelStart)
        .op("LogLevelStartWithModeName", &R::LogLevelStartWithModeName)
        .op("LogLevelModeSelection", &R::LogLevelModeSelection)
        .op("LogLevelComplete", static_cast<void (R::*)(std::string)>(&R::LogLevelComplete))
        .op("LogLevelCompleteWithModeName", &R::LogLevelCompleteWithModeName)
        .op("LogLevelFail", static_cast<void (R::*)(std::string)>(&R::LogLevelFail))
        .op("LogAdShowing", &R::LogAdShowing);
    r.component<AnalyticsEventTrigger>("AnalyticsEventTrigger")
        .field("onButtonClick", &AnalyticsEventTrigger::onButtonClick,
               "send the event when the button on this object is pressed")
        .field("eventName", &AnalyticsEventTrigger::eventName, "the analytics event sent")
        .field("btnComp", &AnalyticsEventTrigger::btnComp, "the button that sends the event")
        .op("CheckEvent", &AnalyticsEventTrigger::CheckEvent);
    r.component<AnalyticsBootstrap>("AnalyticsBootstrap");
}

}  // namespace ws
