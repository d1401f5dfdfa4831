// Every mission of every mode, as the players meet them: the gameplay scenes' mission tables read
// through the loading router's choice of world, with the reward and the gun that level selection asks
// for. `wildshot missions` prints it; the playtest bot plays it.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "state/LevelType.h"

namespace ws {

class Runtime;

struct MissionRow {
    LevelType mode = LevelType::Jungle;
    int index = 0;      // in the mode's table, from 0
    std::string scene;  // the gameplay scene that plays it
    std::string target;
    int kills = 0;
    float timeLimit = 0.0f;  // seconds; 0: no clock
    bool inRide = false;
    // From level selection's record of the level; -1 when level selection has none.
    int reward = -1;
    int gunType = -1;  // the shop's gun type number
    int gunLevel = 0;
};

// Loads level selection and the gameplay scenes that the content builds, one after the other, and
// reads their tables. A mode's mission i is entry i of the table in the scene the router sends it to.
std::vector<MissionRow> readMissions(Runtime& runtime);

// The table as aligned text, or as CSV with a header row.
void printMissions(const std::vector<MissionRow>& rows, std::ostream& out, bool csv);

}  // namespace ws
