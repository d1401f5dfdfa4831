// The mission range for target and kill tests: tests/fixtures/targets, its mission started, time
// stepped by hand at 60 frames a second.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/PrefStore.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/GameTestSupport.h"
#include "mission/QuestManager.h"
#include "platform/Platform.h"

namespace ws::test {

class RangeScene : public ::testing::Test {
protected:
    void SetUp() override { open(); }

    // Loads the range for the mission of the campaign with this index and confirms its
    // instructions, so the in-play overlay shows and the target read-out counts.
    void open(int mission = 0, std::uint32_t seed = 1) {
        rt = test::makeFixtureRuntime("targets", seed);
        rt->prefs().setInt("Tutorial", 1);
        rt->prefs().setInt("CurrentLevel", mission);
        ASSERT_TRUE(rt->loadSceneNow("Range"));
        qm = object("game")->getComponent<QuestManager>();
        ASSERT_NE(qm, nullptr);
        frames(1);
        qm->StartGame();
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt->step(1.0 / 60);
    }
    void run(double seconds) { frames(static_cast<int>(std::lround(seconds * 60))); }
    SceneObject* object(const std::string& id) { return rt->scene().byId(id); }
    bool shown(const std::string& id) { return object(id)->activeInHierarchy(); }

    // A death that fails the mission, from the moment of the death: the notice shows from 1 s to
    // 5 s, then it goes and the failure panel shows.
    void expectNoticeThenFailure(const std::string& notice) {
        run(0.9);
        EXPECT_FALSE(shown(notice));
        run(0.2);
        EXPECT_TRUE(shown(notice));
        EXPECT_FALSE(shown("gameBtns"));
        run(3.8);  // 4.9 s
        EXPECT_TRUE(shown(notice));
        EXPECT_FALSE(shown("failure"));
        run(0.2);
        EXPECT_FALSE(shown(notice));
        EXPECT_TRUE(shown("failure"));
    }

    std::unique_ptr<Runtime> rt;
    QuestManager* qm = nullptr;
};

}  // namespace ws::test
