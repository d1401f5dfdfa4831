// Event names of the game's progress reports. Note the formats as they stand: some put an underscore
// before the level number and some do not; the reports already collected rely on both.
#include "services/analytics/AnalyticsReporter.h"

#include <utility>

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "platform/AnalyticsService.h"

namespace ws {

// Publishes itself in the runtime's instances on wake, which is where Ins() looks, and on start
// asks the scene to keep its object across loads. The level and ad methods put their level number,
// mode name or ad type into the event name itself and pass it to the one-argument LogEvent. That
// method drops the event silently when there is no analytics service.
void AnalyticsReporter::onWake() {
    runtime().instances().set(this);
}

void AnalyticsReporter::onStart() {
    scene().keepAcrossLoads(&gameObject());
}

void AnalyticsReporter::LogEvent(std::string eventName) {
    if (auto* analytics = runtime().service<AnalyticsService>()) analytics->logEvent(eventName);
}

// The one form that sends a parameter beside the name; its strings are taken by value so that they
// can be moved into it.
void AnalyticsReporter::LogEvent(std::string eventName, std::string paramName, std::string paramValue) {
    if (auto* analytics = runtime().service<AnalyticsService>())
        analytics->logEvent(eventName, {EventParameter{std::move(paramName), std::move(paramValue)}});
}

// The second argument is ignored: level 5 gives "level_start_5".
void AnalyticsReporter::LogLevelStart(int levelNum, std::string /*toString*/) {
    LogEvent("level_start_" + std::to_string(levelNum));
}

void AnalyticsReporter::LogLevelStartWithModeName(int levelNum, std::string modeName) {
    LogEvent("level_start_mode_name_" + modeName + "_level_number_" + std::to_string(levelNum));
}

void AnalyticsReporter::LogLevelModeSelection(std::string modeName) {
    LogEvent("level_start_mode_name_" + modeName);
}

void AnalyticsReporter::LogLevelComplete(std::string levelNum) {
    LogEvent("level_complete_" + levelNum);
}

// Level 5 gives "level_complete_level_number5" here, but "level_complete_5" through the string
// overload.
void AnalyticsReporter::LogLevelComplete(int levelNum, std::string /*toString*/) {
    LogEvent("level_complete_level_number" + std::to_string(levelNum));
}

void AnalyticsReporter::LogLevelCompleteWithModeName(int levelNum, std::string modeName) {
    LogEvent("level_complete_" + modeName + "_level_number" + std::to_string(levelNum));
}

void AnalyticsReporter::LogLevelFail(std::string levelNum) {
    LogEvent("level_fail_" + levelNum);
}

void AnalyticsReporter::LogLevelFail(int levelNum, std::string modeName) {
    LogEvent("level_fail_" + modeName + "_level_number_" + std::to_string(levelNum));
}

void AnalyticsReporter::LogAdShowing(std::string AdType) {
    LogEvent("ShowingAd_" + AdType);
}

}  // namespace ws
