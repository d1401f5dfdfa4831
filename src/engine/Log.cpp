// The logs keep their recent lines in a ring under a lock, as lines come from the main thread and
// from background work alike, and echo them through spdlog to standard error. Which log a line goes
// to is the thread's current one, a short stack of the runtimes working on that thread.
#include "engine/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>

namespace ws {
namespace {

std::atomic<bool> echo{true};

spdlog::logger& stderrLogger() {
    static std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("wildshot");
    return *logger;
}

spdlog::level::level_enum levelOf(LogLevel level) {
    switch (level) {
        case LogLevel::Warn:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Info:
            break;
    }
    return spdlog::level::info;
}

// The logs made current on this thread, the innermost last. A plain array, never destroyed: a
// runtime kept in a static goes at exit, after the thread's own objects, and still leaves its
// scope. Past the array's size a further scope is not stacked (its lines go to the one below).
struct Scopes {
    static constexpr int kMax = 64;
    Log* at[kMax];
    int size;
};
thread_local Scopes scopes{};

}  // namespace

void Log::write(LogLevel level, std::string_view line) {
    std::lock_guard guard(lock_);
    kept_.emplace_back(line);
    if (kept_.size() > kKeptLines) kept_.pop_front();
    ++total_;
    // Under the lock, so that each log's lines reach standard error in the order they were kept.
    if (echo) stderrLogger().log(levelOf(level), "{}", line);
}

std::vector<std::string> Log::lines() const {
    std::lock_guard guard(lock_);
    return {kept_.begin(), kept_.end()};
}

bool Log::contains(std::string_view text) const {
    std::lock_guard guard(lock_);
    for (const auto& l : kept_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void Log::clear() {
    std::lock_guard guard(lock_);
    kept_.clear();
}

std::uint64_t Log::count() const {
    std::lock_guard guard(lock_);
    return total_;
}

std::vector<std::string> Log::since(std::uint64_t mark) const {
    std::lock_guard guard(lock_);
    std::uint64_t after = total_ > mark ? total_ - mark : 0;
    size_t n = std::min<size_t>(static_cast<size_t>(after), kept_.size());
    return {kept_.end() - static_cast<std::ptrdiff_t>(n), kept_.end()};
}

namespace log {

Log& process() {
    static Log log;
    return log;
}

Log& current() {
    return scopes.size == 0 ? process() : *scopes.at[scopes.size - 1];
}

Scope::Scope(Log& log) : log_(log) {
    if (scopes.size < Scopes::kMax) scopes.at[scopes.size++] = &log_;
}

// A runtime may go before one made after it, so its entry leaves wherever it stands.
Scope::~Scope() {
    for (int i = scopes.size - 1; i >= 0; --i) {
        if (scopes.at[i] != &log_) continue;
        std::copy(scopes.at + i + 1, scopes.at + scopes.size, scopes.at + i);
        --scopes.size;
        return;
    }
}

void info(std::string_view line) {
    current().write(LogLevel::Info, line);
}
void warn(std::string_view line) {
    current().write(LogLevel::Warn, line);
}
void error(std::string_view line) {
    current().write(LogLevel::Error, line);
}
std::vector<std::string> lines() {
    return current().lines();
}
bool contains(std::string_view text) {
    return current().contains(text);
}
void clear() {
    current().clear();
}
std::uint64_t count() {
    return current().count();
}
std::vector<std::string> since(std::uint64_t mark) {
    return current().since(mark);
}

void setEcho(bool on) {
    echo = on;
}

}  // namespace log
}  // namespace ws
