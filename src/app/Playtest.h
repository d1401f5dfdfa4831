// The playtest bot: plays missions headless as a person would, through the keys, the pointer and
// the axes, and reports one line per mission.
//
//     wildshot playtest Jungle 3 --map jungle3.png
//
// For each mission it writes the hand-over keys as level selection's launch does, loads the world
// the loading router picks, confirms the instructions, then walks or rides, turns toward the
// quarry the mission names, aims, fires when the line of fire holds only the quarry, reloads, and
// waits out the bullet camera. It never shoots a human, an innocent or a vehicle, unless told to
// shoot the mission's innocent to show that the mission is then lost.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "state/LevelType.h"

namespace ws {

class Runtime;

struct PlaytestOptions {
    std::optional<LevelType> mode;  // none: every mode
    int level = -1;                 // from 0; -1: every level of the mode
    std::optional<int> gunType;     // the shop's gun type, in place of the one level selection asks for
    int gunLevel = 0;
    std::filesystem::path map;  // empty: no picture
    bool shootInnocent = false;
    int fps = 60;  // frames per second of game time stepped, as fast as they run
};

// Plays the missions; returns 0 when each ended as it should (won, or lost when shooting the
// innocent), 1 otherwise, 2 when there was nothing to play or a map could not be written.
int playtest(Runtime& runtime, const PlaytestOptions& options, std::ostream& out);

}  // namespace ws
