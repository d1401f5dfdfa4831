// The game modes and the preference keys formed from them. A mode's name is also the key that holds
// its progress and a part of analytics event names.
#pragma once

#include <string>

namespace ws {

enum class LevelType { Jungle = 0, Arctic = 1, DailyMissions = 2, HeliMode = 3, TrainingLevels = 4 };

// "Jungle", "Arctic", "DailyMissions", "HeliMode", "TrainingLevels"; empty for any other value.
const char* levelTypeName(LevelType type);
// The preference key of a mode's progress: its name.
std::string modeKey(LevelType type);
bool isLevelType(int value);

// Numbered keys: a prefix followed by a non-negative decimal number ("info" and 7 give "info7").
std::string numberedKey(const std::string& prefix, int number);

}  // namespace ws
