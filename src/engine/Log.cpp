// The log writes through spdlog to standard error and keeps each line in memory.
#include "engine/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace ws::log {
namespace {

struct State {
    std::vector<std::string> lines;
    bool echo = true;
    std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_st("wildshot");
};

State& state() {
    static State s;
    return s;
}

void write(spdlog::level::level_enum level, std::string_view line) {
    State& s = state();
    s.lines.emplace_back(line);
    if (s.echo) s.logger->log(level, "{}", line);
}

}  // namespace

void info(std::string_view line) { write(spdlog::level::info, line); }
void warn(std::string_view line) { write(spdlog::level::warn, line); }
void error(std::string_view line) { write(spdlog::level::err, line); }

const std::vector<std::string>& lines() { return state().lines; }

bool contains(std::string_view text) {
    for (const auto& l : state().lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void clear() { state().lines.clear(); }
void setEcho(bool echo) { state().echo = echo; }

}  // namespace ws::log
