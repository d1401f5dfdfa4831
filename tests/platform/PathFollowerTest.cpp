// The waypoint path follower: it reaches its points at its speed in game time, stops or loops at the
// end, and reads its set-up from content.
#include <gtest/gtest.h>

#include "PlatformTypesSupport.h"
#include "engine/Runtime.h"
#include "platform/PathFollower.h"
#include "support/TempDir.h"

namespace ws {
namespace {

// Steps a runtime in fixed frames and compares where a vehicle stands with the distance its speed
// should have covered. The fixture's path runs from the origin to (10, 0, 0) and on to (10, 0, 10)
// at 5 units a second, so each leg takes two seconds. Nothing moves before startMoving() unless
// the content asks for it, and the last test builds its follower from scene files instead.
constexpr double kFrame = 1.0 / 50;  // whole frames per second keep the sums exact enough

void expectAt(const SceneObject& o, glm::vec3 p) {
    glm::vec3 at = o.transform().position();
    EXPECT_NEAR(at.x, p.x, 1e-3);
    EXPECT_NEAR(at.y, p.y, 1e-3);
    EXPECT_NEAR(at.z, p.z, 1e-3);
}

class Path : public ::testing::Test {
protected:
    void SetUp() override {
        vehicle = rt.scene().createObject("Vehicle");
        follower = vehicle->addComponent<PathFollower>();
        follower->speed = 5.0f;
        for (glm::vec3 p : {glm::vec3(10, 0, 0), glm::vec3(10, 0, 10)}) {
            SceneObject* point = rt.scene().createObject("Point");
            point->transform().setPosition(p);
            follower->waypoints.emplace_back(point);
        }
    }
    // The half rounds to the nearest frame, since the cast alone would drop a whole frame if the
    // division came out just under a whole number.
    void run(double seconds) { rt.runFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

    Runtime rt;
    SceneObject* vehicle = nullptr;
    PathFollower* follower = nullptr;
};

TEST_F(Path, WaitsUntilStartedThenReachesEachPointInTurn) {
    run(1.0);
    expectAt(*vehicle, {0, 0, 0});
    follower->startMoving();
    run(1.0);
    expectAt(*vehicle, {5, 0, 0});
    // The corner is passed within a frame without losing distance.
    run(2.0);
    // Three seconds make 15 units: 10 to the corner and 5 beyond it. A stop at the corner until
    // the next frame would leave the vehicle short.
    expectAt(*vehicle, {10, 0, 5});
    EXPECT_NEAR(glm::dot(vehicle->transform().forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-4);
    run(10.0);
    expectAt(*vehicle, {10, 0, 10});
    EXPECT_FALSE(follower->moving());
    // One second of path was left, so the other nine must neither overshoot the last point nor
    // start again.
    EXPECT_TRUE(follower->finished());
}

TEST_F(Path, GameTimeDrivesIt) {
    follower->startMoving();
    rt.time().setTimeScale(0.0f);
    run(1.0);
    expectAt(*vehicle, {0, 0, 0});
    rt.time().setTimeScale(0.5f);
    run(1.0);
    // Fifty frames of 0.02 seconds at half time and speed 5 give 2.5 units; the second at scale 0
    // added nothing.
    expectAt(*vehicle, {2.5f, 0, 0});
}

TEST_F(Path, ALoopedPathHeadsForTheFirstPointAgain) {
    follower->loop = true;
    follower->startMoving();
    run(7.0);  // both legs, the way back to the first point, then 5 units of the second leg again
    expectAt(*vehicle, {10, 0, 5});
    // Seven seconds are 35 units: 10 + 10 + 10 + 5. Indices start at 0, so 1 is the second point.
    EXPECT_EQ(follower->targetIndex(), 1);
    EXPECT_TRUE(follower->moving());
}

TEST_F(Path, AWaypointThatIsGoneIsPassedOver) {
    rt.scene().destroy(follower->waypoints[0].get());
    // This frame runs before the start, so it adds nothing to the distance.
    rt.step(kFrame);
    follower->startMoving();
    run(1.0);
    // With the corner gone the way leads straight to (10, 0, 10), and 5 units along it are about
    // 3.54 on each axis.
    const float diagonal = 5.0f / std::sqrt(2.0f);
    expectAt(*vehicle, {diagonal, 0, diagonal});
}

TEST_F(Path, AllPointsInOnePlaceDoNotHangALoopedPath) {
    for (auto& point : follower->waypoints)
        point->transform().setPosition({1, 0, 0});
    follower->loop = true;
    follower->startMoving();
    // The points are reached after 0.2 seconds. From then on each leg has no length, so passing
    // points uses up none of a frame's travel and cannot be what ends the frame.
    run(1.0);
    expectAt(*vehicle, {1, 0, 0});
}

TEST(PathFollowerContent, ReadsItsSetUpFromAScene) {
    test::TempDir dir;
    dir.write("build.json", R"({"scenes": ["Ride"]})");
    dir.write("assets.json", "{}");
    dir.write("scenes/Ride.json", R"({"objects": [
        {"name": "A", "id": "a", "position": [0, 0, 4]},
        {"name": "Car", "components": [{"type": "PathFollower", "waypoints": ["#a"], "speed": 2,
                                        "loop": false, "faceTravel": false, "moveOnStart": true}]}]})");
    Runtime rt(RuntimeOptions{dir.path(), {}, 1, test::platformTypes()});
    ASSERT_TRUE(rt.loadSceneNow("Ride"));
    SceneObject* car = rt.scene().find("Car");
    ASSERT_NE(car, nullptr);
    // One second at speed 2 covers half of the 4 units to the point; moveOnStart takes the place
    // of startMoving().
    rt.runFrames(50, kFrame);
    expectAt(*car, {0, 0, 2});
    EXPECT_EQ(car->transform().rotation(), glm::quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace ws
