// The analytics stand-in: a memory journal of events and its JSON-lines file.
#include "platform/AnalyticsService.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace ws {

const char* dependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::Missing:
            return "Missing";
        case DependencyStatus::Disabled:
            return "Disabled";
        case DependencyStatus::UpdateRequired:
            return "UpdateRequired";
        case DependencyStatus::Other:
            return "Other";
    }
    return "Other";
}

AnalyticsService::AnalyticsService(Runtime& runtime) : runtime_(runtime) {
    if (!runtime.options().dataDir.empty()) file_ = runtime.options().dataDir / "analytics.jsonl";
}

void AnalyticsService::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
    if (!done) return;
    // The status is taken now, as a real check would start now; only the answer comes later.
    runtime_.post([done = std::move(done), status = status_] { done(status); });
}

void AnalyticsService::logEvent(std::string_view name) {
    logEvent(name, {});
}

void AnalyticsService::logEvent(std::string_view name, std::vector<EventParameter> parameters) {
    // Trimmed by halves, so that keeping the history bounded costs nothing per event.
    if (events_.size() >= 2 * kRecentEvents)
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(kRecentEvents));
    events_.push_back({std::string(name), std::move(parameters)});
    names_.insert(events_.back().name);
    append(events_.back());
}

void AnalyticsService::clear() {
    events_.clear();
    names_.clear();
}

bool AnalyticsService::logged(std::string_view name) const {
    return names_.count(std::string(name)) > 0;
}

// One line per event, flushed at once, so that a tester reading the file sees it while the game runs.
// A file that cannot be written costs one log line; the events stay in memory.
void AnalyticsService::append(const AnalyticsEvent& event) {
    if (file_.empty() || writeFailed_) return;
    if (!out_.is_open()) {
        out_.open(file_, std::ios::app);
        if (!out_) {
            writeFailed_ = true;
            log::error("Analytics events cannot be written to " + file_.string() +
                       "; they are kept in memory");
            return;
        }
    }
    nlohmann::json line = {{"event", event.name}};
    if (!event.parameters.empty()) {
        nlohmann::json params = nlohmann::json::array();
        for (const auto& p : event.parameters)
            params.push_back({{"name", p.name}, {"value", p.value}});
        line["parameters"] = std::move(params);
    }
    // Names come from content; bytes that are not UTF-8 are replaced rather than refused.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
    if (!out_) {
        writeFailed_ = true;
        log::error("Analytics events cannot be written to " + file_.string() + "; they are kept in memory");
    }
}

}  // namespace ws
