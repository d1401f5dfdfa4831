// The scope's zoom slider, night vision's gauge and button, gun readiness by level and the shake, on
// the scope range fixture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Content.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/Ui.h"
#include "game/GameTestSupport.h"
#include "gameplay/scope/NightVissionController.h"
#include "gameplay/scope/ReadyGun.h"
#include "gameplay/scope/ShakeObject.h"
#include "gameplay/scope/SniperZoomController.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"
#include "kit/WeaponSet.h"
#include "platform/CameraImageFilter.h"
#include "platform/Platform.h"

namespace ws {
namespace {

// Drives a small fixture scene by hand and compares component state after each action, with no
// real clock or screen involved. The fixture class loads the scene and looks up objects and
// components by id; the tests press buttons, slide sliders, turn the wheel or call the components,
// then step the runtime to let the frame work happen. Most checks read state on both sides of a
// link, such as a slider and the rifle it drives. Table tests that need untouched values call
// SetUp again for each case, and must do so before they fetch a reference.
constexpr double kFrame = 1.0 / 60;

class ScopeRange : public ::testing::Test {
protected:
    // Also called from inside the table loops, where it replaces the runtime and so gives each
    // case a freshly loaded scene. The one step after loading means every test begins from a scene
    // that has already run a frame.
    void SetUp() override {
        rt = test::makeFixtureRuntime("scope", 7);
        ASSERT_TRUE(rt->loadSceneNow("ScopeRange"));
        rt->step(kFrame);
    }

    // Throws on an unknown id instead of returning null, because gtest's ASSERT macros work only
    // in functions returning void. The exception fails the test with the id in its message, and
    // callers can chain on the reference without a check.
    SceneObject& object(const std::string& id) {
        SceneObject* o = rt->scene().byId(id);
        if (!o) throw std::runtime_error("the fixture has no #" + id);
        return *o;
    }
    // Returns a reference into the current scene, so it must not be kept across a SetUp call. A
    // missing component throws, as a missing object does.
    template <class T>
    T& on(const std::string& id) {
        T* c = object(id).getComponent<T>();
        if (!c) throw std::runtime_error("#" + id + " lacks the component");
        return *c;
    }
    // Finds the asset itself by name, so a test sees the shader or texture that the game code has
    // put on it. The texture and sprite lookups below serve identity checks: the gun must show
    // that very asset, not one that looks alike.
    std::shared_ptr<Material> material(const std::string& name) {
        return rt->content().assets().find<Material>(name);
    }
    std::shared_ptr<Texture> texture(const std::string& name) {
        return rt->content().assets().find<Texture>(name);
    }
    std::shared_ptr<Sprite> sprite(const std::string& name) {
        return rt->content().assets().find<Sprite>(name);
    }

    // Owns the scene and everything the lookups return. Assigning a new runtime destroys the old
    // one, along with all references taken from it.
    std::unique_ptr<Runtime> rt;
};

// ---- Night vision ----------------------------------------------------------------------------

struct NightVisionPhase {
    // What the player can notice of night vision at one moment. The filtered flag is true only
    // when both cameras have their filter on, so a single filtered camera does not match the lit
    // phase.
    bool interactable, active, recharging, filtered;
    std::string deerShader;
    // Compares all five fields, so a loop waiting on a phase stops at the first frame in which any
    // one of them changes.
    bool operator==(const NightVisionPhase&) const = default;
};

// gtest finds this printer by argument lookup and uses it to spell out both phases when a
// comparison fails.
std::ostream& operator<<(std::ostream& os, const NightVisionPhase& p) {
    return os << "{interactable " << p.interactable << ", on " << p.active << ", recharging " << p.recharging
              << ", filtered " << p.filtered << ", deer " << p.deerShader << "}";
}

// Holding the glow shader ready must not apply it: the controller has it from the start while both
// animal materials still use their normal one.
TEST_F(ScopeRange, NightVisionStartsWithTheAnimalsInTheirNormalShader) {
    EXPECT_EQ(NightVissionController::NVC(*rt), &on<NightVissionController>("nv"));
    EXPECT_EQ(material("Deer")->shader().name, "Mobile/Bumped Diffuse");
    EXPECT_EQ(material("Boar")->shader().name, "Mobile/Bumped Diffuse");
    ASSERT_NE(on<NightVissionController>("nv").shaderNew, nullptr);
    EXPECT_EQ(on<NightVissionController>("nv").shaderNew->name, "Unlit/Transparent Colored");
}

// Ready, On for the drain time, Recharging for the refill time, Ready again: the button stays shut
// from the press until the gauge is full, and the animals lose their glow the frame the gauge empties.
TEST_F(ScopeRange, NightVisionRunsOnItsGaugeAndRechargesBeforeTheButtonWorksAgain) {
    struct Case {
        float drain, refill;
    } cases[] = {{5.0f, 10.0f}, {2.0f, 1.0f}};
    for (const Case& c : cases) {
        SetUp();
        auto& nv = on<NightVissionController>("nv");
        // The first case keeps the scene's own times, so it also checks that those are 5 s and 10
        // s. Only the second case overrides them.
        if (c.drain != 5.0f) {
            nv.NV_Time = c.drain;
            nv.NV_ResetTime = c.refill;
        }
        auto& button = on<Button>("nvbutton");
        auto& gauge = on<Image>("gauge");
        // Reads everything anew at each call, so the same lambda serves before the press, in the
        // loops and after them.
        auto phase = [&] {
            return NightVisionPhase{
                button.interactable, nv.NV_Active, nv.resetNV,
                on<CameraImageFilter>("eye").applied() && on<CameraImageFilter>("overview").applied(),
                material("Deer")->shader().name};
        };
        const NightVisionPhase ready{true, false, false, false, "Mobile/Bumped Diffuse"};
        const NightVisionPhase lit{false, true, false, true, "Unlit/Transparent Colored"};
        const NightVisionPhase recharging{false, false, true, false, "Mobile/Bumped Diffuse"};

        EXPECT_EQ(phase(), ready);
        ASSERT_TRUE(button.press());
        // No step lies between the press and this check: the button, the filters and the shader
        // all change within the press itself.
        EXPECT_EQ(phase(), lit);
        EXPECT_EQ(material("Boar")->shader().name, "Unlit/Transparent Colored");

        int onFrames = 0;
        // The cap keeps a gauge that never empties from hanging the test. The longest wait
        // expected here is 10 s, or 600 frames, so 2000 leaves ample room.
        while (phase() == lit && onFrames < 2000) {
            rt->step(kFrame);
            ++onFrames;
        }
        // The loop ends on any change, so this confirms that the change was the whole step to
        // recharging and not, say, the filters going off alone.
        EXPECT_EQ(phase(), recharging) << c.drain;
        EXPECT_FLOAT_EQ(gauge.fillAmount(), 0.0f);
        EXPECT_EQ(material("Boar")->shader().name, "Mobile/Bumped Diffuse");
        // A drain of 5 s is 300 frames and one of 2 s is 120. Two frames of slack cover the
        // rounding of summed frame times.
        EXPECT_NEAR(onFrames, c.drain * 60, 2) << c.drain;
        EXPECT_FALSE(button.press());

        int rechargeFrames = 0;
        while (phase() == recharging && rechargeFrames < 2000) {
            rt->step(kFrame);
            ++rechargeFrames;
        }
        EXPECT_EQ(phase(), ready) << c.drain;
        EXPECT_FLOAT_EQ(gauge.fillAmount(), 1.0f);
        EXPECT_NEAR(rechargeFrames, c.refill * 60, 2) << c.refill;
        // Tighter than the two checks above together, which would allow four frames: a full cycle
        // of 5 s and 10 s must take 900 frames, give or take three.
        EXPECT_NEAR(onFrames + rechargeFrames, (c.drain + c.refill) * 60, 3);
        EXPECT_TRUE(button.press());
    }
}

TEST_F(ScopeRange, APausedMissionNeitherDrainsNorRefillsTheGauge) {
    auto& nv = on<NightVissionController>("nv");
    ASSERT_TRUE(on<Button>("nvbutton").press());
    // One running frame first, so the pause catches the gauge while night vision is already on.
    rt->step(kFrame);
    const float fill = on<Image>("gauge").fillAmount();
    rt->time().setTimeScale(0.0f);
    // Ten seconds of frames, twice the scene's drain time. A gauge running on unscaled time would
    // be empty well before the end.
    for (int i = 0; i < 600; ++i)
        rt->step(kFrame);
    EXPECT_FLOAT_EQ(on<Image>("gauge").fillAmount(), fill);
    EXPECT_TRUE(nv.NV_Active);
}

// ---- Gun readiness ---------------------------------------------------------------------------

TEST_F(ScopeRange, ReadyingAGunScalesItByItsLevel) {
    // Damage and magazine grow by their level 0 value per level, and range by one: the rifle goes
    // from 10, 5 and 150 to 30, 15 and 152 at level 2. Rounds per reload scale likewise from each
    // gun's own start, 5 for the rifle and 1 for the shotgun, giving 15 and 3.
    struct Case {
        const char* gun;
        int level;
        int damage;
        float range;
        int magazine, rounds, perReload;
        const char* skin;
        const char* icon;
    } cases[] = {
        {"rifle", 2, 30, 152.0f, 15, 15, 15, "MP5 2", "MP5 Icon 2"},
        {"shotgun", 2, 30, 152.0f, 15, 15, 3, "Shotgun 2", "MP5 Icon 0"},  // no icon for level 2: kept
        {"rifle", 0, 10, 150.0f, 5, 5, 5, "MP5 0", "MP5 Icon 0"},
        {"shotgun", 0, 10, 150.0f, 5, 5, 1, "Shotgun 0", "Shotgun Icon 0"},
        {"rifle", 1, 20, 151.0f, 10, 10, 10, "MP5 1", "MP5 Icon 1"},
    };
    for (const Case& c : cases) {
        // A fresh scene per case, so that no case builds on numbers, skins or the shared icon left
        // by the one before.
        SetUp();
        on<ReadyGun>(c.gun).ReadyGunNow(c.level);
        const Weapon& w = on<Weapon>(c.gun);
        const std::string label = std::string(c.gun) + " " + std::to_string(c.level);
        EXPECT_EQ(w.damage, c.damage) << label;
        EXPECT_FLOAT_EQ(w.range, c.range) << label;
        EXPECT_EQ(w.magazineSize, c.magazine) << label;
        EXPECT_EQ(w.roundsLeft, c.rounds) << label;
        EXPECT_EQ(w.roundsPerReload, c.perReload) << label;
        EXPECT_EQ(on<ReadyGun>(c.gun).MainMat->mainTexture(), texture(c.skin)) << label;
        EXPECT_EQ(on<Image>("icon").sprite, sprite(c.icon)) << label;
    }
}

TEST_F(ScopeRange, ALevelWithoutASkinLeavesTheGunAsItWas) {
    // One past the last skin, below the first, and far past the end. The expected range of 100
    // differs from the 150 of level 0, which shows that the level is refused outright and not
    // clamped to a valid one.
    for (int level : {3, -1, 100}) {
        SetUp();
        on<ReadyGun>("rifle").ReadyGunNow(level);
        const Weapon& w = on<Weapon>("rifle");
        EXPECT_EQ(w.damage, 10) << level;
        EXPECT_FLOAT_EQ(w.range, 100.0f) << level;
        EXPECT_EQ(w.magazineSize, 5) << level;
        EXPECT_EQ(w.roundsLeft, 5) << level;
        EXPECT_EQ(w.roundsPerReload, 5) << level;
        EXPECT_EQ(material("Rifle Skin")->mainTexture(), texture("MP5 0")) << level;
        EXPECT_EQ(on<Image>("icon").sprite, sprite("MP5 Icon 0")) << level;
    }
    // An empty slot in the skins is no skin either.
    on<ReadyGun>("display").ReadyGunNow(1);
    EXPECT_EQ(material("Display Skin")->mainTexture(), texture("MP5 0"));
}

// The display gun has a skin for level 2, so its material changes, but the weapon icon on screen
// stays as it was.
TEST_F(ScopeRange, AGunWithoutAWeaponTakesOnlyItsSkin) {
    on<ReadyGun>("display").ReadyGunNow(2);
    EXPECT_EQ(material("Display Skin")->mainTexture(), texture("MP5 2"));
    EXPECT_EQ(on<Image>("icon").sprite, sprite("MP5 Icon 0"));
}

// ---- Scope zoom ------------------------------------------------------------------------------

// The crosshair marks the middle of the view except where the scope's reticle does: aiming a gun
// without a scope keeps it.
TEST_F(ScopeRange, TheCrosshairGivesWayToTheScopeOnly) {
    auto& player = on<PlayerController>("player");
    auto& weapons = on<WeaponSet>("weapons");
    // The steps share one scene, so their order matters: slot 3 is lowered right after being aimed
    // to show that the crosshair comes back. Slots 1 and 2 have no scope.
    const struct {
        int slot;
        bool aim;
        bool crosshair;
    } steps[] = {{1, false, true}, {1, true, true}, {3, true, false}, {3, false, true}, {2, true, true}};
    for (const auto& s : steps) {
        ASSERT_TRUE(weapons.switchTo(s.slot));
        player.setAiming(s.aim);
        EXPECT_EQ(object("crosshair").activeSelf(), s.crosshair) << "slot " << s.slot << " aimed " << s.aim;
        EXPECT_EQ(object("overlay").activeSelf(), !s.crosshair) << "slot " << s.slot << " aimed " << s.aim;
    }
}

TEST_F(ScopeRange, TheZoomSliderDrivesTheScopesFieldOfView) {
    auto& player = on<PlayerController>("player");
    auto& slider = on<Slider>("zoom");
    auto& awp = on<Weapon>("awp");
    ASSERT_TRUE(on<WeaponSet>("weapons").switchTo(3));

    player.setAiming(true);  // the kit shows the scope and sets the slider up for this rifle
    EXPECT_TRUE(object("overlay").activeSelf());
    // The range runs backwards, from the widest view at the slider's minimum to the narrowest at
    // its maximum, so sliding up zooms in. The slider starts at full zoom.
    EXPECT_FLOAT_EQ(slider.minValue(), 40.0f);
    EXPECT_FLOAT_EQ(slider.maxValue(), 15.0f);
    EXPECT_FLOAT_EQ(slider.value(), 15.0f);
    EXPECT_FLOAT_EQ(awp.minZoomFov, 15.0f);

    ASSERT_TRUE(slider.slideTo(25.0f));
    EXPECT_FLOAT_EQ(awp.minZoomFov, 25.0f);
    // The slider writes to the rifle at once, but the camera takes the new field of view only when
    // a frame runs.
    rt->step(kFrame);
    EXPECT_FLOAT_EQ(on<Camera>("eye").fieldOfView, 25.0f);

    // Shown again, the scope keeps the player's zoom.
    player.setAiming(false);
    player.setAiming(true);
    EXPECT_FLOAT_EQ(slider.value(), 25.0f);
    // The slider's end must stay at 15 although the rifle's minZoomFov now holds 25. Taken from
    // the changed field, it would bar the player from zooming deeper than 25 again.
    EXPECT_FLOAT_EQ(slider.maxValue(), 15.0f);
    EXPECT_FLOAT_EQ(awp.minZoomFov, 25.0f);
}

// The pointer looks around through the scope, so the wheel moves the slider: a notch towards the
// player zooms out by a tenth of the range, notches away zoom in, never past the ends.
TEST_F(ScopeRange, TheWheelMovesTheZoomSliderOnlyThroughTheScope) {
    auto& player = on<PlayerController>("player");
    auto& slider = on<Slider>("zoom");
    auto& awp = on<Weapon>("awp");
    ASSERT_TRUE(on<WeaponSet>("weapons").switchTo(3));
    player.setAiming(true);
    // The range is 25 degrees, so a notch is 2.5: from 15, one notch back gives 17.5 and two more
    // 22.5. Five notches in from 20 would reach 7.5 and stop at 15; thirty out would reach 90 and
    // stop at 40.
    const struct {
        float notches, value;
    } steps[] = {{-1.0f, 17.5f}, {-2.0f, 22.5f}, {1.0f, 20.0f}, {5.0f, 15.0f}, {-30.0f, 40.0f}};
    for (const auto& step : steps) {
        rt->input().setAxis(Axis::MouseScrollWheel, step.notches);
        rt->step(kFrame);
        EXPECT_FLOAT_EQ(slider.value(), step.value) << step.notches;
        EXPECT_FLOAT_EQ(awp.minZoomFov, step.value) << step.notches;
    }
    player.setAiming(false);
    // With the scope down the wheel must be ignored; three notches would otherwise bring the
    // slider from 40 to 32.5.
    rt->input().setAxis(Axis::MouseScrollWheel, 3.0f);
    rt->step(kFrame);
    EXPECT_FLOAT_EQ(slider.value(), 40.0f);
}

// Another scope resets the slider; back on the first rifle, its deepest zoom is there again.
TEST_F(ScopeRange, SwitchingScopesBackAndForthKeepsEachRiflesFullZoom) {
    auto& player = on<PlayerController>("player");
    auto& slider = on<Slider>("zoom");
    auto& weapons = on<WeaponSet>("weapons");
    ASSERT_TRUE(weapons.switchTo(3));
    player.setAiming(true);
    // This leaves 30 in the rifle's minZoomFov. The checks at the end expect 15 again, so the
    // rifle's deepest zoom has to be remembered apart from that field.
    ASSERT_TRUE(slider.slideTo(30.0f));
    player.setAiming(false);

    ASSERT_TRUE(weapons.switchTo(4));
    player.setAiming(true);
    EXPECT_FLOAT_EQ(slider.minValue(), 30.0f);
    EXPECT_FLOAT_EQ(slider.maxValue(), 10.0f);
    EXPECT_FLOAT_EQ(on<Weapon>("marksman").minZoomFov, 10.0f);
    player.setAiming(false);

    ASSERT_TRUE(weapons.switchTo(3));
    player.setAiming(true);
    EXPECT_FLOAT_EQ(slider.minValue(), 40.0f);
    EXPECT_FLOAT_EQ(slider.maxValue(), 15.0f);
    EXPECT_FLOAT_EQ(slider.value(), 15.0f);
    EXPECT_FLOAT_EQ(on<Weapon>("awp").minZoomFov, 15.0f);
}

TEST_F(ScopeRange, TheSliderMovedWithEmptyHandsChangesNothing) {
    auto& slider = on<Slider>("zoom");
    // Slot -1 makes currentWeapon null, so the slider's change arrives with no rifle to write to.
    // The slider still has its unset range of 0 to 1, which is why it is moved to 0.5.
    on<WeaponSet>("weapons").currentSlot = -1;
    ASSERT_EQ(on<PlayerController>("player").currentWeapon(), nullptr);
    ASSERT_TRUE(slider.slideTo(0.5f));
    EXPECT_FLOAT_EQ(slider.minValue(), 0.0f);
    EXPECT_FLOAT_EQ(slider.maxValue(), 1.0f);
    EXPECT_FLOAT_EQ(on<Weapon>("awp").minZoomFov, 15.0f);
}

// ---- Shake -----------------------------------------------------------------------------------

// Frames of 1/64 s add up exactly, so the time limit falls on a whole frame.
TEST_F(ScopeRange, AShakeEndsOnItsDecayOrItsDurationWhicheverComesFirst) {
    // Decay alone takes intensity divided by decay in frames: 0.3 / 0.002 is 150 and 0.5 / 0.0625
    // is 8. Duration alone allows 64 frames a second, so 5 s is 320 frames and 1 s is 64; the
    // smaller number wins.
    struct Case {
        float duration, decay, intensity;
        int frames;
    } cases[] = {
        {5.0f, 0.002f, 0.3f, 150},  // the defaults: 150 frames of decay before 5 s
        {1.0f, 0.002f, 0.3f, 64},   // one second cuts it short
        {5.0f, 0.0625f, 0.5f, 8},   // a quicker decay from a stronger start
        {5.0f, 0.002f, 0.0f, 0},    // no intensity, no shake
    };
    for (const Case& c : cases) {
        SetUp();
        auto& shaker = on<ShakeObject>("sign");
        shaker.ShakeDuration = c.duration;
        shaker.shake_decay = c.decay;
        shaker.shake_intensity = c.intensity;
        Transform& t = object("sign").transform();
        const glm::quat start = t.rotation();
        shaker.Shake();
        // The flag goes up even when the intensity is zero; that case shows only in the count of
        // moved frames.
        EXPECT_TRUE(shaker.StartShake);
        int moved = 0;
        glm::quat last = t.rotation();
        // Longer than the 320 frames of the longest duration, so a shake that failed to stop would
        // push the count over.
        for (int frame = 0; frame < 400; ++frame) {
            rt->step(1.0 / 64);
            // Compares with the previous frame, not with the start, so that frames after the end,
            // resting at a shifted angle, are not counted.
            if (t.rotation() != last) ++moved;
            last = t.rotation();
            // Never far from where it started: each component strays by a tenth of the intensity.
            EXPECT_LT(glm::length(glm::vec4(t.rotation().x - start.x, t.rotation().y - start.y,
                                            t.rotation().z - start.z, t.rotation().w - start.w)),
                      0.07f);
        }
        EXPECT_EQ(moved, c.frames) << c.duration << " " << c.decay;
        // Nothing puts the starting orientation back.
        if (c.frames > 0) {
            EXPECT_NE(t.rotation(), start);
        }
    }
}

TEST_F(ScopeRange, ASecondShakeStartsFromWhereTheFirstLeftTheObject) {
    auto& shaker = on<ShakeObject>("sign");
    shaker.Shake();
    // The default shake lasts 150 frames, so after 200 the object is at rest, still turned by its
    // last offset.
    for (int i = 0; i < 200; ++i)
        rt->step(1.0 / 64);
    const glm::quat left = object("sign").transform().rotation();
    shaker.Shake();
    // These hold straight after the call, before any step: Shake takes the present rotation as its
    // new centre, refills the working intensity that decay had used up, and restarts the clock.
    EXPECT_EQ(shaker.originRotation, left);
    EXPECT_FLOAT_EQ(shaker.temp_shake_intensity, 0.3f);
    EXPECT_FLOAT_EQ(shaker.currentTime, 0.0f);
}

}  // namespace
}  // namespace ws
