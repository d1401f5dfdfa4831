// Mode names and key helpers.
#include "state/LevelType.h"

namespace ws {

// Maps modes to their names and builds keys; modeKey returns levelTypeName's text, so renaming a
// mode here also moves its progress key.
const char* levelTypeName(LevelType type) {
    switch (type) {
        case LevelType::Jungle:
            return "Jungle";
        case LevelType::Arctic:
            return "Arctic";
        case LevelType::DailyMissions:
            return "DailyMissions";
        case LevelType::HeliMode:
            return "HeliMode";
        case LevelType::TrainingLevels:
            return "TrainingLevels";
    }
    return "";
}

std::string modeKey(LevelType type) {
    return levelTypeName(type);
}

// The bounds are the first and last enumerators, so adding a mode means widening them.
bool isLevelType(int value) {
    return value >= 0 && value <= 4;
}

std::string numberedKey(const std::string& prefix, int number) {
    return prefix + std::to_string(number);
}

}  // namespace ws
