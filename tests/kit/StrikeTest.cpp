// What the bullet camera's projectile does when it strikes, and what it reports back; and how an
// arrow strikes.
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "kit/Projectile.h"

namespace ws {
namespace {

using test::calls;
using test::countCalls;

// Calls Projectile::strike directly with hand-built hits and checks two outcomes: the hit points
// that were lost and the lines left in the shared call log. SetUp gives each test a mission, a
// player and a gun bullet worth 30 + 20 = 50, tied to the fake bullet camera on the rifle. A test
// builds its targets first and then clears the log, so that only what the strike writes is
// compared. The two parameterized suites send the same bullet against a table of target states and
// a table of layers.
class Strike : public test::KitScene {
protected:
    void SetUp() override {
        KitScene::SetUp();
        makeMission(0, 1);
        makePlayer();
        SceneObject* o = scene().createObject("Bullet");
        bullet = o->addComponent<Projectile>();
        bullet->isGunBullet = true;
        bullet->damage = 30.0f;
        bullet->addedDamage = 20.0f;  // what the launch added: 50 in all
        bullet->setBulletCamera(rifle->getComponent<test::FakeBulletCam>());
        bullet->initForFlight();
    }
    Projectile* bullet = nullptr;
};

// A body hit takes the 50 once: 80 - 50 leaves 30. The whole log is compared, so a stray hit
// message or a second report would fail as well.
TEST_F(Strike, LiveCreatureBodyTakesTheDamageAndIsAnEnemy) {
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0, 50), 2, 80.0f);
    calls().clear();
    bullet->strike(test::hitOn(deer->gameObject()));
    EXPECT_FLOAT_EQ(deer->hitPoints, 30.0f);
    EXPECT_EQ(calls(), (std::vector<std::string>{"EndFollowCam Deer enemy"}));
}

// The head doubles the damage: 50 * 2 = 100, and 150 - 100 leaves 50, so the creature survives and
// no OnDie line appears. The report names the object that was struck, "Head", not the creature
// that owns it.
TEST_F(Strike, LiveCreatureHeadTakesItsMultipleShowsTheHitAndIsAnEnemy) {
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0, 50), 2, 150.0f);
    calls().clear();
    bullet->strike(test::hitOn(*scene().find("Deer/Head")));
    EXPECT_FLOAT_EQ(deer->hitPoints, 50.0f);
    EXPECT_EQ(calls(), (std::vector<std::string>{"HitInfo Head Shot", "EndFollowCam Head enemy"}));
}

// The 50 damage exceeds the 40 hit points. The list fixes the order, death first and report
// second, and the report still says "enemy" although the creature is dead by then.
TEST_F(Strike, FinishingStrikeKillsBeforeTheReport) {
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0, 50), 2, 40.0f);
    calls().clear();
    bullet->strike(test::hitOn(deer->gameObject()));
    EXPECT_EQ(calls(), (std::vector<std::string>{"OnDie Deer", "EndFollowCam Deer enemy"}));
}

TEST_F(Strike, SwitchedOffOrDeadCreatureMakesNoReport) {
    CreatureDamage* sleeper = makeCreature("Sleeper", glm::vec3(0, 0, 50), 2, 80.0f);
    sleeper->creatureAI()->setEnabled(false);
    CreatureDamage* dead = makeCreature("Dead", glm::vec3(5, 0, 50), 2, 10.0f);
    // Kills it before the log is cleared, so the OnDie line from this call does not count against
    // the strike.
    dead->takeDamage(10.0f);
    calls().clear();
    bullet->strike(test::hitOn(*scene().find("Sleeper/Head")));
    EXPECT_EQ(countCalls("EndFollowCam"), 0);
    EXPECT_FLOAT_EQ(sleeper->hitPoints, 80.0f);

    // A fresh projectile is needed, because one that has already struck ignores further strikes.
    Projectile* second = scene().createObject("Bullet 2")->addComponent<Projectile>();
    second->isGunBullet = true;
    second->setBulletCamera(rifle->getComponent<test::FakeBulletCam>());
    second->strike(test::hitOn(dead->gameObject()));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(calls().empty()) << calls().front();
}

struct TargetRow {
    const char* name;
    bool frozen;  // the target's animator disabled by the launch
    bool human;
    bool damaged;
    const char* report;  // "enemy", "none", or "" for no report
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure
// messages; without it the struct would be shown as raw bytes.
void PrintTo(const TargetRow& r, std::ostream* os) {
    *os << r.name;
}

class StrikeOnTarget : public Strike, public ::testing::WithParamInterface<TargetRow> {};

TEST_P(StrikeOnTarget, FollowsTheTargetsState) {
    const TargetRow& row = GetParam();
    test::FakeTarget* board = makeTarget("Board", glm::vec3(0, 0, 50), row.human);
    board->anim->setEnabled(!row.frozen);
    calls().clear();
    bullet->strike(test::hitOn(board->gameObject()));
    // The 50 in the text is damage plus addedDamage, handed to the target in a single call.
    EXPECT_EQ(countCalls("ApplyDamage 50 Board"), row.damaged ? 1 : 0);
    const std::string report = row.report;
    EXPECT_EQ(countCalls("EndFollowCam Board enemy"), report == "enemy" ? 1 : 0);
    EXPECT_EQ(countCalls("EndFollowCam Board none"), report == "none" ? 1 : 0);
    // Counts the reports whatever their ending, so one with unexpected wording fails here even if
    // the two checks above find nothing.
    EXPECT_EQ(countCalls("EndFollowCam"), report.empty() ? 0 : 1);
}

// The rows cover each pairing of frozen and human. Damage follows frozen alone; human matters only
// for a frozen target, where it turns the "enemy" report into silence. GoogleTest allows only
// letters, digits and underscores in the generated names, hence the style of the row names.
INSTANTIATE_TEST_SUITE_P(Rows, StrikeOnTarget,
                         ::testing::Values(TargetRow{"frozen_target", true, false, true, "enemy"},
                                           TargetRow{"moving_target", false, false, false, "none"},
                                           TargetRow{"frozen_human", true, true, true, ""},
                                           TargetRow{"moving_human", false, true, false, "none"}),
                         [](const auto& p) { return std::string(p.param.name); });

struct LayerRow {
    const char* name;
    int layer;
    const char* report;
};

void PrintTo(const LayerRow& r, std::ostream* os) {
    *os << r.name;
}

class StrikeOnProp : public Strike, public ::testing::WithParamInterface<LayerRow> {};

// The rock carries a collider but no creature or target, so its layer alone decides whether the
// strike is reported.
TEST_P(StrikeOnProp, ReportsNoEnemyOnTheShotLayersAndNothingElsewhere) {
    const LayerRow& row = GetParam();
    SceneObject* rock = scene().createObject("Rock");
    rock->setLayer(row.layer);
    rock->addComponent<BoxCollider>();
    calls().clear();
    bullet->strike(test::hitOn(*rock));
    const std::string report = row.report;
    EXPECT_EQ(calls(), report.empty() ? std::vector<std::string>{}
                                      : std::vector<std::string>{"EndFollowCam Rock " + report});
}

INSTANTIATE_TEST_SUITE_P(Rows, StrikeOnProp,
                         ::testing::Values(LayerRow{"default_layer", 0, "none"},
                                           LayerRow{"prop_layer", 1, "none"},
                                           LayerRow{"creature_layer_without_creature", 13, ""},
                                           LayerRow{"other_layer", 5, ""}),
                         [](const auto& p) { return std::string(p.param.name); });

// The 200 hit points leave room for a second hit to show: one strike gives 150, two would give
// 100.
TEST_F(Strike, OnlyTheFirstStrikeCounts) {
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0, 50), 2, 200.0f);
    calls().clear();
    bullet->strike(test::hitOn(deer->gameObject()));
    bullet->strike(test::hitOn(deer->gameObject()));
    EXPECT_FLOAT_EQ(deer->hitPoints, 150.0f);
    EXPECT_EQ(countCalls("EndFollowCam"), 1);
}

// The bullet was handed the camera in SetUp, so it strikes after that component has been
// destroyed. The damage must still land, 80 - 50 = 30, with nothing written to the log.
TEST_F(Strike, BulletCameraGoneMeansDamageWithoutReport) {
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0, 50), 2, 80.0f);
    scene().destroy(rifle->getComponent<test::FakeBulletCam>());
    frame();
    calls().clear();
    bullet->strike(test::hitOn(deer->gameObject()));
    EXPECT_FLOAT_EQ(deer->hitPoints, 30.0f);
    EXPECT_TRUE(calls().empty());
}

TEST_F(Strike, ArrowDealsItsDamagePlusAddedToTargetsAndCreaturesWithoutReports) {
    test::FakeTarget* board = makeTarget("Board", glm::vec3(0, 0, 50));
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(5, 0, 50), 2, 200.0f);
    // Makes a new arrow for each hit, since a projectile counts only its first strike. isGunBullet
    // is not set and no bullet camera is given.
    auto arrow = [&](const char* name) {
        Projectile* p = scene().createObject(name)->addComponent<Projectile>();
        p->damage = 25.0f;
        p->addedDamage = 10.0f;
        p->initForFlight();
        return p;
    };
    calls().clear();
    arrow("Arrow 1")->strike(test::hitOn(board->gameObject()));
    arrow("Arrow 2")->strike(test::hitOn(*scene().find("Deer/Head")));
    // The board receives 25 + 10 = 35. The head doubles that to 70, which is why the deer ends at
    // 200 - 70 = 130.
    EXPECT_EQ(calls(), (std::vector<std::string>{"ApplyDamage 35 Board", "HitInfo Head Shot"}));
    EXPECT_FLOAT_EQ(deer->hitPoints, 130.0f);
}

}  // namespace
}  // namespace ws
