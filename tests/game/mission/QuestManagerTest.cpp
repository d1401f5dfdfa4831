// The mission controller on its fixture scenes, for what scenario scripts cannot see: the clock's
// text, where the player stands and rides, a death or revive after
// the mission has ended, and the enemy health read-out following the aim.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/PrefStore.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Ui.h"
#include "game/GameTestSupport.h"
#include "gameplay/creatures/HealthBar1.h"
#include "kit/PlayerController.h"
#include "mission/QuestManager.h"
#include "platform/AimHighlight.h"
#include "state/Wallet.h"

namespace ws {
namespace {

TEST(ClockText, MinutesAndSecondsWithTheirLeadingZeros) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{90, "01:30"},     {9.5f, "00:09"}, {600, "010:00"}, {65, "01:05"},
                 {59.99f, "00:59"}, {1.5f, "00:01"}, {0, "00:00"},    {119.9f, "01:59"}};
    for (const Case& c : cases)
        EXPECT_EQ(clockText(c.seconds), c.text) << c.seconds;
}

class MissionScene : public ::testing::Test {
protected:
    void SetUp() override {
        rt = test::makeFixtureRuntime("mission");
        rt->prefs().setInt("Tutorial", 1);
    }
    void open(const char* scene, int mode, int mission) {
        rt->prefs().setInt("LevelType", mode);
        rt->prefs().setInt("CurrentLevel", mission);
        ASSERT_TRUE(rt->loadSceneNow(scene));
        qm = rt->scene().find("Game")->getComponent<QuestManager>();
        ASSERT_NE(qm, nullptr);
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt->step(1.0 / 60);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    SceneObject& object(const char* path) { return *rt->scene().find(path); }
    Transform& player() { return qm->Player->transform(); }  // by reference: a ride re-parents it

    std::unique_ptr<Runtime> rt;
    QuestManager* qm = nullptr;
};

TEST_F(MissionScene, ThePlayerStartsAtTheLevelsPoseAndRidesTheVehicle) {
    open("Jungle", 0, 0);
    EXPECT_NEAR(glm::distance(player().position(), glm::vec3(10, 0, 20)), 0.0f, 1e-4f);
    EXPECT_NEAR(player().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(player().parent(), nullptr);

    open("Jungle", 0, 3);  // a ride: the player is carried by the level's first child
    Transform& jeep = object("L3/Vehicle").transform();
    EXPECT_EQ(player().parent(), &jeep);
    qm->StartGame();
    seconds(1);
    EXPECT_GT(jeep.position().z, 1.0f);
    EXPECT_NEAR(player().position().z, jeep.position().z, 1e-3f);  // carried along

    // The win takes the player off the vehicle, to the first campaign start.
    qm->enemyDead = 1;
    qm->CheckQuestProgress();
    seconds(2.1);
    EXPECT_TRUE(qm->SuccessPanel->activeSelf());
    EXPECT_EQ(player().parent(), nullptr);
    EXPECT_NEAR(glm::distance(player().position(), glm::vec3(10, 0, 20)), 0.0f, 1e-4f);
}

TEST_F(MissionScene, ADeathOrReviveAfterTheEndChangesNothing) {
    open("Arctic", 1, 0);
    qm->StartGame();
    qm->enemyDead = 1;
    qm->CheckQuestProgress();  // the success sequence has begun
    auto* fps = object("Player/FPS").getComponent<PlayerController>();
    fps->takeDamage(1000);  // the kit starts the death sequence
    frames(1);
    EXPECT_FLOAT_EQ(rt->time().timeScale(), 1.0f);
    EXPECT_FALSE(fps->bulletInAction);
    seconds(2.1);
    EXPECT_TRUE(qm->SuccessPanel->activeSelf());
    EXPECT_FALSE(qm->FailurePanel->activeSelf());

    open("Arctic", 1, 0);
    qm->StartGame();
    walletOf(*rt).setBalance(5000);
    auto* hurt = object("Player/FPS").getComponent<PlayerController>();
    hurt->takeDamage(40);
    qm->QuestFail(false);
    qm->RevivePlayer(true);  // the failure panel offers no revive: no coins taken, no healing
    EXPECT_EQ(walletOf(*rt).balance(), 5250);
    EXPECT_FLOAT_EQ(hurt->hitPoints, 60.0f);
}

TEST_F(MissionScene, TheEnemyHealthReadOutFollowsTheAim) {
    open("Jungle", 0, 4);
    qm->StartGame();
    // Two creatures, each with a floating bar (name in its first child) and an aim highlight.
    auto creature = [&](const char* name, float health) {
        SceneObject* c = rt->scene().createObject(name);
        SceneObject* bar = rt->scene().createObject("Bar", c);
        SceneObject* label = rt->scene().createObject("Name", bar);
        label->addComponent<Text>()->setText(name);
        SceneObject* fill = rt->scene().createObject("Fill", bar);
        auto* slider = fill->addComponent<Image>();
        slider->setFillAmount(health);
        auto* hb = c->addComponent<HealthBar1>();
        hb->Health_GO = bar;
        hb->_healthSlider = slider;
        SceneObject* body = rt->scene().createObject("Body", c);
        return body->addComponent<AimHighlight>();
    };
    AimHighlight* deer = creature("Deer", 0.75f);
    AimHighlight* bear = creature("Bear", 0.5f);
    frames(1);  // the highlights start and take their operations

    AimTracker tracker;
    tracker.aimAt(&deer->gameObject());
    EXPECT_TRUE(qm->EnemyHP_Obj->activeSelf());
    EXPECT_EQ(qm->EnemyHP_Name->text, "Deer");
    EXPECT_FLOAT_EQ(qm->EnemyHP_Bar->fillAmount(), 0.75f);

    tracker.aimAt(&bear->gameObject());  // off for the deer, on for the bear
    EXPECT_TRUE(qm->EnemyHP_Obj->activeSelf());
    EXPECT_EQ(qm->EnemyHP_Name->text, "Bear");
    EXPECT_FLOAT_EQ(qm->EnemyHP_Bar->fillAmount(), 0.5f);

    tracker.aimAt(nullptr);
    EXPECT_FALSE(qm->EnemyHP_Obj->activeSelf());
    EXPECT_EQ(qm->EnemyHP_Name->text, "");
    EXPECT_FLOAT_EQ(qm->EnemyHP_Bar->fillAmount(), 0.0f);

    // The death binding empties the creature's own bar.
    bear->ondeath();
    EXPECT_FLOAT_EQ(rt->scene().find("Bear/Bar/Fill")->getComponent<Image>()->fillAmount(), 0.0f);
}

}  // namespace
}  // namespace ws
