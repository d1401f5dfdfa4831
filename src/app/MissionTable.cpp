// The mission table, read from the scenes themselves so that it never disagrees with what is played.
#include "app/MissionTable.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>

#include "engine/Content.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "menus/levels/MyLevelSelection.h"
#include "menus/startup/BulletsHUD.h"
#include "mission/QuestManager.h"

namespace ws {
namespace {

// Also the order in which the modes' rows come out of readMissions.
constexpr LevelType kModes[] = {LevelType::Jungle, LevelType::Arctic, LevelType::DailyMissions,
                                LevelType::HeliMode};

// A mode's table as one gameplay scene holds it.
using Tables = std::map<std::string, std::map<LevelType, std::vector<LevelInfo>>>;

// Loads each gameplay scene in turn, so the runtime's current scene changes as a side effect. The
// tables are copied out, because they belong to a QuestManager of a scene that the next load
// replaces. A scene that is not in the build, fails to load or has no QuestManager simply gets no
// entry.
Tables readTables(Runtime& runtime) {
    Tables tables;
    for (const char* scene : {"Jungle", "Arctic"}) {
        if (runtime.content().buildIndexOf(scene) < 0 || !runtime.loadSceneNow(scene)) continue;
        QuestManager* qm = runtime.scene().findObjectOfType<QuestManager>(true);
        if (!qm) continue;
        for (LevelType mode : kModes)
            if (std::vector<LevelInfo>* table = qm->table(mode)) tables[scene][mode] = *table;
    }
    return tables;
}

// Level selection's records by mode, empty when the content has no level selection.
std::vector<Level> readLevelRecords(Runtime& runtime) {
    // The build index is tested first, so a scene the content lacks is never asked to load.
    if (runtime.content().buildIndexOf("LevelSelection") < 0 || !runtime.loadSceneNow("LevelSelection"))
        return {};
    MyLevelSelection* selection = runtime.scene().findObjectOfType<MyLevelSelection>(true);
    return selection ? selection->GameLevels : std::vector<Level>{};
}

// Quotes a field only if it holds a comma, a quote or a line feed, and doubles the quotes inside:
// a "b" becomes "a ""b""".
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// Drops needless zeros: 90 gives 90 and 7.5 gives 7.5, where std::to_string would give 90.000000.
std::string number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

}  // namespace

// Joins two sources: the scenes' tables say what is played, level selection's records add reward
// and gun. Both are copies, so loading further scenes doesn't disturb them.
std::vector<MissionRow> readMissions(Runtime& runtime) {
    std::vector<Level> records = readLevelRecords(runtime);
    Tables tables = readTables(runtime);
    std::vector<MissionRow> rows;
    for (LevelType mode : kModes) {
        // The scenes' tables for one mode may differ in length, so the loop runs to the longest
        // and each index is then checked against the scene it is routed to. With 10 levels in one
        // and 20 in the other, index 15 is kept only if routed to the longer.
        size_t longest = 0;
        for (auto& [scene, byMode] : tables)
            longest = std::max(longest, byMode[mode].size());
        for (int i = 0; i < static_cast<int>(longest); ++i) {
            const char* scene = gameplaySceneFor(static_cast<int>(mode), i);
            // A null scene becomes an empty name, which is never a key in tables, so such a level
            // is skipped and scene is not null below.
            auto found = tables.find(scene ? scene : "");
            if (found == tables.end()) continue;
            const std::vector<LevelInfo>& table = found->second[mode];
            // The router sends this level to a scene whose table does not reach it: nobody plays it.
            if (i >= static_cast<int>(table.size())) continue;
            const LevelInfo& info = table[static_cast<size_t>(i)];
            MissionRow row{mode,       i, scene, info.Target, info.EnemyKillInLevel, info.TimeToComplete,
                           info.inRide};
            // The mode's number is the index into the records. Where no record reaches the level,
            // the row keeps its default reward and gun.
            size_t m = static_cast<size_t>(mode);
            if (m < records.size() && i < static_cast<int>(records[m].LevelInfo.size())) {
                const GunRequirements& r = records[m].LevelInfo[static_cast<size_t>(i)];
                row.reward = r.Score;
                // Turns a type counted from 1 into one counted from 0. A required type of 0
                // becomes -1, which printMissions shows as blank gun and gun_level cells.
                row.gunType = r.ReqGunType - 1;
                row.gunLevel = r.RecGunLevel;
            }
            rows.push_back(row);
        }
    }
    return rows;
}

void printMissions(const std::vector<MissionRow>& rows, std::ostream& out, bool csv) {
    // The cells must keep the number and order of the header's columns, since the widths below are
    // sized by the header. Blank means no value: a time limit of 0, a negative reward, or no gun,
    // which blanks its level too.
    auto cells = [](const MissionRow& r) {
        return std::vector<std::string>{levelTypeName(r.mode),
                                        std::to_string(r.index),
                                        r.scene,
                                        r.target,
                                        std::to_string(r.kills),
                                        r.timeLimit > 0.0f ? number(r.timeLimit) : "",
                                        r.inRide ? "yes" : "no",
                                        r.reward >= 0 ? std::to_string(r.reward) : "",
                                        r.gunType >= 0 ? std::to_string(r.gunType) : "",
                                        r.gunType >= 0 ? std::to_string(r.gunLevel) : ""};
    };
    const std::vector<std::string> header = {"mode", "index", "scene",  "target", "kills",
                                             "time", "ride",  "reward", "gun",    "gun_level"};
    std::vector<std::vector<std::string>> lines = {header};
    for (const MissionRow& r : rows)
        lines.push_back(cells(r));
    if (csv) {
        for (const auto& line : lines)
            for (size_t c = 0; c < line.size(); ++c)
                out << csvField(line[c]) << (c + 1 < line.size() ? "," : "\n");
        return;
    }
    // The header is one of the lines, so a column is at least as wide as its title.
    std::vector<size_t> width(header.size(), 0);
    for (const auto& line : lines)
        for (size_t c = 0; c < line.size(); ++c)
            width[c] = std::max(width[c], line[c].size());
    for (const auto& line : lines) {
        std::string text;
        // Pads each cell to its column's width plus two spaces: kills in a column 5 wide gets 2, a
        // single digit gets 6. The last column gets none.
        for (size_t c = 0; c < line.size(); ++c)
            text += line[c] + std::string(c + 1 < line.size() ? width[c] - line[c].size() + 2 : 0, ' ');
        // Blank cells at the end of a row would leave the padding before them as trailing spaces.
        text.erase(text.find_last_not_of(' ') + 1);
        out << text << "\n";
    }
}

}  // namespace ws
