// The object pool, and projectiles in flight: arrows under gravity that strike what they meet, the
// bow that looses them, the bullet camera's steered bullet, and rounds picked up again.
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "engine/Content.h"
#include "engine/Log.h"
#include "kit/AmmoPickup.h"
#include "kit/ObjectPool.h"
#include "kit/Projectile.h"

namespace ws {
namespace {

using test::calls;
using test::countCalls;

// Arrows and gun bullets are built from JSON templates, handed out by a pool and flown frame by
// frame against targets, a creature and a bare object. A test takes a copy from the pool, sets its
// damage or lifetime, calls initForFlight() and then steps the runtime. Hits are read from hit
// points, struck() and the shared call log, which tests clear just before the part they check. An
// inactive object means that the copy has gone back or that a pickup is used up. One last test has
// no flight and puts collected rounds into a weapon.
std::shared_ptr<Template> arrowTemplate(bool gunBullet = false) {
    auto t = std::make_shared<Template>();
    t->setName(gunBullet ? "Bullet" : "Arrow");
    t->description = Json{{"name", t->name()},
                          {"components", Json::array({Json{{"type", "Projectile"},
                                                           {"damage", 25},
                                                           {"baseAddedDamage", 5},
                                                           {"isGunBullet", gunBullet},
                                                           {"speed", 20}}})},
                          {"children", Json::array({Json{{"name", "Mount"}}})}};
    return t;
}

class Projectiles : public test::KitScene {
protected:
    // Entry 0 is the arrow and entry 1 the gun bullet, and the tests pass these indices to take().
    // The entries are filled in before the frame, so the pool has them when it first runs.
    ObjectPool* makePool() {
        auto* pool = scene().createObject("Pool")->addComponent<ObjectPool>();
        pool->entries = {arrowTemplate(), arrowTemplate(true)};
        frame();
        return pool;
    }
    void seconds(double s) { rt.runFrames(static_cast<int>(s * 60.0 + 0.5), 1.0 / 60); }
    // Makes the board large enough that an arrow's drop does not carry it past. The size is set
    // before refresh(), the same order the player tests use for their floor.
    static void widen(test::FakeTarget* board, glm::vec3 size) {
        auto* box = board->getComponent<BoxCollider>();
        box->size = size;
        box->refresh();
    }
};

TEST_F(Projectiles, PoolHandsOutFreeCopiesAndMakesMoreWhenAllAreOut) {
    ObjectPool* pool = makePool();
    SceneObject* a = pool->take(0, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Arrow");
    EXPECT_EQ(a->transform().position(), glm::vec3(1, 2, 3));
    SceneObject* b = pool->take(0, glm::vec3(0), glm::quat(1, 0, 0, 0));
    EXPECT_NE(a, b);
    ObjectPool::giveBack(*a);
    // Only the first copy came back, while the second is still out, so the count is 1 and the next
    // take must reuse the first.
    EXPECT_EQ(pool->freeCount(0), 1);
    SceneObject* again = pool->take(0, glm::vec3(7, 0, 0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(again, a);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform().position(), glm::vec3(7, 0, 0));
    EXPECT_EQ(pool->freeCount(0), 0);
}

TEST_F(Projectiles, PoolRefusesAnEntryItDoesNotHave) {
    ObjectPool* pool = makePool();
    log::clear();
    EXPECT_EQ(pool->take(2, glm::vec3(0), glm::quat(1, 0, 0, 0)), nullptr);
    // A negative index gets null as well, just like one past the end; with two entries the valid
    // indices are 0 and 1.
    EXPECT_EQ(pool->take(-1, glm::vec3(0), glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(log::contains("Pool: ObjectPool has no entry 2"));
}

TEST_F(Projectiles, PreloadedCopiesWaitInactive) {
    auto* pool = scene().createObject("Pool")->addComponent<ObjectPool>();
    pool->entries = {arrowTemplate()};
    // Set before the first frame, because the copies are expected to be waiting once that frame
    // has run.
    pool->preload = 3;
    frame();
    EXPECT_EQ(pool->freeCount(0), 3);
}

// At speed 20 the arrow needs about half a second to reach the board 10 units away, so it is still
// flying after 0.25 s and has struck by 0.75 s. The board spans y from -3 to 1, which leaves room
// for the fall. The hit is the arrow's own 25 plus 5 added, so 30.
TEST_F(Projectiles, ArrowFliesUnderGravityAndStrikesATarget) {
    ObjectPool* pool = makePool();
    test::FakeTarget* board = makeTarget("Board", glm::vec3(0, -1.0f, 10));
    widen(board, glm::vec3(4, 4, 0.2f));
    SceneObject* o = pool->take(0, glm::vec3(0), glm::quat(1, 0, 0, 0));
    auto* arrow = o->getComponent<Projectile>();
    arrow->addedDamage = arrow->baseAddedDamage;
    arrow->initForFlight();
    frame();
    calls().clear();
    seconds(0.25);
    EXPECT_FALSE(arrow->struck());
    EXPECT_LT(o->transform().position().y, -0.2f);  // falling
    seconds(0.5);
    EXPECT_TRUE(arrow->struck());
    EXPECT_EQ(calls(), (std::vector<std::string>{"ApplyDamage 30 Board"}));
    // It rests in the board, then goes back to the pool.
    EXPECT_TRUE(o->activeSelf());
    seconds(3.1);
    EXPECT_FALSE(o->activeSelf());
    // Still one hit after the whole rest: an arrow lying in the board does not damage it again.
    EXPECT_EQ(countCalls("ApplyDamage"), 1);
}

TEST_F(Projectiles, ArrowThatMeetsNothingGoesBackAfterItsLifetime) {
    ObjectPool* pool = makePool();
    // Starting at height 100 keeps the arrow clear of anything it could strike, so only the
    // lifetime can end the flight.
    SceneObject* o = pool->take(0, glm::vec3(0, 100, 0), glm::quat(1, 0, 0, 0));
    auto* arrow = o->getComponent<Projectile>();
    arrow->lifetime = 1.0f;
    arrow->initForFlight();
    // The two waits bracket the lifetime of 1 s: 54 frames reach 0.9 s, and 12 more reach 1.1 s.
    seconds(0.9);
    EXPECT_TRUE(o->activeSelf());
    seconds(0.2);
    EXPECT_FALSE(o->activeSelf());
}

// The expected 45 is the bow's 40 plus the arrow's baseAddedDamage of 5; the 25 in the arrow's
// template is not part of it. The rifle object used as the bow also carries a FakeBulletCam, so a
// cinematic would add its own line to the log and fail the exact comparison.
TEST_F(Projectiles, ABowLoosesArrowsFromItsPool) {
    makeMission(0, 5);
    makePlayer();
    ObjectPool* pool = makePool();
    Weapon* bow = weapon(rifle);
    bow->projectilePool = pool;
    bow->projectileEntry = 0;
    bow->damage = 40;
    test::FakeTarget* board = makeTarget("Board", glm::vec3(0, 0, 6));
    widen(board, glm::vec3(3, 3, 0.2f));
    frame();
    calls().clear();
    ASSERT_TRUE(bow->fireNow());
    seconds(1);
    // The bow's damage plus the arrow's base added damage, and no cinematic for arrows.
    EXPECT_EQ(calls(), (std::vector<std::string>{"ApplyDamage 45 Board"}));
}

TEST_F(Projectiles, SteeredBulletStrikesItsGoalAndReports) {
    makeMission(0, 1);
    makePlayer();
    ObjectPool* pool = makePool();
    CreatureDamage* deer = makeCreature("Deer", glm::vec3(0, 0, 30), 2, 60.0f);
    SceneObject* o = pool->take(1, glm::vec3(0), glm::quat(1, 0, 0, 0));
    auto* bullet = o->getComponent<Projectile>();
    bullet->setBulletCamera(rifle->getComponent<test::FakeBulletCam>());
    // The added damage alone comes to 55, and with the template's 25 the hit is 80, enough to kill
    // a deer with 60 hit points in one strike.
    bullet->addedDamage = bullet->baseAddedDamage + 50.0f;
    bullet->initForFlight();
    calls().clear();
    // The bullet camera moves it straight at the creature, 1 unit a frame; it never moves itself.
    for (int f = 0; f < 60 && !bullet->struck(); ++f) {
        frame();
        o->transform().setPosition(o->transform().position() + glm::vec3(0, 0, 1));
    }
    ASSERT_TRUE(bullet->struck());
    EXPECT_TRUE(deer->isDead());
    // The order matters here: the death is announced before the camera is told to stop following,
    // and that call already says an enemy was hit.
    EXPECT_EQ(calls(), (std::vector<std::string>{"OnDie Deer", "EndFollowCam Deer enemy"}));
}

// A struck gun bullet must not return to the pool while something hangs from its cameraMount, or
// the camera would be switched off along with it. Four seconds is longer than a struck arrow
// rests, and once FollowCam is detached the bullet goes within 0.1 s.
TEST_F(Projectiles, GunBulletStaysWhileTheCameraStillRidesIt) {
    makePlayer();
    ObjectPool* pool = makePool();
    SceneObject* o = pool->take(1, glm::vec3(0), glm::quat(1, 0, 0, 0));
    auto* bullet = o->getComponent<Projectile>();
    bullet->cameraMount = o->transform().find("Mount") ? &o->transform().find("Mount")->object() : nullptr;
    SceneObject* follow = scene().createObject("FollowCam", bullet->cameraMount.get());
    SceneObject* rock = scene().createObject("Rock");
    rock->setLayer(5);
    bullet->strike(test::hitOn(*rock));  // a strike that makes no report
    seconds(4);
    EXPECT_TRUE(o->activeSelf());
    follow->transform().setParent(nullptr);
    seconds(0.1);
    EXPECT_FALSE(o->activeSelf());
}

// The rifle has 1 round and room for 5, so both picked-up rounds fit and it ends with 3.
// Collecting also switches the pickup off.
TEST_F(Projectiles, PickedUpRoundsGoBackToTheWeaponPointedAt) {
    makePlayer();
    Weapon* w = weapon(rifle);
    w->roundsLeft = 1;
    SceneObject* o = scene().createObject("Spent arrow");
    auto* pickup = o->addComponent<AmmoPickup>();
    pickup->rounds = 2;
    pickup->pointAt(*rifle);
    EXPECT_TRUE(pickup->collect());
    EXPECT_EQ(w->roundsLeft, 3);
    EXPECT_FALSE(o->activeSelf());
}

}  // namespace
}  // namespace ws
