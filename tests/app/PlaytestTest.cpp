// The playtest bot and the mission table as a designer runs them: the bot wins the fixture
// missions with the guns level selection asks for, never hits the people in its line of fire,
// loses when told to shoot them, and draws its map; the table lists what the scenes hold.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/RunWildshot.h"
#include "support/TempDir.h"

namespace ws {
namespace {

namespace fs = std::filesystem;
using test::Outcome;
using test::wildshot;
using ::testing::HasSubstr;

const fs::path kFixtures = fs::path(WILDSHOT_SOURCE_DIR) / "tests" / "fixtures";
const std::string kPlaytest = (kFixtures / "playtest").string();
const std::string kMission = (kFixtures / "mission").string();
const std::string kBulletCam = (kFixtures / "playtest-bulletcam").string();

Outcome playtest(const std::string& content, std::vector<std::string> args) {
    args.insert(args.begin(), "playtest");
    args.insert(args.end(), {"--content", content});
    return wildshot(args);
}

struct Case {
    const char* what;
    std::string content;
    std::vector<std::string> args;
    int code;
    std::vector<std::string> lines;  // each must start one line of the report, in order
};

// Named by what it shows, so that the test's name stays the same from run to run.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

class PlaytestRun : public ::testing::TestWithParam<Case> {};

TEST_P(PlaytestRun, EndsEachMissionAsExpected) {
    const Case& c = GetParam();
    Outcome o = playtest(c.content, c.args);
    EXPECT_EQ(o.code, c.code) << o.output;
    ASSERT_EQ(o.lines.size(), c.lines.size()) << o.output;
    for (size_t i = 0; i < c.lines.size(); ++i)
        EXPECT_EQ(o.lines[i].substr(0, c.lines[i].size()), c.lines[i]) << o.output;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, PlaytestRun,
    ::testing::Values(
        // The villager stands between the hunter and the deer: the deer falls only once the bot
        // has walked past him, and he is never hit.
        Case{"WalksPastTheVillager", kPlaytest, {"Jungle", "1"}, 0, {"Jungle 1 won in "}},
        Case{"BoarBesideAHostageAndAJeep", kPlaytest, {"Jungle", "2"}, 0, {"Jungle 2 won in "}},
        // The deer 80 units off: the finishing shot rides the bullet camera, and the bot keeps its
        // hands off until the game gives the controls back.
        Case{"WaitsForTheBulletCamera",
             kBulletCam,
             {"Jungle", "1"},
             0,
             {"Jungle 1 won in 1.6 s of no limit, 1 shots, 1 hits, 1600 coins"}},
        Case{"FromARide", kPlaytest, {"Arctic", "1"}, 0, {"Arctic 1 won in "}},
        Case{"EveryModeWithNoneNamed",
             kPlaytest,
             {},
             0,
             {"Jungle 1 won", "Jungle 2 won", "Arctic 1 won", "DailyMissions 1 won", "HeliMode 1 won"}},
        Case{
            "ShootingTheVillagerLoses", kPlaytest, {"Jungle", "1", "--shoot-innocent"}, 0, {"Jungle 1 lost"}},
        Case{"ShootingTheHostageOrTheJeepLoses",
             kPlaytest,
             {"HeliMode", "--shoot-innocent"},
             0,
             {"HeliMode 1 lost"}},
        Case{"NoInnocentToShoot",
             kPlaytest,
             {"Arctic", "1", "--shoot-innocent"},
             0,
             {"Arctic 1 has no innocent, human or vehicle to shoot"}},
        // Only a villager and a jeep: nothing to hunt, and the bot shoots neither.
        Case{"NothingToHuntIsLost",
             kMission,
             {"Jungle", "2"},
             1,
             {"Jungle 2 lost in 20.0 s of 90.0 s, 0 shots, 0 hits, 0 coins (no quarry in sight)"}},
        Case{"ClockRunsOut", kMission, {"Jungle", "3"}, 1, {"Jungle 3 lost in 9.5 s of 9.5 s"}},
        Case{"NoSuchLevel",
             kPlaytest,
             {"Arctic", "2"},
             2,
             {"playtest: no mission of Arctic level 2 in the content's mission tables"}},
        Case{"NoSuchMode", kPlaytest, {"Savanna"}, 2, {"wildshot: expected a mode (Jungle, Arctic"}}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.what); });

// From the moving sledge only the wolf is shot, not the deer: one shot with the sniper rifle the
// level asks for, two with the rifle given in its place.
TEST(Playtest, ShootsOnlyTheTargetWithTheRequiredGun) {
    Outcome sniper = playtest(kPlaytest, {"Arctic", "1"});
    Outcome rifle = playtest(kPlaytest, {"Arctic", "1", "--gun", "0", "0"});
    EXPECT_THAT(sniper.output, HasSubstr(", 1 shots, 1 hits, 500 coins")) << sniper.output;
    EXPECT_THAT(rifle.output, HasSubstr(", 2 shots, 2 hits, 500 coins")) << rifle.output;
}

TEST(Missions, CsvListsEveryMissionWithItsRewardAndGun) {
    Outcome o = wildshot({"missions", "--csv", "--content", kPlaytest});
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.output,
              "mode,index,scene,target,kills,time,ride,reward,gun,gun_level\n"
              "Jungle,0,Jungle,Hunt,1,60,no,200,0,0\n"
              "Jungle,1,Jungle,Boar,1,60,no,300,0,0\n"
              "Arctic,0,Arctic,Wolf,1,60,yes,400,2,0\n"
              "DailyMissions,0,Jungle,Hunt,1,45,no,150,1,0\n"
              "HeliMode,0,Jungle,Boar,1,,no,500,2,0\n");
}

// Without level selection records, the table still lists the scenes' missions, and leaves out the
// levels the loading router sends to a scene whose table does not reach them.
TEST(Missions, TextFollowsTheRouter) {
    Outcome o = wildshot({"missions", "--content", kMission});
    EXPECT_EQ(o.code, 0);
    ASSERT_GE(o.lines.size(), 2u);
    EXPECT_EQ(o.lines[0], "mode           index  scene   target  kills  time  ride  reward  gun  gun_level");
    EXPECT_EQ(o.lines[1], "Jungle         0      Jungle  Hunt    3      60    no");
    EXPECT_EQ(o.lines.back(), "HeliMode       2      Arctic  Hunt    1            no");
    int daily = 0;
    for (const std::string& line : o.lines)
        daily += line.starts_with("DailyMissions") ? 1 : 0;
    EXPECT_EQ(daily, 2) << o.output;  // level 2 would be the jungle's, which has two
}

struct Pixel {
    int r, g, b;
};

TEST(PlaytestMap, ShowsTheGroundThePathTheShotAndTheKill) {
    test::TempDir dir;
    const fs::path map = dir.path() / "jungle.png";
    Outcome o = playtest(kPlaytest, {"Jungle", "1", "--map", map.string()});
    ASSERT_EQ(o.code, 0) << o.output;
    int width = 0, height = 0, channels = 0;
    unsigned char* data = stbi_load(map.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(width, 512);
    EXPECT_EQ(height, 512);
    // The terrain spans x and z from -100 to 100: 2.56 pixels a unit, north up.
    auto at = [&](float x, float z) {
        int column = static_cast<int>((x + 100.0f) * 2.56f), row = static_cast<int>((100.0f - z) * 2.56f);
        const unsigned char* p = data + (row * width + column) * 3;
        return Pixel{p[0], p[1], p[2]};
    };
    Pixel shot = at(0.0f, 89.6f);  // the deer's near side, where the bullet struck
    Pixel ring = at(0.0f + 6.0f / 2.56f, 90.0f);
    Pixel path = at(0.0f, -60.0f);  // on the way up from the start at z = -80
    Pixel ground = at(-60.0f, 0.0f);
    Pixel hill = at(0.0f, 0.0f);
    stbi_image_free(data);
    EXPECT_GT(shot.r, 200);
    EXPECT_LT(shot.g, 60);
    EXPECT_GT(ring.r, 200);
    EXPECT_GT(ring.b, 200);
    EXPECT_LT(ring.g, 60);
    EXPECT_GT(path.b, 200);
    EXPECT_LT(path.r, 60);
    // Green ground, paler on the rise at the centre than down the slope.
    EXPECT_GT(ground.g, ground.r);
    EXPECT_GT(hill.g, ground.g);
}

TEST(PlaytestMap, AFileThatCannotBeWrittenIsReported) {
    Outcome o = playtest(kPlaytest, {"Jungle", "1", "--map", "/nonexistent-folder/map.png"});
    EXPECT_EQ(o.code, 2);
    EXPECT_THAT(o.output, HasSubstr("the map /nonexistent-folder/map.png could not be written"));
}

}  // namespace
}  // namespace ws
