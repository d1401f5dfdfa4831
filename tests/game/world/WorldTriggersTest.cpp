// Fire that spreads to burnable things, the climb trigger that arms another, and objects that
// switch themselves off after a while.
#include <glm/gtc/quaternion.hpp>

#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/Ui.h"
#include "game/world/WorldFixture.h"
#include "gameplay/world/DeactivateAfterTime.h"

namespace ws {
namespace {

class WorldTriggers : public test::WorldScene {
protected:
    std::vector<SceneObject*> fires() const {
        std::vector<SceneObject*> out;
        for (const auto& o : rt->scene().objects())
            if (o->name() == "Fire" && !o->destroyRequested()) out.push_back(o.get());
        return out;
    }
};

TEST_F(WorldTriggers, ABurnableThingCatchesFireOnceHoweverOftenItComesBack) {
    open("Burn");
    frames(1);
    SceneObject* crate = object("crate");
    carry(crate, {0.5f, 0, 0});
    ASSERT_EQ(fires().size(), 1u);
    SceneObject* fire = fires()[0];
    EXPECT_NEAR(glm::distance(fire->transform().position(), glm::vec3(0.5f, 0, 0)), 0.0f, 1e-4f);
    // The fire keeps its template's rotation (45 degrees about Y), not the crate's.
    EXPECT_NEAR(
        glm::degrees(glm::angle(glm::inverse(fire->transform().rotation()) * eulerToQuat({0, 45, 0}))), 0.0f,
        1e-2f);
    EXPECT_FALSE(crate->getComponent<BoxCollider>()->isTrigger) << "the burnt crate is solid";

    // The new fire spreads too, and stands right on the crate; going out and back in again and
    // again lights nothing more.
    for (int i = 0; i < 3; ++i) {
        carry(crate, {20, 0, 0});
        carry(crate, {0.2f, 0, 0});
    }
    carry(crate, {0, 0, 50});  // into a second, plain fire
    EXPECT_EQ(fires().size(), 1u);
}

TEST_F(WorldTriggers, OnlyThingsTaggedToBurnCatchFire) {
    open("Burn");
    frames(1);
    carry(object("stone"), {0, 0, 0});
    carry(object("stone"), {0, 0, 50});
    EXPECT_TRUE(fires().empty());
    EXPECT_TRUE(object("stone")->getComponent<BoxCollider>()->isTrigger);
}

TEST_F(WorldTriggers, AnythingEnteringTheLedgeArmsTheClimbTrigger) {
    open("Spot");
    frames(1);
    auto* climb = object("climb")->getComponent<BoxCollider>();
    EXPECT_FALSE(climb->enabled());
    carry(named("Deer"), {0, 0, 600});
    EXPECT_TRUE(climb->enabled());
}

TEST_F(WorldTriggers, SmokeGoesAfterItsTimeAndWaitsWhileTheGameIsPaused) {
    struct Case {
        float timeScale;
        double run;
        bool showing;
    } cases[] = {
        {1.0f, 4.9, true}, {1.0f, 5.1, false}, {0.0f, 30.0, true}, {0.5f, 9.9, true}, {0.5f, 10.1, false}};
    for (const Case& c : cases) {
        open("Timers");
        rt->time().setTimeScale(c.timeScale);
        seconds(c.run);
        EXPECT_EQ(object("smoke")->activeSelf(), c.showing) << "scale " << c.timeScale << " after " << c.run;
    }
}

TEST_F(WorldTriggers, ANoticeWithAButtonWaitsForItsPress) {
    open("Timers");
    seconds(10);
    EXPECT_TRUE(object("notice")->activeSelf()) << "nothing happens until the button";
    ASSERT_TRUE(object("close")->getComponent<Button>()->press());
    seconds(1.9);
    EXPECT_TRUE(object("notice")->activeSelf());
    seconds(0.2);
    EXPECT_FALSE(object("notice")->activeSelf());
}

}  // namespace
}  // namespace ws
