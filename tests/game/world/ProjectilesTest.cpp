// The game's bullet on its practice range and the arrow's start.
#include "engine/Physics.h"
#include "game/world/WorldFixture.h"
#include "gameplay/world/Projectiles.h"

namespace ws {
namespace {

class Projectiles : public test::WorldScene {};

TEST_F(Projectiles, TheBulletFliesATenthAFramePastAPostIntoTheCube) {
    open("Range");
    Ref<SceneObject> bullet = object("bullet");
    Ref<SceneObject> cube = object("cube");
    Ref<SceneObject> post = object("post");
    frames(1);  // starts, and takes its first step
    // A tenth of a unit each frame, whatever the frame's length.
    for (int i = 0; i < 5; ++i)
        rt->step(i % 2 ? 1.0 / 30 : 1.0 / 120);
    EXPECT_NEAR(bullet->transform().position().z, 0.6f, 1e-4f);
    frames(12);  // through the post at 1.5
    ASSERT_TRUE(bullet);
    EXPECT_TRUE(post) << "only an object named \"Cube\" is taken out";
    frames(20);  // into the cube at 3
    EXPECT_FALSE(bullet);
    EXPECT_FALSE(cube);
    EXPECT_TRUE(post);
}

TEST_F(Projectiles, ABulletThatHitsNothingGoesAfterTenSeconds) {
    open("Range");
    Ref<SceneObject> stray = object("stray");
    seconds(9.9);
    ASSERT_TRUE(stray);
    EXPECT_GT(stray->transform().position().x, 50.0f) << "it flies along its own forward axis (+x here)";
    seconds(0.2);
    EXPECT_FALSE(stray);
}

TEST_F(Projectiles, TheArrowStartsItsCountAtZeroAndFindsNoMissionWhereThereIsNone) {
    open("Range");
    frames(1);
    auto* arrow = object("quiver")->getComponent<Arrow>();
    EXPECT_EQ(arrow->counter, 0);
    EXPECT_FALSE(arrow->Quests);
    EXPECT_TRUE(arrow->temp);
}

}  // namespace
}  // namespace ws
