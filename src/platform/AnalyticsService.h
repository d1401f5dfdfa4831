// The local stand-in for the analytics service and its crash reporter. Nothing leaves the machine:
// events are kept in memory and appended, one JSON object a line, to analytics.jsonl in the data
// folder, where tests and testers can read what the game reported.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace ws {

class Runtime;

// The answer of the dependency check.
enum class DependencyStatus { Available, Missing, Disabled, UpdateRequired, Other };
const char* dependencyStatusName(DependencyStatus status);  // "Available", "Missing", ...

struct EventParameter {
    std::string name;
    std::string value;
    bool operator==(const EventParameter&) const = default;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<EventParameter> parameters;
    bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsService {
public:
    // Events go to dataDir/analytics.jsonl; with an empty dataDir they stay in memory only.
    explicit AnalyticsService(Runtime& runtime);

    // Answers on the main thread at the start of the next frame, never at once. The answer may
    // outlive whoever asked: a behaviour should hand in a callback that holds a Ref to itself.
    void checkAndFixDependencies(std::function<void(DependencyStatus)> done);
    // The answer the check gives (a setting; all available by default).
    void setDependencyStatus(DependencyStatus status) { status_ = status; }

    void setCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }
    bool collectionEnabled() const { return collectionEnabled_; }
    void setReportUncaughtExceptionsAsFatal(bool fatal) { crashReportsFatal_ = fatal; }
    bool reportsUncaughtExceptionsAsFatal() const { return crashReportsFatal_; }

    // Event names and values pass through exactly as given.
    void logEvent(std::string_view name);
    void logEvent(std::string_view name, std::vector<EventParameter> parameters);

    // The latest events since the last clear(), oldest first: at least the last kRecentEvents, so
    // that a game left running for days keeps a bounded history (the file has every event).
    static constexpr std::size_t kRecentEvents = 1000;
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    void clear();
    // Whether an event of that name was logged since the last clear(), however long ago.
    bool logged(std::string_view name) const;
    const std::filesystem::path& file() const { return file_; }  // empty: memory only

private:
    void append(const AnalyticsEvent& event);

    Runtime& runtime_;
    DependencyStatus status_ = DependencyStatus::Available;
    bool collectionEnabled_ = false;
    bool crashReportsFatal_ = false;
    std::vector<AnalyticsEvent> events_;
    std::unordered_set<std::string> names_;  // every name since the last clear; content bounds them
    std::filesystem::path file_;
    std::ofstream out_;
    bool writeFailed_ = false;
};

}  // namespace ws
