// The bullet camera end to end on the hunting range: which finishing shots become the cinematic, the
// whole ride from launch to restore for a creature and for a target, the rig's time-scale steps as its
// animation events call them, and the sequences that end although the projectile never reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Physics.h"
#include "engine/PhysicsTypes.h"
#include "engine/Render.h"
#include "game/GameTestSupport.h"
#include "gameplay/camera/CamGoFaster.h"
#include "gameplay/camera/FollowBulletCam.h"
#include "gameplay/camera/RotateCameraAround.h"
#include "kit/AmmoPickup.h"
#include "kit/CreatureAI.h"
#include "kit/CreatureDamage.h"
#include "kit/GameLink.h"
#include "kit/ObjectPool.h"
#include "kit/PlayerController.h"
#include "kit/Projectile.h"
#include "kit/ScenarioHooks.h"
#include "kit/Weapon.h"
#include "kit/WeaponSet.h"
#include "mission/QuestManager.h"

namespace ws {
namespace {

constexpr double kFrame = 1.0 / 60;

// A knock-down board as the kit sees a shootable target: it counts what it takes.
class RangeBoard : public Behaviour, public ShootableTarget {
public:
    bool IsHuman = false;
    Ref<Animator> anim;
    float taken = 0.0f;
    int hits = 0;
    void ApplyDamage(float damage) override {
        taken += damage;
        ++hits;
    }
    bool isHuman() const override { return IsHuman; }
    Animator* targetAnimator() const override { return anim.get(); }
};

class BulletCamRange : public ::testing::Test {
protected:
    void SetUp() override {
        rt = test::makeFixtureRuntime("bulletcam", 7);
        ASSERT_TRUE(rt->loadSceneNow("Range"));
        qm = find("Game")->getComponent<QuestManager>();
        ASSERT_NE(qm, nullptr);
        qm->StartGame();
        // The range plays one mission in progress that one more kill completes, whatever the
        // mission controller made of the hand-over.
        rt->instances().set(qm);
        MissionLink::setCurrent(*qm, *qm);
        qm->KillsInLevel = 1;
        qm->enemyDead = 0;
        find("Player")->setActive(true);
        qm->GameBtns->setActive(true);
        frame();
        player = rt->scene().findObjectOfType<PlayerController>();
        rifle = find("Player/FPS/Weapons/Rifle");
        rig = find("Player/FPS/Weapons/Rifle/BulletCam");
        eye = find("Player/FPS/Camera");
        ASSERT_TRUE(player && rifle && rig && eye);
        cam = rifle->getComponent<FollowBulletCam>();
        ASSERT_EQ(player->currentWeapon(), rifle->getComponent<Weapon>());
    }

    SceneObject* find(const std::string& path) { return rt->scene().find(path); }
    void frame() { rt->step(kFrame); }
    double now() const { return rt->time().realtime(); }

    // Stands the object at that point; the shot sees it there.
    void place(const std::string& name, glm::vec3 at) { find(name)->transform().setPosition(at); }

    RangeBoard* makeBoard(glm::vec3 at, bool human) {
        Scene& s = rt->scene();
        s.beginBuild();
        SceneObject* o = s.createObject(human ? "Hostage" : "Board");
        o->transform().setPosition(at);
        o->addComponent<BoxCollider>();
        auto* body = o->addComponent<Rigidbody>();
        body->useGravity = false;
        auto* board = o->addComponent<RangeBoard>();
        board->IsHuman = human;
        board->anim = o->addComponent<Animator>();
        s.endBuild();
        frame();
        return board;
    }

    void shoot(SceneObject& at, SceneObject* part = nullptr) {
        std::string error;
        ASSERT_TRUE(shootAt(*rt, at, part, error)) << error;
    }

    // The game as it is between shots.
    void expectRestored() {
        EXPECT_FLOAT_EQ(rt->time().timeScale(), 1.0f);
        EXPECT_FLOAT_EQ(audioOutput(*rt).worldPitch(), 1.0f) << "the world sounds as it did";
        EXPECT_FALSE(player->bulletInAction);
        EXPECT_FALSE(cam->inAction());
        EXPECT_TRUE(qm->GameBtns->activeInHierarchy());
        EXPECT_TRUE(eye->activeSelf());
        EXPECT_FALSE(rig->activeSelf());
        EXPECT_EQ(rig->parent(), rifle);
        EXPECT_LT(glm::distance(rig->transform().localPosition(), glm::vec3(0, 0.1f, -0.5f)), 1e-4f);
        EXPECT_LT(glm::distance(rig->transform().localEulerAngles(), glm::vec3(5, 0, 0)), 1e-3f);
    }

    // Steps frames until the sequence is over; the real seconds it took.
    double runToRestore(double limit = 30.0) {
        const double from = now();
        while (cam->inAction() && now() - from < limit)
            frame();
        return now() - from;
    }

    std::unique_ptr<Runtime> rt;
    QuestManager* qm = nullptr;
    PlayerController* player = nullptr;
    SceneObject* rifle = nullptr;
    FollowBulletCam* cam = nullptr;
    SceneObject* rig = nullptr;
    SceneObject* eye = nullptr;
};

enum class Subject { Deer, DeerHead, Cow, Bull, Board, Hostage };

struct LaunchCase {
    const char* name;
    Subject subject;
    float distance;  // from the player's camera to the struck object's own position
    bool launches;
    int killsNeeded = 1;
};

void PrintTo(const LaunchCase& c, std::ostream* os) {
    *os << c.name;
}

class Launch : public BulletCamRange, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(Launch, OnlyTheFinishingShotFromFarEnoughBecomesTheCinematic) {
    const LaunchCase& c = GetParam();
    qm->KillsInLevel = c.killsNeeded;
    SceneObject* struck = nullptr;
    SceneObject* part = nullptr;
    RangeBoard* board = nullptr;
    switch (c.subject) {
        case Subject::Deer:
            place("Deer", {0, 0, c.distance});
            struck = find("Deer");
            break;
        case Subject::DeerHead:
            // The head sits 1.5 above the deer: the deer stands lower so that its head is at the distance.
            place("Deer", {0, -1.5f, c.distance});
            struck = find("Deer");
            part = find("Deer/Head");
            break;
        case Subject::Cow:
            place("Cow", {0, 0, c.distance});
            place("Deer", {30, 0, 80});
            struck = find("Cow");
            break;
        case Subject::Bull:
            place("Bull", {0, 0, c.distance});
            place("Deer", {30, 0, 80});
            struck = find("Bull");
            break;
        case Subject::Board:
        case Subject::Hostage:
            place("Deer", {30, 0, 80});
            board = makeBoard({0, 0, c.distance}, c.subject == Subject::Hostage);
            struck = &board->gameObject();
            break;
    }
    auto* deer = find("Deer")->getComponent<CreatureDamage>();
    const float deerHp = deer->hitPoints;

    shoot(*struck, part);

    EXPECT_EQ(cam->inAction(), c.launches);
    EXPECT_EQ(player->bulletInAction, c.launches);
    EXPECT_FLOAT_EQ(rt->time().timeScale(), c.launches ? 0.07f : 1.0f);
    EXPECT_EQ(qm->GameBtns->activeSelf(), !c.launches);
    if (c.launches) {
        // The cinematic's projectile carries the shot: nothing is dealt yet.
        EXPECT_FLOAT_EQ(deer->hitPoints, deerHp);
        if (board) {
            EXPECT_EQ(board->hits, 0);
            EXPECT_FLOAT_EQ(cam->TooCloseDistance, 5.0f);
            EXPECT_TRUE(cam->NotEnemy);
            EXPECT_TRUE(board->getComponent<Rigidbody>()->isKinematic);
            EXPECT_FALSE(board->anim->enabled());
        } else {
            EXPECT_FLOAT_EQ(cam->TooCloseDistance, 2.5f);
            EXPECT_FALSE(cam->NotEnemy);
            EXPECT_EQ(cam->hitCol.get(), part ? part : struck);
        }
        ASSERT_TRUE(cam->Bullet);
        EXPECT_LT(glm::distance(cam->Bullet->transform().position(),
                                find("Player/FPS/Weapons/Rifle/Muzzle")->transform().position()),
                  1e-3f);
        EXPECT_FLOAT_EQ(cam->BulletRef->addedDamage, 50.0f);
    } else if (board) {
        EXPECT_EQ(board->hits, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Launch,
    ::testing::Values(LaunchCase{"deer_beyond_60", Subject::Deer, 60.5f, true},
                      LaunchCase{"deer_at_60_exactly", Subject::Deer, 60.0f, false},
                      LaunchCase{"head_beyond_20", Subject::DeerHead, 20.5f, true},
                      LaunchCase{"head_at_20_exactly", Subject::DeerHead, 20.0f, false},
                      LaunchCase{"board_beyond_20", Subject::Board, 20.5f, true},
                      LaunchCase{"board_at_20_exactly", Subject::Board, 20.0f, false},
                      LaunchCase{"hostage_never", Subject::Hostage, 40.0f, false},
                      LaunchCase{"innocent_cow_never", Subject::Cow, 80.0f, false},
                      LaunchCase{"bull_not_killed_by_the_shot", Subject::Bull, 80.0f, false},
                      LaunchCase{"deer_not_the_last_kill", Subject::Deer, 80.0f, false, 2},
                      LaunchCase{"board_not_the_last_kill", Subject::Board, 40.0f, false, 2}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(BulletCamRange, CreatureRideFromLaunchToRestore) {
    auto* deer = find("Deer")->getComponent<CreatureDamage>();
    auto* orbit = rig->getComponent<RotateCameraAround>();
    auto* rigAnim = rig->getComponent<Animator>();
    shoot(*find("Deer"));
    ASSERT_TRUE(cam->inAction());
    EXPECT_FLOAT_EQ(audioOutput(*rt).worldPitch(), slowMotionPitch(0.07f))
        << "the world's sounds drop at once";
    const double launched = now();
    Projectile* bullet = cam->BulletRef.get();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->bulletCamera(), cam);
    EXPECT_EQ(cam->Bullet->getComponent<AmmoPickup>()->weapon.get(), rifle);

    // The launch: the bullet camera shows under the weapon, the creature stands still, no switching.
    frame();
    EXPECT_FALSE(eye->activeSelf());
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_EQ(rig->parent(), rifle);
    EXPECT_TRUE(find("Player/FPS/Weapons/Rifle/Muzzle")->activeSelf());
    EXPECT_EQ(deer->creatureAI()->mode(), CreatureAI::Mode::Stopped);
    EXPECT_FALSE(player->weaponSet->switchTo(2));

    // After 0.75 s of real time the camera mounts the projectile and the rig's animation takes over.
    while (now() - launched < 0.72)
        frame();
    EXPECT_EQ(rig->parent(), rifle);
    while (now() - launched < 0.77)
        frame();
    ASSERT_EQ(rig->parent(), bullet->cameraMount.get());
    auto* flight = cam->Bullet->getComponent<AudioSource>();
    EXPECT_TRUE(flight->enabled()) << "the flight sound starts with the ride";
    EXPECT_TRUE(rigAnim->enabled());
    EXPECT_FALSE(find("Player/FPS/Weapons/Rifle/Muzzle")->activeSelf());
    EXPECT_TRUE(find("Player/FPS/Weapons/Rifle/Flash")->activeSelf());

    // The ride: the rig's steps, then the close view 2.5 units short of the deer, then the impact.
    std::vector<float> scales, pitches;
    bool stillAtClose = false, struckWithOrbit = false;
    float scaleAtImpact = 0.0f;
    while (cam->inAction() && now() - launched < 30.0) {
        const bool wasClose = cam->CloseEnough;
        const bool wasAlive = !deer->isDead();
        frame();
        const float s = rt->time().timeScale();
        if (scales.empty() || scales.back() != s) scales.push_back(s);
        const float pitch = audioOutput(*rt).worldPitch();
        if (pitches.empty() || pitches.back() != pitch) pitches.push_back(pitch);
        if (!wasClose && cam->CloseEnough) {
            stillAtClose = rigAnim->currentState() == "Still" || rigAnim->isTriggerSet("Still");
            EXPECT_LE(
                glm::distance(cam->Bullet->transform().position(), find("Deer")->transform().position()),
                2.5f + 1e-3f);
        }
        if (wasAlive && deer->isDead()) {
            struckWithOrbit = orbit->enabled() && orbit->ObjectLookAt.get() == find("Deer");
            scaleAtImpact = s;
            EXPECT_FALSE(flight->enabled()) << "the flight sound ends where the bullet stops";
            // The camera watches from the deer's look point.
            EXPECT_LT(glm::distance(rig->transform().position(), find("Deer/Look")->transform().position()),
                      0.5f);
            EXPECT_EQ(rig->parent(), nullptr);
        }
    }
    EXPECT_TRUE(deer->isDead());
    EXPECT_TRUE(stillAtClose);
    EXPECT_TRUE(struckWithOrbit);
    EXPECT_FLOAT_EQ(scaleAtImpact, 0.15f);
    // The rig's animation drove the clock through CamGoFaster's steps during the ride.
    for (float step : {0.1f, 0.05f, 0.02f, 0.075f})
        EXPECT_NE(std::find(scales.begin(), scales.end(), step), scales.end()) << step;
    // The world's sounds followed each step down and up, the impact view's too.
    for (float step : {0.1f, 0.05f, 0.02f, 0.075f, 0.15f})
        EXPECT_NE(std::find(pitches.begin(), pitches.end(), slowMotionPitch(step)), pitches.end()) << step;
    EXPECT_FLOAT_EQ(scales.back(), 1.0f);
    EXPECT_TRUE(cam->CloseEnough);
    expectRestored();
    EXPECT_TRUE(player->weaponSet->switchTo(2));
}

TEST_F(BulletCamRange, TargetRideCirclesTheHitPointAndTheFrozenBoardTakesTheShot) {
    place("Deer", {30, 0, 80});
    RangeBoard* board = makeBoard({0, 0, 30}, false);
    auto* orbit = rig->getComponent<RotateCameraAround>();
    shoot(board->gameObject());
    ASSERT_TRUE(cam->inAction());
    const glm::vec3 point = cam->HP;
    // The shot struck the board's face, not its middle.
    EXPECT_NEAR(point.z, 29.5f, 1e-3f);

    bool closeViewSeen = false;
    const double launched = now();
    while (cam->inAction() && now() - launched < 30.0) {
        const bool wasClose = cam->CloseEnough;
        frame();
        if (!wasClose && cam->CloseEnough) {
            closeViewSeen = true;
            EXPECT_LE(glm::distance(cam->Bullet->transform().position(), point), 5.0f + 1e-3f);
            // Seen within 5, then steered on once in the same frame: not much nearer than two frames'
            // flight at the rig's fastest.
            EXPECT_GT(glm::distance(cam->Bullet->transform().position(), point),
                      5.0f - 2 * 50.0f * 1.25f * kFrame);
            EXPECT_EQ(rig->parent(), nullptr);
            EXPECT_TRUE(orbit->enabled());
            EXPECT_TRUE(orbit->usePos);
            EXPECT_LT(glm::distance(orbit->lookPos, point), 1e-4f);
            EXPECT_FLOAT_EQ(rt->time().timeScale(), 0.15f);
        }
        if (board->hits == 1 && cam->inAction()) {
            // The impact is watched at the close view's slow motion.
            EXPECT_FLOAT_EQ(rt->time().timeScale(), 0.15f);
        }
    }
    EXPECT_TRUE(closeViewSeen);
    EXPECT_EQ(board->hits, 1);
    EXPECT_FLOAT_EQ(board->taken, 50.0f);
    expectRestored();
}

TEST_F(BulletCamRange, LaterRidesOfTheWeaponSkipTheCloseViewAndKeepOrbitingThePoint) {
    place("Deer", {30, 0, 80});
    RangeBoard* board = makeBoard({0, 0, 30}, false);
    shoot(board->gameObject());
    runToRestore();
    ASSERT_TRUE(cam->CloseEnough);
    const glm::vec3 firstPoint = cam->HP;
    board->gameObject().setActive(false);

    // The next mission's last kill: a deer far away. The rig rides on until the strike.
    qm->enemyDead = 0;
    cam->setTooCloseDistance(2.5f);
    place("Deer", {0, 0, 70});
    auto* deer = find("Deer")->getComponent<CreatureDamage>();
    auto* rigAnim = rig->getComponent<Animator>();
    auto* orbit = rig->getComponent<RotateCameraAround>();
    shoot(*find("Deer"));
    ASSERT_TRUE(cam->inAction());
    const double launched = now();
    bool rodeToTheStrike = false;
    while (cam->inAction() && now() - launched < 30.0) {
        const bool wasAlive = !deer->isDead();
        frame();
        if (now() - launched > 0.8 && wasAlive && !deer->isDead()) {
            EXPECT_FALSE(rigAnim->isTriggerSet("Still"));
            EXPECT_NE(rigAnim->currentState(), "Still");
        }
        if (wasAlive && deer->isDead()) {
            rodeToTheStrike = true;
            EXPECT_TRUE(orbit->usePos);
            EXPECT_LT(glm::distance(orbit->lookPos, firstPoint), 1e-4f);
        }
    }
    EXPECT_TRUE(rodeToTheStrike);
    expectRestored();
}

// The next scene (the menus after a quit from the pause panel) does not sound slowed.
TEST_F(BulletCamRange, AScenesClosingMidRideLeavesTheWorldsSoundsAsTheyWere) {
    shoot(*find("Deer"));
    ASSERT_TRUE(cam->inAction());
    frame();
    ASSERT_LT(audioOutput(*rt).worldPitch(), 1.0f);
    ASSERT_TRUE(rt->loadSceneNow("Hunt"));
    EXPECT_FLOAT_EQ(audioOutput(*rt).worldPitch(), 1.0f);
}

TEST_F(BulletCamRange, RigStepsTheTimeScaleAsItsAnimationEventsCallIt) {
    // Animation events reach the rig's components by operation name, as sendMessage does.
    const Registry& registry = rt->registry();
    auto* faster = rig->getComponent<CamGoFaster>();
    ASSERT_TRUE(registry.sendMessage(*rig, "EndTime"));
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(registry.sendMessage(*rig, "setTime"));
        seen.push_back(rt->time().timeScale());
    }
    EXPECT_EQ(seen, (std::vector<float>{0.1f, 0.05f, 0.02f, 0.075f, 1.25f, 1.25f}));
    ASSERT_TRUE(registry.sendMessage(*rig, "GoFasterNow"));
    EXPECT_FLOAT_EQ(rt->time().timeScale(), 1.2f);
    registry.sendMessage(*rig, "setTime");
    EXPECT_FLOAT_EQ(rt->time().timeScale(), 1.2f);
    // EndTime starts the table over.
    registry.sendMessage(*rig, "EndTime");
    EXPECT_EQ(faster->c_time, -1);
    registry.sendMessage(*rig, "setTime");
    EXPECT_FLOAT_EQ(rt->time().timeScale(), 0.1f);
    registry.sendMessage(*rig, "GoFasterNow");
    EXPECT_FLOAT_EQ(rt->time().timeScale(), 1.2f);
}

enum class Silence { GoalRemoved, ProjectileRemoved, MindSwitchedOff };

struct SilenceCase {
    const char* name;
    Silence silence;
};

void PrintTo(const SilenceCase& c, std::ostream* os) {
    *os << c.name;
}

class NoReport : public BulletCamRange, public ::testing::WithParamInterface<SilenceCase> {};

TEST_P(NoReport, TheSequenceStillEndsAndTheGameIsPutBack) {
    const SilenceCase& c = GetParam();
    // The deer's head at 25: a short flight.
    place("Deer", {0, -1.5f, 25});
    auto* deer = find("Deer")->getComponent<CreatureDamage>();
    shoot(*find("Deer"), find("Deer/Head"));
    ASSERT_TRUE(cam->inAction());
    const double launched = now();
    SceneObject* bullet = cam->Bullet.get();
    Projectile* projectile = cam->BulletRef.get();
    frame();
    switch (c.silence) {
        case Silence::GoalRemoved:
            rt->scene().destroy(find("Deer"));
            break;
        case Silence::ProjectileRemoved:
            ObjectPool::giveBack(*bullet);
            break;
        case Silence::MindSwitchedOff:
            deer->creatureAI()->setEnabled(false);
            break;
    }
    double struckAt = -1.0;
    while (cam->inAction() && now() - launched < 10.0) {
        frame();
        if (struckAt < 0.0 && projectile->struck()) struckAt = now();
    }
    const double restoredAt = now();
    if (c.silence == Silence::MindSwitchedOff) {
        // The kit strikes a creature whose mind is off without a word: the game is put back at once.
        ASSERT_GT(struckAt, 0.0);
        EXPECT_LE(restoredAt - struckAt, 2.5 * kFrame);
    } else {
        // Nothing left to fly to, or nothing flying: three real seconds after the launch.
        EXPECT_GE(restoredAt - launched, FollowBulletCam::kNoReportTimeout);
        EXPECT_LE(restoredAt - launched, FollowBulletCam::kNoReportTimeout + 0.1);
    }
    expectRestored();
    EXPECT_FALSE(cam->goBullet);
    if (c.silence == Silence::ProjectileRemoved) {
        // The deer that was held for the shot walks on.
        frame();
        EXPECT_NE(deer->creatureAI()->mode(), CreatureAI::Mode::Stopped);
        EXPECT_FALSE(deer->isDead());
    }
    EXPECT_TRUE(player->weaponSet->switchTo(2));
}

INSTANTIATE_TEST_SUITE_P(Cases, NoReport,
                         ::testing::Values(SilenceCase{"goal_removed", Silence::GoalRemoved},
                                           SilenceCase{"projectile_removed", Silence::ProjectileRemoved},
                                           SilenceCase{"silent_strike", Silence::MindSwitchedOff}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(BulletCamRange, ALongFlightIsNotCutShortByTheWatch) {
    // 150 units: far longer than the watch's three seconds at the launch's slow motion.
    place("Deer", {0, 0, 150});
    auto* deer = find("Deer")->getComponent<CreatureDamage>();
    shoot(*find("Deer"));
    ASSERT_TRUE(cam->inAction());
    const double launched = now();
    double struckAt = -1.0;
    while (cam->inAction() && now() - launched < 60.0) {
        frame();
        if (struckAt < 0.0 && deer->isDead()) struckAt = now() - launched;
    }
    EXPECT_GT(struckAt, FollowBulletCam::kNoReportTimeout);
    expectRestored();
}

}  // namespace
}  // namespace ws
