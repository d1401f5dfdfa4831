// The log writes through spdlog to standard error and keeps the recent lines in a ring, under a
// lock, as lines come from the main thread and from background work alike.
#include "engine/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <deque>
#include <mutex>

namespace ws::log {
namespace {

struct State {
    std::mutex lock;
    std::deque<std::string> kept;
    std::uint64_t total = 0;  // lines logged since the start
    bool echo = true;
    std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("wildshot");
};

State& state() {
    static State s;
    return s;
}

void write(spdlog::level::level_enum level, std::string_view line) {
    State& s = state();
    std::lock_guard guard(s.lock);
    s.kept.emplace_back(line);
    if (s.kept.size() > kKeptLines) s.kept.pop_front();
    ++s.total;
    if (s.echo) s.logger->log(level, "{}", line);
}

}  // namespace

void info(std::string_view line) {
    write(spdlog::level::info, line);
}
void warn(std::string_view line) {
    write(spdlog::level::warn, line);
}
void error(std::string_view line) {
    write(spdlog::level::err, line);
}

std::vector<std::string> lines() {
    State& s = state();
    std::lock_guard guard(s.lock);
    return {s.kept.begin(), s.kept.end()};
}

bool contains(std::string_view text) {
    State& s = state();
    std::lock_guard guard(s.lock);
    for (const auto& l : s.kept)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void clear() {
    State& s = state();
    std::lock_guard guard(s.lock);
    s.kept.clear();
}

std::uint64_t count() {
    State& s = state();
    std::lock_guard guard(s.lock);
    return s.total;
}

std::vector<std::string> since(std::uint64_t mark) {
    State& s = state();
    std::lock_guard guard(s.lock);
    std::uint64_t after = s.total > mark ? s.total - mark : 0;
    size_t n = std::min<size_t>(static_cast<size_t>(after), s.kept.size());
    return {s.kept.end() - static_cast<std::ptrdiff_t>(n), s.kept.end()};
}

void setEcho(bool echo) {
    State& s = state();
    std::lock_guard guard(s.lock);
    s.echo = echo;
}

}  // namespace ws::log
