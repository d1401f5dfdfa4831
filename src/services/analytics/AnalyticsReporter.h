// The one scene-spanning reporter of player progress: each operation builds an event name and hands
// it to the analytics service. The names reach the service's reports, so their formats never change.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Runtime.h"

namespace ws {

class AnalyticsReporter : public Behaviour {
public:
    static AnalyticsReporter* Ins(Runtime& rt) { return rt.instances().get<AnalyticsReporter>(); }

    void onWake() override;
    void onStart() override;

    void LogEvent(std::string eventName);
    void LogEvent(std::string eventName, std::string paramName, std::string paramValue);
    void LogLevelStart(int levelNum, std::string toString);
    void LogLevelStartWithModeName(int levelNum, std::string modeName);
    void LogLevelModeSelection(std::string modeName);
    void LogLevelComplete(std::string levelNum);
    void LogLevelComplete(int levelNum, std::string toString);
    void LogLevelCompleteWithModeName(int levelNum, std::string modeName);
    void LogLevelFail(std::string levelNum);
    void LogLevelFail(int levelNum, std::string modeName);
    void LogAdShowing(std::string AdType);
};

}  // namespace ws
