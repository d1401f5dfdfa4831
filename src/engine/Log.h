// The engine log: diagnostic lines for developers, never shown to the player. Every line is also
// kept in memory so that tests and scenario scripts can check what was logged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ws::log {

void info(std::string_view line);
void warn(std::string_view line);
void error(std::string_view line);

// Lines logged since the last clear(), oldest first, without level or time stamp.
const std::vector<std::string>& lines();
bool contains(std::string_view text);  // some line holds the text
void clear();

// Quiet mode keeps lines in memory only (tests, scenario scripts without --verbose).
void setEcho(bool echo);

}  // namespace ws::log
