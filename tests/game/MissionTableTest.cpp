// The mission table of docs/missions.csv against the shipped level selection: every mode's records
// say exactly what the table says, and the campaigns keep their promise to the player: rewards grow,
// the guns asked for only get better, and a campaign's own rewards pay for each skin it asks for
// before the mission that asks for it. The gameplay worlds' mission tables say the same, and each
// mission's level root holds its quarry in reach and its bystanders out of the line of fire.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "game/GameTestSupport.h"
#include "kit/CreatureAI.h"
#include "menus/levels/MyLevelSelection.h"
#include "mission/KillRules.h"
#include "mission/QuestManager.h"
#include "mission/TargetObject.h"
#include "platform/PathFollower.h"
#include "platform/Platform.h"
#include "shop/gunshop/inappurchase.h"
#include "state/LevelType.h"

namespace ws {
namespace {

const std::filesystem::path kSource = WILDSHOT_SOURCE_DIR;

// One line of a CSV file: fields split at commas, a quoted field may hold commas and "" for a quote.
std::vector<std::string> csvFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

struct Row {
    std::map<std::string, std::string> at;
    int number(const std::string& column) const { return std::stoi(at.at(column)); }
};

std::vector<Row> missionTable() {
    std::ifstream in(kSource / "docs" / "missions.csv");
    std::string line;
    std::getline(in, line);
    std::vector<std::string> header = csvFields(line);
    std::vector<Row> rows;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::vector<std::string> fields = csvFields(line);
        EXPECT_EQ(fields.size(), header.size()) << line;
        Row row;
        for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i)
            row.at[header[i]] = fields[i];
        rows.push_back(std::move(row));
    }
    return rows;
}

class ShippedMissions : public ::testing::Test {
protected:
    void SetUp() override {
        rt = std::make_unique<Runtime>(RuntimeOptions{kSource / "content", {}, 1, makeGameTypes()});
        installGame(*rt);
        ASSERT_TRUE(rt->loadSceneNow("LevelSelection"));
        MyLevelSelection* found = rt->scene().findObjectOfType<MyLevelSelection>(true);
        ASSERT_NE(found, nullptr);
        modes = found->GameLevels;
        ASSERT_TRUE(rt->loadSceneNow("MainMenu"));
        inappurchase* shop = rt->scene().findObjectOfType<inappurchase>(true);
        ASSERT_NE(shop, nullptr);
        for (const PlayerShop& gun : shop->PlayerData) {
            guns.push_back(gun.TypeName);
            prices.push_back(gun.Prices);
        }
        rows = missionTable();
    }

    int gunType(const std::string& name) const {  // the table names guns as the shop shows them
        auto it = std::find(guns.begin(), guns.end(), name);
        return it == guns.end() ? -1 : static_cast<int>(it - guns.begin());
    }

    std::unique_ptr<Runtime> rt;
    std::vector<Level> modes;
    std::vector<std::string> guns;
    std::vector<std::vector<int>> prices;
    std::vector<Row> rows;
};

TEST_F(ShippedMissions, LevelSelectionSaysWhatTheMissionTableSays) {
    ASSERT_EQ(modes.size(), 4u);  // the four modes the loading router plays, in their order
    std::map<std::string, int> perMode;
    for (const Row& row : rows) {
        int mode = -1;
        for (int m = 0; m < static_cast<int>(modes.size()); ++m)
            if (levelTypeName(modes[m].Type) == row.at.at("mode")) mode = m;
        ASSERT_GE(mode, 0) << "no level selection record for mode " << row.at.at("mode");
        const Level& record = modes[mode];
        int index = row.number("index");
        ASSERT_EQ(index, perMode[row.at.at("mode")]++) << "rows of a mode run from 0 in order";
        ASSERT_LT(index, static_cast<int>(record.LevelInfo.size())) << row.at.at("mode") << " " << index;
        const GunRequirements& level = record.LevelInfo[index];
        SCOPED_TRACE(row.at.at("mode") + " " + std::to_string(index));
        EXPECT_EQ(level.Instruction, row.at.at("instruction"));
        EXPECT_EQ(level.Score, row.number("reward"));
        EXPECT_EQ(level.ReqGunType, gunType(row.at.at("gun")) + 1);
        EXPECT_EQ(level.RecGunLevel, row.number("gun_level"));
    }
    for (const Level& record : modes) {
        EXPECT_EQ(perMode[levelTypeName(record.Type)], static_cast<int>(record.LevelInfo.size()))
            << levelTypeName(record.Type) << ": the table and level selection hold different counts";
        EXPECT_EQ(record.MaxLevel, static_cast<int>(record.LevelInfo.size()) - 1)
            << levelTypeName(record.Type);
    }
}

TEST_F(ShippedMissions, CampaignsRampUpAndPayForTheGunsTheyAskFor) {
    for (LevelType campaign : {LevelType::Jungle, LevelType::Arctic}) {
        const Level& record = modes[static_cast<int>(campaign)];
        SCOPED_TRACE(levelTypeName(campaign));
        std::set<std::pair<int, int>> owned = {{0, 0}, {1, 0}};  // the shop gives these two skins
        int earned = 0, spent = 0, lastScore = 0;
        std::pair<int, int> lastGun = {0, 0};
        for (std::size_t i = 0; i < record.LevelInfo.size(); ++i) {
            const GunRequirements& level = record.LevelInfo[i];
            int type = level.ReqGunType - 1;
            ASSERT_TRUE(type >= 0 && type < static_cast<int>(prices.size())) << "level " << i;
            ASSERT_TRUE(level.RecGunLevel >= 0 && level.RecGunLevel < static_cast<int>(prices[type].size()));
            EXPECT_GT(level.Score, lastScore) << "level " << i << " pays no more than the one before";
            EXPECT_GE(std::make_pair(type, level.RecGunLevel), lastGun)
                << "level " << i << " asks for a lesser gun";
            bool holds = std::any_of(owned.begin(), owned.end(), [&](const std::pair<int, int>& skin) {
                return skin.first == type && skin.second >= level.RecGunLevel;
            });
            if (!holds) {
                spent += prices[type][level.RecGunLevel];
                owned.insert({type, level.RecGunLevel});
            }
            EXPECT_GE(earned, spent) << "level " << i << " asks for a skin its campaign has not paid for yet";
            earned += level.Score;
            lastScore = level.Score;
            lastGun = {type, level.RecGunLevel};
        }
    }
}

// The tables of the gameplay worlds, field by field against the mission table. Every world lists every
// mission of its own campaign and of the daily and helicopter modes, so that indices match; the
// missions the loading router plays there are laid out on a level root of their own.
TEST_F(ShippedMissions, WorldsHoldEveryMissionOfTheTable) {
    for (const std::string world : {"Jungle", "Arctic"}) {
        SCOPED_TRACE(world);
        ASSERT_TRUE(rt->loadSceneNow(world));
        QuestManager* qm = rt->scene().findObjectOfType<QuestManager>(true);
        ASSERT_NE(qm, nullptr);
        std::map<std::string, const std::vector<LevelInfo>*> tables = {
            {world, &qm->Levels}, {"DailyMissions", &qm->DailyMissions}, {"HeliMode", &qm->HeliLevels}};
        std::map<std::string, int> counts;
        for (const Row& row : rows) {
            const std::string& mode = row.at.at("mode");
            if (!tables.count(mode)) continue;  // the other world's campaign
            const int index = row.number("index");
            counts[mode]++;
            SCOPED_TRACE(mode + " " + std::to_string(index));
            ASSERT_LT(index, static_cast<int>(tables[mode]->size()));
            const LevelInfo& record = (*tables[mode])[index];
            EXPECT_EQ(record.Target, row.at.at("target"));
            EXPECT_EQ(record.EnemyKillInLevel, row.number("kills"));
            EXPECT_FLOAT_EQ(record.TimeToComplete, static_cast<float>(row.number("time")));
            EXPECT_EQ(record.inRide, !row.at.at("ride").empty()) << "a ride is played on its vehicle";
            ASSERT_TRUE(record.Level);
            if (row.at.at("world") != world) continue;

            // The quarry: enough of the named species, none farther from the start than the table says.
            const Transform& start = record.Level->transform();
            const float reach = static_cast<float>(row.number("distance"));
            int quarry = 0;
            for (CreatureAI* ai : record.Level->getComponentsInChildren<CreatureAI>(true)) {
                glm::vec3 to = ai->transform().position() - start.position();
                to.y = 0.0f;
                const std::string& name = ai->gameObject().name();
                if (ai->faction == 1) {
                    // Innocents, people and vehicles stand beside or behind the hunter, never ahead.
                    EXPECT_LT(glm::dot(glm::normalize(to), start.forward()), 0.0f) << name << " is in front";
                    continue;
                }
                EXPECT_NE(name.find(record.Target), std::string::npos) << name << " is not the quarry";
                EXPECT_LE(glm::length(to), reach) << name;
                EXPECT_GT(glm::dot(glm::normalize(to), start.forward()), 0.9f) << name << " is not ahead";
                ++quarry;
            }
            // Targets and cages: those that count in this mission stand ahead in reach, like quarry.
            for (TargetObject* t : record.Level->getComponentsInChildren<TargetObject>(true)) {
                if (t->IsHuman || !targetCounts(index, t->IsCage)) continue;
                glm::vec3 to = t->transform().position() - start.position();
                to.y = 0.0f;
                EXPECT_LE(glm::length(to), reach) << t->gameObject().name();
                EXPECT_GT(glm::dot(glm::normalize(to), start.forward()), 0.9f) << t->gameObject().name();
                ++quarry;
            }
            EXPECT_GT(quarry, record.EnemyKillInLevel) << "no spare for a missed shot";
            if (record.inRide) {
                ASSERT_GT(start.childCount(), 0);
                const PathFollower* path = start.child(0)->object().getComponent<PathFollower>();
                ASSERT_NE(path, nullptr) << "a ride needs its path";
                // The vehicle carries the hunter and nothing of it may stop his shots.
                EXPECT_EQ(start.child(0)->object().getComponentInChildren<Collider>(true), nullptr);
                EXPECT_GE(path->waypoints.size(), 4u);
            }
        }
        for (const auto& [mode, table] : tables)
            EXPECT_EQ(static_cast<int>(table->size()), counts[mode]) << mode << ": entries past the table";
    }
}

}  // namespace
}  // namespace ws
