// Two game runtimes side by side in one process: each has its own mission controller, main menu and
// hooks, and neither sees the other's, nor is left pointing at it when the other goes.
#include <gtest/gtest.h>

#include "engine/PrefStore.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/GameTestSupport.h"
#include "kit/GameLink.h"
#include "menus/mainmenu/MyMainMenu.h"
#include "mission/QuestManager.h"
#include "platform/AimHighlight.h"

namespace ws {
namespace {

std::unique_ptr<Runtime> missionRuntime(int mission) {
    auto rt = test::makeFixtureRuntime("mission");
    rt->prefs().setInt("Tutorial", 1);
    rt->prefs().setInt("LevelType", 0);
    rt->prefs().setInt("CurrentLevel", mission);
    EXPECT_TRUE(rt->loadSceneNow("Jungle"));
    rt->step(1.0 / 60);
    return rt;
}

QuestManager* sceneMission(Runtime& rt) {
    return rt.scene().find("Game")->getComponent<QuestManager>();
}

TEST(TwoGameRuntimes, EachSeesOnlyItsOwnMissionAndMenu) {
    auto first = missionRuntime(0);
    auto second = missionRuntime(4);
    auto menu = test::makeGameRuntime();
    ASSERT_TRUE(menu->loadSceneNow("MainMenu"));

    QuestManager* one = sceneMission(*first);
    QuestManager* two = sceneMission(*second);
    ASSERT_NE(one, two);
    EXPECT_EQ(QuestManager::ins(*first), one);
    EXPECT_EQ(QuestManager::ins(*second), two);
    EXPECT_EQ(MissionLink::current(*first), static_cast<MissionLink*>(one));
    EXPECT_EQ(MissionLink::current(*second), static_cast<MissionLink*>(two));
    EXPECT_EQ(first->prefs().getInt("CurrentLevel"), 0);
    EXPECT_EQ(second->prefs().getInt("CurrentLevel"), 4);

    // The menu's runtime has a main menu and no mission; the missions have no main menu.
    EXPECT_EQ(QuestManager::ins(*menu), nullptr);
    EXPECT_EQ(MissionLink::current(*menu), nullptr);
    EXPECT_NE(MyMainMenu::instance(*menu), nullptr);
    EXPECT_EQ(MyMainMenu::instance(*first), nullptr);

    // The first going away leaves the second's mission in place and playable.
    first.reset();
    EXPECT_EQ(QuestManager::ins(*second), two);
    EXPECT_EQ(MissionLink::current(*second), static_cast<MissionLink*>(two));
    second->runFrames(10, 1.0 / 60);
    EXPECT_EQ(QuestManager::ins(*second), two);
}

TEST(TwoGameRuntimes, TheHealthReadOutHookIsTheGameRuntimesOnly) {
    auto game = missionRuntime(0);
    Runtime bare{RuntimeOptions{.types = makeGameTypes()}};  // the game's types, none of its hooks
    auto* inGame = game->scene().createObject("Deer")->addComponent<AimHighlight>();
    auto* alone = bare.scene().createObject("Deer")->addComponent<AimHighlight>();
    game->step(1.0 / 60);
    bare.step(1.0 / 60);
    EXPECT_TRUE(inGame->onShowHealth);
    EXPECT_FALSE(alone->onShowHealth);
}

}  // namespace
}  // namespace ws
