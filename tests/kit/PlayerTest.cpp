// The player's controls: walking through the character controller, jumping, looking, firing with
// the left button, and the controls resting while paused or during a cinematic.
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "engine/Audio.h"
#include "kit/LookSettings.h"

namespace ws {
namespace {

class Player : public test::KitScene {
protected:
    // A floor under the player and a character controller on the player's body.
    void standOnFloor() {
        SceneObject* floor = scene().createObject("Floor");
        floor->transform().setPosition(glm::vec3(0, -2.5f, 0));
        auto* box = floor->addComponent<BoxCollider>();
        box->size = glm::vec3(200, 1, 200);
        box->refresh();
        player->transform().setPosition(glm::vec3(0, -2.0f, 0));
        player->gameObject().addComponent<CharacterController>();
        rt.runFrames(30, 1.0 / 60);
    }
    void seconds(double s) { rt.runFrames(static_cast<int>(s * 60.0 + 0.5), 1.0 / 60); }
};

TEST_F(Player, WalksWhereItFacesAtItsSpeed) {
    makePlayer();
    player->walkSpeed = 3.0f;
    rt.input().press("W");
    seconds(1);
    EXPECT_NEAR(player->transform().position().z, 3.0f, 0.06f);
    rt.input().release("W");
    player->transform().setEulerAngles(glm::vec3(0, 90, 0));
    rt.input().press("A");  // facing +X, a step left goes along +Z
    seconds(1);
    EXPECT_NEAR(player->transform().position().z, 6.0f, 0.1f);
    EXPECT_NEAR(player->transform().position().x, 0.0f, 0.1f);
}

TEST_F(Player, WalksOnTheFloorThroughItsControllerAndJumpsFromIt) {
    makePlayer();
    standOnFloor();
    const float ground = player->transform().position().y;
    EXPECT_NEAR(ground, -2.0f, 0.1f);
    rt.input().press("W");
    seconds(1);
    EXPECT_NEAR(player->transform().position().z, player->walkSpeed, 0.2f);
    EXPECT_NEAR(player->transform().position().y, ground, 0.05f);
    rt.input().release("W");
    rt.input().press("Space");
    seconds(0.25);
    EXPECT_GT(player->transform().position().y, ground + 0.4f);
    seconds(1.5);
    EXPECT_NEAR(player->transform().position().y, ground, 0.05f);
}

TEST_F(Player, FootstepsSoundEachStrideOnTheGroundOnly) {
    makePlayer();
    standOnFloor();
    auto step = std::make_shared<AudioClip>();
    step->setName("Step");
    player->footstepSound = step;
    player->strideLength = 1.8f;
    player->gameObject().addComponent<AudioSource>()->playOnAwake = false;
    auto steps = [&] {
        int n = 0;
        for (const SoundPlay& p : recordedAudio(rt).played())
            n += p.clip == "Step" && p.oneShot;
        return n;
    };
    seconds(1);
    EXPECT_EQ(steps(), 0) << "standing still";
    rt.input().press("W");
    seconds(2);  // 8 metres at 4 a second
    rt.input().release("W");
    EXPECT_EQ(steps(), 4);
    recordedAudio(rt).clearPlayed();
    rt.input().press("Space");  // a jump on the spot lands without a stride
    seconds(0.1);
    rt.input().release("Space");
    seconds(1.5);
    EXPECT_EQ(steps(), 0);
}

TEST_F(Player, LooksWithThePointerAndTheWeaponsTiltWithTheCamera) {
    makePlayer();
    rt.input().setAxis("Mouse X", 45.0f);
    rt.input().setAxis("Mouse Y", -10.0f);  // pointer down: look down 20 degrees
    frame();
    EXPECT_NEAR(player->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(camera->transform().localEulerAngles().x, 20.0f, 1e-3f);
    EXPECT_NEAR(set->transform().localEulerAngles().x, 20.0f, 1e-3f);
    rt.input().setAxis("Mouse X", 0.0f);
    rt.input().setAxis("Mouse Y", -200.0f);
    frame();
    EXPECT_NEAR(camera->transform().localEulerAngles().x, player->maxPitch, 1e-3f);
}

// The view turns by the player's sensitivity, and through the scope by the zoom as well: at a
// quarter of the field of view the same hand movement turns a quarter as far.
TEST_F(Player, LookSpeedFollowsTheSensitivityAndTheScopesZoom) {
    struct Case {
        const char* name;
        float sensitivity;
        bool invertY;
        float fieldOfView;  // the player's setting; 0 keeps the camera's 60
        bool scoped;        // the sniper's scope at 15 degrees
        float yaw, pitchUp;
    };
    const Case cases[] = {
        {"as the scene sets it", 1.0f, false, 0.0f, false, 20.0f, 10.0f},
        {"twice as sensitive", 2.0f, false, 0.0f, false, 40.0f, 20.0f},
        {"inverted", 1.0f, true, 0.0f, false, 20.0f, -10.0f},
        {"through the scope", 1.0f, false, 0.0f, true, 5.0f, 2.5f},
        {"sensitive, through the scope", 2.0f, false, 0.0f, true, 10.0f, 5.0f},
        {"a wide view, through the scope", 1.0f, false, 90.0f, true, 20.0f * 15.0f / 90.0f,
         10.0f * 15.0f / 90.0f},
    };
    makePlayer();
    camera->fieldOfView = 60.0f;
    weapon(sniper)->minZoomFov = 15.0f;
    LookSettings& look = rt.provide(std::make_shared<LookSettings>());
    set->switchTo(3);
    for (const Case& c : cases) {
        look = {c.sensitivity, c.invertY, c.fieldOfView};
        player->setAiming(c.scoped);
        frame();
        EXPECT_FLOAT_EQ(camera->fieldOfView, c.scoped ? 15.0f : (c.fieldOfView > 0 ? c.fieldOfView : 60.0f))
            << c.name;
        player->transform().setEulerAngles(glm::vec3(0.0f));
        const float pitchBefore = camera->transform().localEulerAngles().x;
        rt.input().setAxis("Mouse X", 10.0f);
        rt.input().setAxis("Mouse Y", 5.0f);  // pointer up
        frame();
        EXPECT_NEAR(player->transform().eulerAngles().y, c.yaw, 1e-3f) << c.name;
        float up = pitchBefore - camera->transform().localEulerAngles().x;
        if (up > 180.0f) up -= 360.0f;
        if (up < -180.0f) up += 360.0f;
        EXPECT_NEAR(up, c.pitchUp, 1e-3f) << c.name;
    }
}

TEST_F(Player, HoldingTheLeftButtonFiresAtTheRateOfFire) {
    makePlayer();
    Weapon* w = weapon(rifle);
    w->fireInterval = 0.5f;
    w->magazineSize = w->roundsLeft = 10;
    rt.input().pressPointer(0);
    rt.runFrames(70, 1.0 / 60);  // shots at 0, 0.5 and 1.0 s
    EXPECT_EQ(w->roundsLeft, 7);
}

TEST_F(Player, ControlsRestWhilePausedAndDuringACinematic) {
    makePlayer();
    Weapon* w = weapon(rifle);
    rt.input().pressPointer(0);
    rt.input().press("W");
    rt.time().setTimeScale(0.0f);
    seconds(1);
    player->bulletInAction = true;
    rt.time().setTimeScale(0.07f);
    seconds(1);
    EXPECT_EQ(w->roundsLeft, 5);
    EXPECT_EQ(player->transform().position(), glm::vec3(0.0f));
}

TEST_F(Player, ACinematicLowersTheScope) {
    makePlayer();
    set->switchTo(3);
    player->setAiming(true);
    ASSERT_TRUE(player->scopeOverlay->gameObject().activeSelf());
    player->bulletInAction = true;
    frame();
    EXPECT_FALSE(player->aiming());
    EXPECT_FALSE(player->scopeOverlay->gameObject().activeSelf());
}

// The right button let go during a pause (or taken with the window's focus) is not forgotten: the
// scope comes down once play resumes; still held, it stays up.
TEST_F(Player, AimLetGoWhilePausedLowersTheScopeOnResuming) {
    makePlayer();
    set->switchTo(3);
    rt.input().pressPointer(1);
    frame();
    ASSERT_TRUE(player->aiming());
    for (bool letGo : {false, true}) {
        rt.time().setTimeScale(0.0f);
        if (letGo) rt.input().releasePointer(1);
        frame();
        frame();
        rt.time().setTimeScale(1.0f);
        frame();
        EXPECT_EQ(player->aiming(), !letGo) << (letGo ? "let go" : "held");
        EXPECT_EQ(player->scopeOverlay->gameObject().activeSelf(), !letGo) << (letGo ? "let go" : "held");
    }
}

TEST_F(Player, AimAtTurnsTheCameraOntoThePoint) {
    makePlayer();
    const glm::vec3 point(-12, 5, -3);
    player->aimAt(point);
    const glm::vec3 look = camera->transform().forward();
    const glm::vec3 wanted = glm::normalize(point - camera->transform().position());
    EXPECT_GT(glm::dot(look, wanted), 0.99999f);
    EXPECT_NEAR(player->transform().eulerAngles().x, 0.0f, 1e-3f);  // the body stays upright
}

}  // namespace
}  // namespace ws
