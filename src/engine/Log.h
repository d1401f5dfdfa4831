// The engine log: diagnostic lines for developers, never shown to the player. Each runtime keeps
// its own log, and a process log takes the lines of code that runs outside any runtime (the command
// line before one exists). The most recent lines of each are kept in memory (a ring of kKeptLines)
// so that tests and scenario scripts can check what was logged; a week-long run keeps no more than
// that. Any thread may log: the background scene read does, into the log of the runtime it reads for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

enum class LogLevel { Info, Warn, Error };

// A bounded ring of recent lines, safe to write and read from any thread.
class Log {
public:
    // How many recent lines are kept for lines() and contains().
    static constexpr std::size_t kKeptLines = 4096;

    void write(LogLevel level, std::string_view line);

    // The kept lines since the last clear(), oldest first, without level or time stamp.
    std::vector<std::string> lines() const;
    bool contains(std::string_view text) const;  // some kept line holds the text
    void clear();
    // Lines logged since the start, kept or not: a mark for since().
    std::uint64_t count() const;
    // The kept lines logged after the mark, oldest first.
    std::vector<std::string> since(std::uint64_t mark) const;

private:
    mutable std::mutex lock_;
    std::deque<std::string> kept_;
    std::uint64_t total_ = 0;
};

namespace log {

constexpr std::size_t kKeptLines = Log::kKeptLines;

// The log this thread writes to: that of the runtime it works for (the one stepping, else the one
// made last and still alive), else the process log.
Log& current();
Log& process();

// Makes a log this thread's current one for as long as the scope lasts. A runtime holds one for its
// whole life and opens another around each of its frames and loads, so that two runtimes side by
// side each keep their own lines.
class Scope {
public:
    explicit Scope(Log& log);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    Log& log_;
};

// These write to and read the current log.
void info(std::string_view line);
void warn(std::string_view line);
void error(std::string_view line);
std::vector<std::string> lines();
bool contains(std::string_view text);
void clear();
std::uint64_t count();
std::vector<std::string> since(std::uint64_t mark);

// Quiet mode keeps lines in memory only (tests, scenario scripts without --verbose). Standard error
// is one per process, so this holds for every log.
void setEcho(bool echo);

}  // namespace log
}  // namespace ws
