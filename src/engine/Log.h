// The engine log: diagnostic lines for developers, never shown to the player. The most recent lines
// are also kept in memory (a ring of kKeptLines) so that tests and scenario scripts can check what
// was logged; a week-long run keeps no more than that. Any thread may log: the background scene
// read does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ws::log {

// How many recent lines are kept for lines() and contains().
constexpr std::size_t kKeptLines = 4096;

void info(std::string_view line);
void warn(std::string_view line);
void error(std::string_view line);

// The kept lines since the last clear(), oldest first, without level or time stamp.
std::vector<std::string> lines();
bool contains(std::string_view text);  // some kept line holds the text
void clear();

// Lines logged since the start, kept or not: a mark for since().
std::uint64_t count();
// The kept lines logged after the mark, oldest first.
std::vector<std::string> since(std::uint64_t mark);

// Quiet mode keeps lines in memory only (tests, scenario scripts without --verbose).
void setEcho(bool echo);

}  // namespace ws::log
