// The kit's side of the scenario commands "shoot" and "damage", and a range scene built from
// content files with the kit's components.
#include <gtest/gtest.h>

#include <cmath>

#include "KitFixture.h"
#include "engine/Log.h"
#include "kit/ObjectPool.h"
#include "kit/ScenarioHooks.h"
#include "support/TempDir.h"

namespace ws {
namespace {

using test::calls;
using test::countCalls;

// The scenario functions shootAt, dealDamage and findBodyPart are run against a scene loaded from
// this content folder, with the fixture's mission and targets registered beside the kit's own
// components. Each test starts from a fresh load and one stepped frame, then acts on the player,
// the deer or the board. Outcomes show in hit points and the shared call log, and a refused
// command returns false with its reason in the error string.
const std::filesystem::path kRange = std::filesystem::path(WILDSHOT_SOURCE_DIR) / "tests" / "fixtures-kit";

// Stands on the plain gtest fixture instead of KitScene because its objects come from the scene
// file. The pointers belong to the runtime's scene and are looked up again for each test.
class Range : public ::testing::Test {
protected:
    void SetUp() override {
        test::calls().clear();
        ASSERT_TRUE(rt.loadSceneNow("Range"));
        // One frame runs before the lookups, so the tests see the scene after its components have
        // started.
        rt.step(1.0 / 60);
        player = rt.scene().findObjectOfType<PlayerController>();
        ASSERT_NE(player, nullptr);
        deer = rt.scene().find("Deer");
        board = rt.scene().find("Board");
    }
    Runtime rt{RuntimeOptions{kRange, {}, 7, test::kitTestTypes()}};
    PlayerController* player = nullptr;
    SceneObject* deer = nullptr;
    SceneObject* board = nullptr;
    std::string error;
};

TEST_F(Range, SceneFileBuildsThePlayerWeaponsAndCreatures) {
    EXPECT_FLOAT_EQ(player->maxHitPoints, 150.0f);
    Weapon* rifle = player->currentWeapon();
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->gameObject().name(), "Rifle");
    EXPECT_TRUE(rifle->isSniper);
    EXPECT_EQ(rifle->mainCamera.get(), player->mainCamera.get());
    EXPECT_EQ(player->weaponSet->weapons.size(), 3u);
    auto* ai = deer->getComponent<CreatureAI>();
    EXPECT_TRUE(ai->hasWaypointGroup());
    EXPECT_EQ(ai->lookPoint->name(), "Head");
    auto* head = rt.scene().find("Deer/Head")->getComponent<BodyPartDamage>();
    EXPECT_EQ(head->location, Location::Head);
    EXPECT_EQ(head->creature(), deer->getComponent<CreatureDamage>());
    // Two copies are already free though no test code has touched the pool, so they come from the
    // set-up in the scene file.
    EXPECT_EQ(rt.scene().find("Pool")->getComponent<ObjectPool>()->freeCount(0), 2);
}

// An unknown location name must make the whole scene fail to load, and the log must name both the
// field and the rejected value. The folder is declared before the second runtime and so outlives
// it.
TEST_F(Range, ABadLocationIsOneClearLine) {
    test::TempDir dir;
    dir.write("build.json", R"({"scenes": ["Bad"]})");
    dir.write("scenes/Bad.json", R"({"objects": [{"name": "Deer", "children": [{"name": "Head",
        "components": [{"type": "BodyPartDamage", "location": "Hoof"}]}]}]})");
    Runtime other(RuntimeOptions{dir.path(), {}, 1, test::kitTestTypes()});
    log::clear();
    EXPECT_FALSE(other.loadSceneNow("Bad"));
    EXPECT_TRUE(log::contains("BodyPartDamage.location"));
    EXPECT_TRUE(log::contains("Hoof"));
}

// The rifle does 40 and the head doubles it to 80, which takes the deer from 120 to 40. A hit on
// the head is also reported to the mission.
TEST_F(Range, ShootAtAPartHitsThatPart) {
    ASSERT_TRUE(shootAt(rt, *deer, findBodyPart(*deer, "Head"), error)) << error;
    EXPECT_FLOAT_EQ(deer->getComponent<CreatureDamage>()->hitPoints, 40.0f);
    EXPECT_EQ(calls(), (std::vector<std::string>{"HitInfo Head Shot"}));
    EXPECT_EQ(player->currentWeapon()->roundsLeft, 5);
}

// Both shots are fired with no frame between them, and each takes the plain 40 from the body: 120
// - 40 - 40 = 40. Body hits make no HitInfo call, so the board's line stands alone in the log.
TEST_F(Range, ShootAtTheObjectHitsItsBodyAndIgnoresTheRateOfFire) {
    ASSERT_TRUE(shootAt(rt, *deer, nullptr, error)) << error;
    ASSERT_TRUE(shootAt(rt, *deer, nullptr, error)) << error;
    EXPECT_FLOAT_EQ(deer->getComponent<CreatureDamage>()->hitPoints, 40.0f);
    ASSERT_TRUE(shootAt(rt, *board, nullptr, error)) << error;
    EXPECT_EQ(calls(), (std::vector<std::string>{"ApplyDamage 40 Board"}));
}

// The obstacles are added one at a time without undoing the earlier ones. By the last call the
// weapon is gone and the player is inactive, and the error names the player, so that check comes
// first.
TEST_F(Range, ShootAtWithoutRoundsOrWeaponOrPlayerSaysWhy) {
    Weapon* rifle = player->currentWeapon();
    rifle->roundsLeft = 0;
    EXPECT_FALSE(shootAt(rt, *deer, nullptr, error));
    EXPECT_EQ(error, "the player's weapon has no round loaded");
    rifle->droppable = true;
    player->weaponSet->dropOnDeath = true;
    player->weaponSet->dropWeapon(1);
    EXPECT_FALSE(shootAt(rt, *deer, nullptr, error));
    EXPECT_EQ(error, "the player holds no weapon");
    rt.scene().find("Player")->setActive(false);
    EXPECT_FALSE(shootAt(rt, *deer, nullptr, error));
    EXPECT_EQ(error, "no active PlayerController in the scene");
}

// The deer loses 20 directly and 10 doubled through its head, so 120 falls to 80. The player's
// object and its FPS child lead to the same hit points: 150 - 50 - 100 leaves 0, which is death.
TEST_F(Range, DamageReachesThePlayerCreaturesPartsAndTargets) {
    ASSERT_TRUE(dealDamage(rt, *rt.scene().find("Player"), 50.0f, error)) << error;
    EXPECT_FLOAT_EQ(player->hitPoints, 100.0f);
    ASSERT_TRUE(dealDamage(rt, *deer, 20.0f, error)) << error;
    ASSERT_TRUE(dealDamage(rt, *rt.scene().find("Deer/Head"), 10.0f, error)) << error;
    EXPECT_FLOAT_EQ(deer->getComponent<CreatureDamage>()->hitPoints, 80.0f);
    ASSERT_TRUE(dealDamage(rt, *board, 15.0f, error)) << error;
    EXPECT_EQ(calls(), (std::vector<std::string>{"HitInfo Head Shot", "ApplyDamage 15 Board"}));
    ASSERT_TRUE(dealDamage(rt, *rt.scene().find("Player/FPS"), 100.0f, error)) << error;
    EXPECT_TRUE(player->isDead());
}

// The deer is put far away and made the last kill needed, yet the log may hold only its death,
// with no StartBulletCam line.
TEST_F(Range, DamageIsNeverACinematicShot) {
    auto* mission = rt.scene().find("Mission")->getComponent<test::FakeMission>();
    mission->enemyDead = 2;  // the next kill completes the mission
    deer->transform().setPosition(glm::vec3(0, 0, 150));
    ASSERT_TRUE(dealDamage(rt, *deer, 500.0f, error)) << error;
    EXPECT_EQ(calls(), (std::vector<std::string>{"OnDie Deer"}));
}

TEST_F(Range, DamageRefusesBadAmountsAndObjectsThatTakeNone) {
    EXPECT_FALSE(dealDamage(rt, *deer, -5.0f, error));
    EXPECT_NE(error.find("expected an amount of 0 or more"), std::string::npos);
    // NaN needs its own case because every ordered comparison with it is false, so a bare test for
    // amounts below zero would let it through.
    EXPECT_FALSE(dealDamage(rt, *deer, std::nanf(""), error));
    EXPECT_FALSE(dealDamage(rt, *rt.scene().find("Route"), 5.0f, error));
    EXPECT_EQ(error, "\"Route\" has no PlayerController, CreatureDamage, BodyPartDamage or target");
    EXPECT_FLOAT_EQ(deer->getComponent<CreatureDamage>()->hitPoints, 120.0f);
}

// Once the child is renamed the path no longer matches, and the part is found through its
// BodyPartDamage location instead. A name that matches neither gives null.
TEST_F(Range, BodyPartsAreFoundByPathOrByLocationName) {
    EXPECT_EQ(findBodyPart(*deer, "Head"), rt.scene().find("Deer/Head"));
    rt.scene().find("Deer/Head")->setName("Skull");
    EXPECT_EQ(findBodyPart(*deer, "Head"), rt.scene().find("Deer/Skull"));
    EXPECT_EQ(findBodyPart(*deer, "Tail"), nullptr);
}

// The field of view is expected to be 15 straight after setAiming(), with no frame stepped in
// between, and the zoom call is made exactly once.
TEST_F(Range, ScopedRifleFromTheFileZoomsWhenAimed) {
    player->setAiming(true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Zoom_UnZoom"}));
    EXPECT_FLOAT_EQ(player->mainCamera->fieldOfView, 15.0f);
}

}  // namespace
}  // namespace ws
