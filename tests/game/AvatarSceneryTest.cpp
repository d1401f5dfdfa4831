// The menu scenery of the avatar fixture: the camera orbit around an object or a point, and the model
// that turns by itself or by the player's drag.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>

#include "GameTestSupport.h"
#include "engine/Input.h"
#include "gameplay/camera/RotateCameraAround.h"

namespace ws {
namespace {

constexpr double kFrame = 1.0 / 60;

class AvatarScenery : public ::testing::Test {
protected:
    void SetUp() override {
        rt = test::makeGameRuntime();
        ASSERT_TRUE(rt->loadSceneNow("AvatarFixture"));
        camera = rt->scene().byId("camera");
        model = rt->scene().byId("model");
    }

    // Degrees of the camera's position about the vertical axis through the centre, from straight behind.
    float bearing(glm::vec3 centre) const {
        glm::vec3 d = camera->transform().position() - centre;
        return glm::degrees(std::atan2(d.x, -d.z));
    }
    float facing(glm::vec3 centre) const {
        return glm::dot(camera->transform().forward(),
                        glm::normalize(centre - camera->transform().position()));
    }

    std::unique_ptr<Runtime> rt;
    SceneObject* camera = nullptr;
    SceneObject* model = nullptr;
};

TEST_F(AvatarScenery, OrbitCirclesTheObjectAtItsSpeedInGameTimeFacingIt) {
    const glm::vec3 centre = model->transform().position();
    const float distance = glm::length(camera->transform().position() - centre);
    rt->runFrames(60, kFrame);
    EXPECT_NEAR(std::fabs(bearing(centre)), 10.0f, 0.3f);
    EXPECT_NEAR(glm::length(camera->transform().position() - centre), distance, 1e-3f);
    EXPECT_NEAR(camera->transform().position().y, 2.0f, 1e-4f);
    EXPECT_GT(facing(centre), 0.9999f);

    rt->time().setTimeScale(0.0f);
    const glm::vec3 still = camera->transform().position();
    rt->runFrames(30, kFrame);
    EXPECT_LT(glm::length(camera->transform().position() - still), 1e-5f);
}

TEST_F(AvatarScenery, OrbitAroundAPointTakesThePointOverTheObject) {
    auto* orbit = camera->getComponent<RotateCameraAround>();
    orbit->usePos = true;
    orbit->lookPos = glm::vec3(0.0f, 2.0f, -4.0f);
    orbit->speed = 90.0f;
    rt->time().setTimeScale(0.5f);
    rt->runFrames(60, kFrame);  // 0.5 s of game time: 45 degrees
    EXPECT_NEAR(std::fabs(bearing(orbit->lookPos)), 45.0f, 1.0f);
    EXPECT_NEAR(glm::length(camera->transform().position() - orbit->lookPos), 6.0f, 1e-3f);
    EXPECT_GT(facing(orbit->lookPos), 0.9999f);
}

TEST_F(AvatarScenery, ModelTurnsSlowlyByItselfAndByTheDragWhileTheRightButtonIsHeld) {
    rt->runFrames(60, kFrame);  // about 50 physics steps of 0.25 degrees
    EXPECT_NEAR(model->transform().localEulerAngles().y, 12.5f, 0.3f);

    model->transform().setLocalEulerAngles(glm::vec3(0.0f));
    rt->input().pressPointer(1);
    for (int i = 0; i < 50; ++i) {
        rt->input().setAxis("Mouse X", 0.5f);
        rt->step(0.02);
    }
    EXPECT_NEAR(model->transform().localEulerAngles().y, 360.0f - 25.0f, 0.6f);
    EXPECT_NEAR(model->transform().localEulerAngles().x, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace ws
