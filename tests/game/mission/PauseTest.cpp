// The pause from the keyboard and from the application losing the player: Escape opens the
// mission's pause panel and closes it again, a lost focus opens it, and only while the mission is
// played. The mouse looks around only while it is played too.
#include <gtest/gtest.h>

#include <memory>

#include "app/MouseLook.h"
#include "engine/PrefStore.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/GameTestSupport.h"
#include "mission/PauseControl.h"
#include "mission/QuestManager.h"

namespace ws {
namespace {

class Pause : public ::testing::Test {
protected:
    void SetUp() override {
        rt = test::makeFixtureRuntime("mission");
        rt->prefs().setInt("Tutorial", 1);
        rt->prefs().setInt("LevelType", 0);
        rt->prefs().setInt("CurrentLevel", 0);
        ASSERT_TRUE(rt->loadSceneNow("Jungle"));
        qm = QuestManager::ins(*rt);
        ASSERT_NE(qm, nullptr);
        frame();
    }
    void frame() { rt->step(1.0 / 60); }
    void tap(Key k) {
        rt->input().press(k);
        frame();
        rt->input().release(k);
        frame();
    }
    bool paused() const { return qm->pausePanel->activeSelf(); }

    std::unique_ptr<Runtime> rt;
    QuestManager* qm = nullptr;
};

TEST_F(Pause, EscapeAndThePauseKeyOpenThePausePanelAndCloseItAgain) {
    qm->StartGame();
    frame();
    EXPECT_TRUE(mouseLooks(*rt));
    for (Key k : {Key::Escape, Key::P, Key::PadStart}) {
        tap(k);
        EXPECT_TRUE(paused()) << keyName(k);
        EXPECT_EQ(rt->time().timeScale(), 0.0f);
        EXPECT_FALSE(mouseLooks(*rt));
        tap(k);
        EXPECT_FALSE(paused()) << keyName(k);
        EXPECT_EQ(rt->time().timeScale(), 1.0f);
        EXPECT_TRUE(mouseLooks(*rt));
    }
}

TEST_F(Pause, ALostFocusPausesAndComingBackLeavesThePauseToThePlayer) {
    qm->StartGame();
    frame();
    rt->setPaused(true);
    EXPECT_TRUE(paused());
    EXPECT_EQ(rt->time().timeScale(), 0.0f);
    rt->setPaused(false);
    frame();
    EXPECT_TRUE(paused());
    // Losing the focus again while paused changes nothing.
    rt->setPaused(true);
    EXPECT_TRUE(paused());
    tap(Key::Escape);
    EXPECT_FALSE(paused());
}

TEST_F(Pause, NothingPausesBeforeTheStartOrAfterTheEnd) {
    // The instructions wait: the pointer is the player's to press them.
    EXPECT_FALSE(mouseLooks(*rt));
    tap(Key::Escape);
    rt->setPaused(true);
    EXPECT_FALSE(paused());
    EXPECT_EQ(rt->time().timeScale(), 1.0f);

    qm->StartGame();
    frame();
    qm->enemyDead = 99;
    qm->CheckQuestProgress();
    for (int i = 0; i < 180; ++i)
        frame();
    ASSERT_TRUE(qm->SuccessPanel->activeSelf());
    EXPECT_FALSE(mouseLooks(*rt));
    tap(Key::Escape);
    rt->setPaused(true);
    EXPECT_FALSE(paused());
}

TEST_F(Pause, APanelOpenOverThePauseKeepsEscapeForItself) {
    qm->StartGame();
    frame();
    tap(Key::Escape);
    ASSERT_TRUE(paused());
    SceneObject* over = rt->scene().createObject("Settings");
    qm->getComponent<PauseControl>()->panelsOver.push_back(over);
    tap(Key::Escape);
    EXPECT_TRUE(paused());
    over->setActive(false);
    tap(Key::Escape);
    EXPECT_FALSE(paused());
}

}  // namespace
}  // namespace ws
