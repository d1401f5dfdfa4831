// The check answers on a later frame; the answer acts on the service alone, so it still switches
// collection on when the scene that asked has gone by then.
#include "services/analytics/AnalyticsBootstrap.h"

#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/AnalyticsService.h"

namespace ws {

void AnalyticsBootstrap::onStart() {
    AnalyticsService* analytics = runtime().service<AnalyticsService>();
    if (!analytics) return;
    analytics->checkAndFixDependencies([analytics](DependencyStatus status) {
        if (status == DependencyStatus::Available) {
            analytics->setReportUncaughtExceptionsAsFatal(true);
            analytics->setCollectionEnabled(true);
        } else {
            log::error(std::string("Could not resolve all analytics dependencies: ") +
                       dependencyStatusName(status));
        }
    });
}

}  // namespace ws
