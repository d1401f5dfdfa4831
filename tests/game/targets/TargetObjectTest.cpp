// Shootable targets on the mission range: the killing hit and its points, the hostage's failure
// notice, the cage that drops and counts once, the fall that always arrives, coming back, and the
// fall sound in slow motion.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/Ui.h"
#include "game/targets/RangeFixture.h"
#include "mission/TargetObject.h"
#include "state/Wallet.h"

namespace ws {
namespace {

class Targets : public test::RangeScene {
protected:
    TargetObject& target(const std::string& id) { return *object(id)->getComponent<TargetObject>(); }
    // Frames until the target's fall has ended; -1 when it has not within ten seconds.
    int framesToFall(TargetObject& t) {
        for (int i = 1; i <= 600; ++i) {
            frames(1);
            if (t.isDown) return i;
        }
        return -1;
    }
    const Text& hitText() { return *object("hitText")->getComponent<Text>(); }
};

TEST_F(Targets, TwoHitsOfAHundredBringDownAHundredAndFiftyAndPayAfterTwoAndAHalfSeconds) {
    TargetObject& board = target("board");
    qm->RewardScore = 0;
    board.ApplyDamage(100);
    EXPECT_FLOAT_EQ(board.hitPoints, 50);
    EXPECT_FALSE(board.isHit);
    EXPECT_EQ(qm->enemyDead, 0);

    board.ApplyDamage(100);
    EXPECT_TRUE(board.isHit);
    EXPECT_EQ(qm->enemyDead, 1);
    EXPECT_EQ(object("targetText")->getComponent<Text>()->text, "1 - 5");
    EXPECT_FALSE(board.anim->enabled());
    EXPECT_FALSE(object("board")->getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(object("board")->getComponent<Rigidbody>()->isKinematic);
    EXPECT_NE(shown("niceShot"), shown("perfectShot"));  // one praise panel, at once
    EXPECT_FALSE(shown("hitText"));

    run(0.6);
    EXPECT_TRUE(shown("hitText"));
    EXPECT_EQ(hitText().text, "50");
    run(1.8);  // 2.4 s after the kill
    EXPECT_EQ(qm->RewardScore, 0);
    run(0.2);
    EXPECT_EQ(qm->RewardScore, 50);
    EXPECT_FALSE(shown("hitText"));
    EXPECT_EQ(hitText().text, "");
    EXPECT_FALSE(shown("niceShot"));
    EXPECT_FALSE(shown("perfectShot"));

    // A fallen target takes further hits without counting or paying again.
    board.ApplyDamage(100);
    EXPECT_FLOAT_EQ(board.hitPoints, -150);
    run(3);
    EXPECT_EQ(qm->enemyDead, 1);
    EXPECT_EQ(qm->RewardScore, 50);
}

TEST_F(Targets, AnOrdinaryTargetDoesNotCountInTheCageMissionButTheReadOutFollows) {
    qm->currentQuest = 12;
    target("board").ApplyDamage(150);
    EXPECT_TRUE(target("board").isHit);
    EXPECT_EQ(qm->enemyDead, 0);
    EXPECT_EQ(object("targetText")->getComponent<Text>()->text, "0 - 5");
    run(2.6);
    EXPECT_EQ(qm->RewardScore, 50);  // the points are paid all the same
}

TEST_F(Targets, KillingTheHostageHidesTheOverlayShowsTheNoticeFromOneToFiveSecondsThenFails) {
    int coins = walletOf(*rt).balance();
    ASSERT_TRUE(shown("gameBtns"));
    target("hostage").ApplyDamage(100);
    EXPECT_FALSE(shown("gameBtns"));
    EXPECT_FALSE(shown("innocentKilled"));
    expectNoticeThenFailure("innocentKilled");
    EXPECT_TRUE(qm->Failed);
    EXPECT_EQ(qm->enemyDead, 0);
    EXPECT_EQ(walletOf(*rt).balance(), coins + 250);
}

TEST_F(Targets, AHostageKilledAfterTheMissionFailedShowsNoNotice) {
    qm->QuestFail(false);
    int coins = walletOf(*rt).balance();
    target("hostage").ApplyDamage(100);
    for (int i = 0; i < 6 * 60; ++i) {
        frames(1);
        ASSERT_FALSE(shown("innocentKilled")) << "frame " << i;
    }
    EXPECT_EQ(walletOf(*rt).balance(), coins);
}

TEST_F(Targets, ACageDropsAndCountsOnceWhateverHitsFollow) {
    struct Case {
        int mission;
        int counted;
    } cases[] = {{12, 1}, {0, 0}, {3, 0}};
    for (const Case& c : cases) {
        SetUp();
        qm->currentQuest = c.mission;
        TargetObject& cage = target("cage");
        auto& body = *object("cage")->getComponent<Rigidbody>();
        cage.ApplyDamage(60);
        EXPECT_TRUE(body.isKinematic) << c.mission;
        cage.ApplyDamage(60);  // down: it drops
        EXPECT_FALSE(body.isKinematic) << c.mission;
        EXPECT_TRUE(body.useGravity) << c.mission;
        EXPECT_FALSE(shown("gameBtns")) << c.mission;
        run(0.5);
        cage.ApplyDamage(100);  // hits on a dropped cage
        cage.ApplyDamage(100);
        EXPECT_FLOAT_EQ(cage.hitPoints, -220) << c.mission;
        EXPECT_EQ(qm->enemyDead, 0) << c.mission;
        run(0.6);  // 1.1 s after the drop
        EXPECT_EQ(qm->enemyDead, c.counted) << c.mission;
        // The hunt goes on (one of five), so the overlay and its clock come back with the count.
        EXPECT_TRUE(shown("gameBtns")) << c.mission;
        run(3);
        EXPECT_EQ(qm->enemyDead, c.counted) << c.mission;
        EXPECT_EQ(qm->RewardScore, 0) << c.mission;  // a cage pays no points
    }
}

TEST_F(Targets, TheLastCageLeavesTheOverlayToTheSuccess) {
    qm->currentQuest = 12;
    qm->KillsInLevel = 1;
    target("cage").ApplyDamage(200);
    run(1.1);
    EXPECT_EQ(qm->enemyDead, 1);
    EXPECT_FALSE(shown("gameBtns"));  // the goal is met: the overlay is the success sequence's
    run(3);
    EXPECT_FALSE(shown("gameBtns"));
}

TEST_F(Targets, EveryFallArrivesAtItsAngleAndKeepsItsHeading) {
    struct Case {
        float goal;
        glm::vec3 start;  // the standing target's angles
    } cases[] = {
        {270, {0, 0, 0}},                      // the default: the pole of the angle conversion
        {270, {0, 45, 0}},                     // facing elsewhere
        {90, {0, 200, 0}},                     // falling backwards, the other pole
        {300, {0, 0, 10}}, {180, {0, 30, 0}},  // an angle the conversion reads back as another
    };
    for (const Case& c : cases) {
        SetUp();
        TargetObject& board = target("board");
        board.ChangeAngleTo = c.goal;
        board.transform().setEulerAngles(c.start);
        board.ApplyDamage(150);
        int fell = framesToFall(board);
        ASSERT_GT(fell, 0) << c.goal << " from " << c.start.y;
        EXPECT_LT(fell, 4 * 60) << c.goal;
        // Fallen: tilted to the goal, heading and roll as they stood.
        glm::quat expected = eulerToQuat({c.goal, c.start.y, c.start.z});
        float dot = std::fabs(glm::dot(board.transform().rotation(), expected));
        EXPECT_NEAR(dot, 1.0f, 1e-5f) << c.goal << " from " << c.start.y;
    }
}

TEST_F(Targets, AFallenTargetComesBackAfterFiveSecondsAndItsResetTimeWithFullHitPoints) {
    TargetObject& board = target("board");  // resetTime 1
    auto& mesh = *object("board")->getComponent<MeshRenderer>();
    auto& box = *object("board")->getComponent<BoxCollider>();
    auto& body = *object("board")->getComponent<Rigidbody>();
    for (int round = 0; round < 2; ++round) {  // the second fall starts already at its angle
        board.ApplyDamage(150);
        ASSERT_GT(framesToFall(board), 0) << round;
        run(4.9);
        EXPECT_TRUE(mesh.enabled()) << round;
        run(0.2);
        EXPECT_FALSE(mesh.enabled()) << round;
        EXPECT_TRUE(board.isHit) << round;
        run(0.8);  // 5.9 s after the fall
        EXPECT_TRUE(board.isHit) << round;
        run(0.2);
        EXPECT_FALSE(board.isHit) << round;
        EXPECT_FALSE(board.isDown) << round;
        EXPECT_FLOAT_EQ(board.hitPoints, 150) << round;
        EXPECT_TRUE(mesh.enabled()) << round;
        EXPECT_TRUE(box.enabled()) << round;
        EXPECT_FALSE(body.isKinematic) << round;
        EXPECT_TRUE(board.anim->enabled()) << round;
    }
    EXPECT_EQ(qm->enemyDead, 2);
}

TEST_F(Targets, TheFallSoundInSlowMotionPitchesJustUnderTheTimeScale) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        open(0, seed);
        rt->time().setTimeScale(0.1f);
        recordedAudio(*rt).clearPlayed();
        target("board").ApplyDamage(150);
        const auto& plays = recordedAudio(*rt).played();
        ASSERT_EQ(plays.size(), 1u) << seed;
        EXPECT_EQ(plays.back().clip, "Fall");
        EXPECT_GE(plays.back().pitch, 0.095f) << seed;
        EXPECT_LE(plays.back().pitch, 0.1f) << seed;
    }
}

}  // namespace
}  // namespace ws
