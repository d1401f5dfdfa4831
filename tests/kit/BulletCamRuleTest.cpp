// When a ray hit of the player's shot becomes the bullet camera's cinematic instead of an ordinary
// hit: the finishing shot, far enough away, at a huntable creature or a target.
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "kit/BulletCamRules.h"

namespace ws {
namespace {

using test::calls;
using test::countCalls;

// Checks when Weapon::handleHit turns a hit into a bullet-camera launch and when it deals the hit
// in the ordinary way. A table of cases drives one parameterised test, which builds a mission, a
// player and a single struck object, fires one hit and reads both the returned flag and the fakes'
// call log. Separate tests then cover the launch's arguments, what the distance is measured to,
// the flag that blocks a second launch, and a weapon that cannot launch. The log is shared, so
// each test runs a frame and clears it just before the hit it judges.
enum class Struck { Body, Head, Target, HumanTarget };

// The defaults meet every condition but distance, so a row spells out only what it changes. The
// fields are positional: to set a late one, such as flagSet, a row must repeat the defaults before
// it.
struct RuleCase {
    const char* name;
    Struck struck;
    float distance;  // from the camera to the struck object's position
    bool launches;
    // Read for creatures only. Rows with 1 never launch, while 2 and 3 do.
    int faction = 2;
    float hitPoints = 50.0f;  // the creature's; the shot deals 50 (the head doubles it)
    // With 2 dead of 3 needed this shot is the last kill and launches; with 0 of 2 it comes too
    // early, and with 1 of 1 the goal is already met, so both stay ordinary.
    int enemyDead = 0;        // of one kill needed unless killsNeeded says otherwise
    int killsNeeded = 1;
    bool aiEnabled = true;
    bool flagSet = false;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in RuleCase's namespace;
// without it a failing case would be printed as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerRule : public test::KitScene, public ::testing::WithParamInterface<RuleCase> {};
class BulletCamShot : public test::KitScene {};

// Both outcomes are checked for their damage as well as for the launch, so a refused launch that
// also swallowed the hit would fail.
TEST_P(TriggerRule, LaunchesOnlyForTheFinishingShotFarEnough) {
    const RuleCase& c = GetParam();
    makeMission(c.enemyDead, c.killsNeeded);
    makePlayer();
    player->bulletInAction = c.flagSet;
    Weapon* w = weapon(rifle);
    w->shotDamage = 50.0f;

    SceneObject* struck = nullptr;
    CreatureDamage* body = nullptr;
    test::FakeTarget* target = nullptr;
    if (c.struck == Struck::Body || c.struck == Struck::Head) {
        // The head sits 1.5 above the body: the body is placed so that the struck part is at the distance.
        const float lift = c.struck == Struck::Head ? 1.5f : 0.0f;
        // For head_at_20_01 the body goes to (0, -1.5, 20.01), which leaves the head at (0, 0,
        // 20.01), just past its limit.
        body = makeCreature("Deer", glm::vec3(0, -lift, c.distance), c.faction, c.hitPoints);
        body->creatureAI()->setEnabled(c.aiEnabled);
        struck = c.struck == Struck::Head ? scene().find("Deer/Head") : &body->gameObject();
    } else {
        target = makeTarget("Board", glm::vec3(0, 0, c.distance), c.struck == Struck::HumanTarget);
        target->hitPoints = 1000.0f;  // never lethal: lethality does not matter for targets
        struck = &target->gameObject();
    }
    frame();
    // Cleared after the frame, so that whatever setup logged cannot be counted as an effect of the
    // hit.
    calls().clear();

    const bool launched = w->handleHit(test::hitOn(*struck));

    EXPECT_EQ(launched, c.launches);
    // countCalls matches part of an entry: the logged line also carries the damage, the name and a
    // point.
    EXPECT_EQ(countCalls("StartBulletCam"), c.launches ? 1 : 0);
    if (c.launches) {
        // The cinematic's projectile carries the damage: nothing is dealt now.
        if (body) {
            EXPECT_FLOAT_EQ(body->hitPoints, c.hitPoints);
        }
        EXPECT_EQ(countCalls("ApplyDamage"), 0);
        EXPECT_EQ(countCalls("HitInfo"), 0);
    } else {
        if (body) {
            // Only a drop is asked for, because the amount depends on the part: 50 at the body
            // takes 80 down to 30, while the head doubles the shot to 100.
            EXPECT_LT(body->hitPoints, c.hitPoints);
        }
        if (target) {
            EXPECT_EQ(countCalls("ApplyDamage 50 Board"), 1);
        }
    }
}

// The limits are exclusive and differ by part: beyond 60 for a body, beyond 20 for a head or a
// target. The rows at exactly the limit and 0.01 past it would catch a change from "greater" to
// "greater or equal". Row names become test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerRule,
    ::testing::Values(RuleCase{"body_at_60_exactly", Struck::Body, 60.0f, false},
                      RuleCase{"body_at_60_01", Struck::Body, 60.01f, true},
                      RuleCase{"body_at_30", Struck::Body, 30.0f, false},
                      RuleCase{"head_at_20_exactly", Struck::Head, 20.0f, false},
                      RuleCase{"head_at_20_01", Struck::Head, 20.01f, true},
                      RuleCase{"target_at_20_exactly", Struck::Target, 20.0f, false},
                      RuleCase{"target_at_20_01", Struck::Target, 20.01f, true},
                      RuleCase{"human_target_never", Struck::HumanTarget, 100.0f, false},
                      RuleCase{"innocent_body_never", Struck::Body, 100.0f, false, 1},
                      RuleCase{"innocent_head_never", Struck::Head, 100.0f, false, 1},
                      RuleCase{"predator_body", Struck::Body, 100.0f, true, 3},
                      RuleCase{"non_lethal_body_never", Struck::Body, 100.0f, false, 2, 80.0f},
                      // 50 x 2 at the head kills what 50 at the body would not.
                      RuleCase{"head_lethal_by_its_multiplier", Struck::Head, 30.0f, true, 2, 80.0f},
                      RuleCase{"non_lethal_head_never", Struck::Head, 100.0f, false, 2, 150.0f},
                      RuleCase{"not_the_last_kill_body", Struck::Body, 100.0f, false, 2, 50.0f, 0, 2},
                      RuleCase{"not_the_last_kill_head", Struck::Head, 100.0f, false, 2, 50.0f, 0, 2},
                      RuleCase{"not_the_last_kill_target", Struck::Target, 100.0f, false, 2, 50.0f, 0, 3},
                      RuleCase{"last_of_three", Struck::Target, 100.0f, true, 2, 50.0f, 2, 3},
                      RuleCase{"goal_already_met", Struck::Body, 100.0f, false, 2, 50.0f, 1, 1},
                      RuleCase{"switched_off_body_never", Struck::Body, 100.0f, false, 2, 50.0f, 0, 1, false},
                      RuleCase{"switched_off_head_never", Struck::Head, 100.0f, false, 2, 50.0f, 0, 1, false},
                      RuleCase{"flag_set_body", Struck::Body, 100.0f, false, 2, 50.0f, 0, 1, true, true},
                      RuleCase{"flag_set_target", Struck::Target, 100.0f, false, 2, 50.0f, 0, 1, true, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(BulletCamShot, CreatureLaunchHomesOnTheStruckTransformAndTargetLaunchOnThePoint) {
    makeMission(0, 1);
    makePlayer();
    Weapon* w = weapon(rifle);
    w->shotDamage = 50.0f;
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0, 100), 2, 40.0f);
    frame();
    calls().clear();
    ASSERT_TRUE(w->handleHit(test::hitOn(deer->gameObject(), glm::vec3(0.3f, 0.2f, 99.6f))));
    // The point struck, (0.3, 0.2, 99.6), is not passed on: for a creature the launch carries a
    // zero point along with the struck object.
    EXPECT_EQ(calls(), (std::vector<std::string>{"StartBulletCam 50 Deer (0,0,0)"}));

    // The first launch set this flag, and while it is set the second launch would be refused.
    player->bulletInAction = false;
    test::FakeTarget* board = makeTarget("Board", glm::vec3(0, 0, 50));
    frame();
    calls().clear();
    auto* body = board->getComponent<Rigidbody>();
    // Makes sure the board starts out movable, so that finding it kinematic afterwards proves the
    // launch did it.
    ASSERT_FALSE(body->isKinematic);
    ASSERT_TRUE(w->handleHit(test::hitOn(board->gameObject(), glm::vec3(0.5f, 1, 49.5f))));
    // The target is held still and met from further away before the launch.
    EXPECT_TRUE(body->isKinematic);
    // The whole log is compared, so the order counts too: the closer distance is set before the
    // cinematic starts.
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"TooCloseDistance 5", "StartBulletCam 50 Board (0.5,1,49.5)"}));
}

// Each point lies where the other target stands: the near board is at 15 but struck at 25, the far
// one at 25 but struck at 15. Measuring to the point would flip both results.
TEST_F(BulletCamShot, DistanceIsToTheStruckObjectNotToThePointHit) {
    makeMission(0, 1);
    makePlayer();
    Weapon* w = weapon(rifle);
    w->shotDamage = 50.0f;
    test::FakeTarget* near = makeTarget("Near", glm::vec3(0, 0, 15));
    test::FakeTarget* far = makeTarget("Far", glm::vec3(0, 0, 25));
    frame();
    calls().clear();
    // The refused hit has to come first. A launch sets the player's flag, after which this one
    // would be refused whatever its distance.
    EXPECT_FALSE(w->handleHit(test::hitOn(near->gameObject(), glm::vec3(0, 0, 25))));
    EXPECT_TRUE(w->handleHit(test::hitOn(far->gameObject(), glm::vec3(0, 0, 15))));
}

TEST_F(BulletCamShot, NoSecondCinematicWhileTheFlagIsSet) {
    makeMission(0, 1);
    makePlayer();
    Weapon* w = weapon(rifle);
    w->shotDamage = 50.0f;
    // With 40 hit points against a shot of 50 the deer would die at once, but the launch deals
    // nothing, so it is still alive for the second hit.
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0, 100), 2, 40.0f);
    frame();
    calls().clear();
    ASSERT_TRUE(w->handleHit(test::hitOn(deer->gameObject())));
    ASSERT_TRUE(player->bulletInAction);
    // The same finishing shot again while the first cinematic runs is an ordinary hit.
    EXPECT_FALSE(w->handleHit(test::hitOn(deer->gameObject())));
    EXPECT_EQ(countCalls("StartBulletCam"), 1);
    // The second hit does the killing, once, in the ordinary way.
    EXPECT_EQ(countCalls("OnDie Deer"), 1);
}

// Distance, damage and the kill count all allow a launch here; only the weapon differs from the
// cases that do launch.
TEST_F(BulletCamShot, WithoutABulletCameraTheFinishingShotIsOrdinary) {
    makeMission(0, 1);
    makePlayer();
    set->switchTo(2);
    Weapon* w = weapon(shotgun);
    w->shotDamage = 50.0f;
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0, 100), 2, 40.0f);
    frame();
    calls().clear();
    EXPECT_FALSE(w->handleHit(test::hitOn(deer->gameObject())));
    EXPECT_EQ(calls(), (std::vector<std::string>{"OnDie Deer"}));
}

}  // namespace
}  // namespace ws
