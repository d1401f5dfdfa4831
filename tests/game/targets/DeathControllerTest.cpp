// Kill adjudication on the mission range: which deaths count by the mission's target, what they
// pay, the innocent's and the vehicle's notices ending in one failure, and the body's removal.
#include <gtest/gtest.h>

#include "engine/PrefStore.h"
#include "engine/Ui.h"
#include "game/targets/RangeFixture.h"
#include "kit/CreatureAI.h"
#include "kit/CreatureDamage.h"
#include "mission/DeathController.h"
#include "platform/MinimapMarker.h"
#include "state/Wallet.h"

namespace ws {
namespace {

class Deaths : public test::RangeScene {
protected:
    void kill(const std::string& id) { object(id)->getComponent<CreatureDamage>()->takeDamage(1000); }
};

TEST_F(Deaths, AHuntedDeathCountsByTheMissionsTargetAndAlwaysPaysAHundred) {
    struct Case {
        const char* target;
        const char* creature;
        const char* name;  // the creature's object name, when the case renames it
        bool tutorial;     // the tutorial panel is shown
        int counted;
        int paid;
    } cases[] = {
        {"Hunt", "deer", nullptr, false, 1, 100},
        {"Hunt Animals", "wolf", nullptr, false, 1, 100},  // faction 3
        {"Deer", "deer", nullptr, false, 1, 100},          // "Deer (1)" holds the target
        {"DeerMale", "deer", "Deer", false, 1, 100},       // the target holds the name
        {"", "wolf", nullptr, false, 1, 100},
        {"Deer", "wolf", nullptr, false, 0, 100},  // the wrong species
        {"deer", "deer", nullptr, false, 0, 100},  // names are matched as written
        {"Hunt", "deer", nullptr, true, 0, 100},   // during the tutorial
        {"Hunt", "bird", nullptr, false, 0, 0},    // faction 0 is no one's business
    };
    for (const Case& c : cases) {
        SetUp();
        qm->CurrentLevel.Target = c.target;
        qm->RewardScore = 0;
        if (c.name) object(c.creature)->setName(c.name);
        if (c.tutorial) {
            rt->prefs().setInt("Tutorial", 0);
            object("tutorial")->setActive(true);
        }
        SceneObject& bar = *object(std::string(c.creature) + "Bar");
        kill(c.creature);
        std::string label = std::string(c.target) + " / " + c.creature;
        EXPECT_EQ(qm->enemyDead, c.counted) << label;
        EXPECT_EQ(qm->RewardScore, c.paid) << label;
        EXPECT_FALSE(object(c.creature)->getComponent<MinimapMarker>()->isActive) << label;
        EXPECT_EQ(bar.activeSelf(), c.paid == 0) << label;  // hidden for every hunted death
        if (c.paid) {
            EXPECT_EQ(object(c.creature)->getComponent<DeathController>()->TargetName,
                      c.tutorial ? "" : c.target)
                << label;
        }
        if (c.tutorial) {
            // The practice hunt is over: the tutorial is done and goes back to the menu.
            EXPECT_EQ(rt->prefs().getInt("Tutorial", 0), 1) << label;
            EXPECT_FALSE(shown("gameBtns")) << label;
            run(2.6);
            EXPECT_EQ(rt->scene().name(), "MainMenu") << label;
            continue;
        }
        run(6);
        EXPECT_FALSE(qm->Failed) << label;
        EXPECT_FALSE(shown("innocentKilled")) << label;
        EXPECT_EQ(qm->enemyDead, c.counted) << label;
    }
}

TEST_F(Deaths, AFactionOutsideTheGameOnlyHidesTheMarker) {
    for (int faction : {0, 4}) {
        SetUp();
        object("bird")->getComponent<CreatureAI>()->faction = faction;
        int reward = qm->RewardScore;
        kill("bird");
        EXPECT_FALSE(object("bird")->getComponent<MinimapMarker>()->isActive) << faction;
        run(8);
        EXPECT_NE(object("bird"), nullptr) << faction;  // the body stays
        EXPECT_EQ(qm->RewardScore, reward) << faction;
        EXPECT_EQ(qm->enemyDead, 0) << faction;
        EXPECT_TRUE(shown("gameBtns")) << faction;
        EXPECT_FALSE(qm->Failed) << faction;
    }
}

TEST_F(Deaths, AHuntedBodyLeavesTheSceneAfterItsDestroyTime) {
    kill("deer");  // DestroyTime 5
    run(4.9);
    EXPECT_NE(object("deer"), nullptr);
    run(0.2);
    EXPECT_EQ(object("deer"), nullptr);
}

TEST_F(Deaths, AnInnocentsNoticeRunsFromOneToFiveSecondsThenTheMissionFailsAndTheBodyGoes) {
    int coins = walletOf(*rt).balance();
    kill("cow");  // DestroyTime 3
    EXPECT_FALSE(shown("gameBtns"));
    EXPECT_FALSE(object("cow")->getComponent<MinimapMarker>()->isActive);
    expectNoticeThenFailure("innocentKilled");
    EXPECT_EQ(walletOf(*rt).balance(), coins + 250);
    EXPECT_EQ(qm->enemyDead, 0);
    run(2.8);  // the body stays 3 s after the notice
    EXPECT_NE(object("cow"), nullptr);
    run(0.2);
    EXPECT_EQ(object("cow"), nullptr);
}

TEST_F(Deaths, ADestroyedVehicleShowsItsBlastAndNoticeAfterOneSecondAndFailsFourSecondsLater) {
    kill("truck");  // DestroyTime 2
    EXPECT_FALSE(shown("gameBtns"));
    run(0.9);
    EXPECT_FALSE(shown("blast"));
    EXPECT_FALSE(shown("vehicleDestroyed"));
    run(0.2);
    EXPECT_TRUE(shown("blast"));
    EXPECT_TRUE(shown("vehicleDestroyed"));
    EXPECT_FALSE(shown("innocentKilled"));
    run(3.8);
    EXPECT_FALSE(shown("failure"));
    run(0.2);
    EXPECT_FALSE(shown("vehicleDestroyed"));
    EXPECT_TRUE(shown("failure"));
    run(1.8);
    EXPECT_NE(object("truck"), nullptr);
    run(0.2);
    EXPECT_EQ(object("truck"), nullptr);
}

TEST_F(Deaths, TwoFailuresInARowEndTheMissionOnce) {
    int coins = walletOf(*rt).balance();
    kill("cow");
    run(0.5);
    kill("truck");
    run(6);
    EXPECT_TRUE(shown("failure"));
    EXPECT_EQ(walletOf(*rt).balance(), coins + 250);

    // A failure notice after the end has nothing to announce.
    run(1);
    kill("bird");
    object("wolf")->getComponent<CreatureAI>()->faction = 1;
    kill("wolf");
    for (int i = 0; i < 6 * 60; ++i) {
        frames(1);
        ASSERT_FALSE(shown("innocentKilled")) << "frame " << i;
    }
    EXPECT_EQ(walletOf(*rt).balance(), coins + 250);
}

}  // namespace
}  // namespace ws
