// The order of behaviour hooks that the game relies on, and references across destruction.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "support/Recorder.h"

namespace ws {
namespace {

using test::journal;
using test::Recorder;

// The journal is shared by all the tests, so it is emptied before each one. The runtime is a
// member and already built by then, so nothing from its construction stays in the journal either.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { journal().clear(); }
    // Outside a build, on an active object, addComponent wakes the recorder at once, before the
    // label is set, so wake and enable are noted under the default "r". During a build or on an
    // inactive object they come later and carry the given label.
    Recorder* add(SceneObject* o, const std::string& label) {
        auto* r = o->addComponent<Recorder>();
        r->label = label;
        return r;
    }
    Runtime rt;
};

TEST_F(Lifecycle, BuildWakesAndEnablesEverythingBeforeAnyStart) {
    Scene& s = rt.scene();
    s.beginBuild();
    SceneObject* a = s.createObject("A");
    SceneObject* b = s.createObject("B", a);
    add(a, "a");
    add(b, "b");
    // Objects wake in order, the parent before its child, each with its own wake and enable
    // together.
    s.endBuild();
    // Labels are set after addComponent, so the build must not have woken anything yet.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.wake", "a.enable", "b.wake", "b.enable"}));
    journal().clear();
    // Both starts run before either update, so in this frame b is already started when a updates.
    rt.step(0.016);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    SceneObject* o = rt.scene().createObject("O");
    o->setActive(false);
    Recorder* r = add(o, "r");
    rt.step(0.016);
    EXPECT_TRUE(journal().empty());
    // Waking does not wait for the next frame: both entries are there before the step. Start and
    // the first update follow in that step.
    o->setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"r.wake", "r.enable"}));
    rt.step(0.016);
    EXPECT_EQ(r->updates, 1);
    o->setActive(false);
    o->setActive(true);
    // A second activation enables again but never wakes or starts again.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "r.wake"), 1);
    rt.step(0.016);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "r.start"), 1);
}

TEST_F(Lifecycle, DisabledBehaviourWakesButNeitherStartsNorUpdates) {
    SceneObject* o = rt.scene().createObject("O");
    // The build holds the wake back until the behaviour is disabled. Without it addComponent would
    // wake and enable the recorder on the spot, and "r.enable" would be in the journal.
    rt.scene().beginBuild();
    Recorder* r = add(o, "r");
    r->setEnabled(false);
    rt.scene().endBuild();
    rt.runFrames(3, 0.016);
    EXPECT_EQ(journal(), (std::vector<std::string>{"r.wake"}));
    r->setEnabled(true);
    rt.step(0.016);
    EXPECT_EQ(journal(), (std::vector<std::string>{"r.wake", "r.enable", "r.start", "r.update"}));
    r->setEnabled(false);
    rt.step(0.016);
    EXPECT_EQ(journal().back(), "r.disable");
    EXPECT_EQ(r->updates, 1);
}

TEST_F(Lifecycle, ParentDeactivationDisablesChildrenAndKeepsTheirOwnFlags) {
    SceneObject* parent = rt.scene().createObject("P");
    SceneObject* child = rt.scene().createObject("C", parent);
    SceneObject* off = rt.scene().createObject("Off", parent);
    // Switched off before its recorder is added, so that recorder is never woken or enabled and
    // has nothing to disable when the parent goes.
    off->setActive(false);
    add(child, "c");
    add(off, "off");
    journal().clear();
    parent->setActive(false);
    EXPECT_EQ(journal(), (std::vector<std::string>{"c.disable"}));
    // The child's own flag is untouched; being active in the hierarchy also needs the parents to
    // be active. That is how the child comes back with its parent without being told.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->setActive(true);
    EXPECT_EQ(journal().back(), "c.enable");
    EXPECT_FALSE(off->activeInHierarchy());  // its own flag still holds it back
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndEmptiesRefs) {
    SceneObject* o = rt.scene().createObject("O");
    SceneObject* child = rt.scene().createObject("Child", o);
    Recorder* r = add(child, "r");
    Ref<SceneObject> ref = o;
    Ref<Recorder> rref = r;
    rt.step(0.016);
    journal().clear();
    rt.scene().destroy(o);
    EXPECT_TRUE(ref);  // still there for the rest of the frame
    // The objects still get their update in this frame. Destroying the parent takes the child
    // along, whose recorder is disabled before it is destroyed.
    rt.step(0.016);
    EXPECT_EQ(journal(), (std::vector<std::string>{"r.update", "r.disable", "r.destroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rref);
    EXPECT_EQ(rt.scene().find("O"), nullptr);
}

TEST_F(Lifecycle, TimedDestroyFollowsGameTime) {
    SceneObject* o = rt.scene().createObject("O");
    Ref<SceneObject> ref = o;
    rt.scene().destroy(o, 1.0);
    rt.time().setTimeScale(0.5f);
    // 60 frames of 1/60 s at half speed make 0.5 s, short of the 1.0 s asked for. The 70 frames
    // after them bring the total to 130 / 60 x 0.5, about 1.08 s.
    rt.runFrames(60, 1.0 / 60);  // half a second of game time
    EXPECT_TRUE(ref);
    rt.runFrames(70, 1.0 / 60);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, OnlyBehavioursWithAnUpdateAreVisited) {
    SceneObject* o = rt.scene().createObject("O");
    // These behaviours have no update, so the count stays at the one recorder.
    for (int i = 0; i < 5; ++i)
        o->addComponent<test::Quiet>();
    add(o, "r");
    EXPECT_EQ(rt.scene().updatingCount(), 1u);
}

// Adds a behaviour while the updates are being run. The flag limits it to one: otherwise the
// second frame would spawn another, whose wake and enable would upset the expected journal.
class SpawnOnce : public Behaviour {
public:
    void onUpdate() override {
        if (done_) return;
        done_ = true;
        scene().createObject("Late")->addComponent<Recorder>();  // wakes at once as "r"
    }

private:
    bool done_ = false;
};

TEST_F(Lifecycle, BehaviourAddedDuringUpdateStartsNextFrame) {
    rt.scene().createObject("Spawner")->addComponent<SpawnOnce>();
    rt.step(0.016);
    EXPECT_EQ(journal(), (std::vector<std::string>{"r.wake", "r.enable"}));
    rt.step(0.016);
    EXPECT_EQ(journal(), (std::vector<std::string>{"r.wake", "r.enable", "r.start", "r.update"}));
}

TEST_F(Lifecycle, FixedStepsFollowScaledTimeAndStopAtZero) {
    SceneObject* o = rt.scene().createObject("O");
    Recorder* r = add(o, "r");
    // A fixed step is 0.02 s, so each frame of 0.1 s owes exactly five, which is also the most one
    // frame may run. Longer frames here would lose steps.
    rt.runFrames(10, 0.1);  // 1 s of game time: 50 fixed steps
    EXPECT_EQ(r->fixedUpdates, 50);
    rt.time().setTimeScale(0.0f);
    // Game time stays at 1 s while real time goes on to 2 s.
    rt.runFrames(10, 0.1);
    EXPECT_EQ(r->fixedUpdates, 50);
    EXPECT_NEAR(rt.time().time(), 1.0, 1e-9);
    EXPECT_NEAR(rt.time().realtime(), 2.0, 1e-9);
    rt.time().setTimeScale(2.0f);
    // 0.05 s at double speed is 0.1 s of game time, again five steps a frame and 50 more in all.
    rt.runFrames(10, 0.05);
    EXPECT_EQ(r->fixedUpdates, 100);
}

// A long frame runs at most five fixed steps; the game clock still moves by the whole frame, and
// the drop is said once however often it happens. What is left over shows in the interpolation.
TEST(FixedSteps, LongFrameRunsAtMostFiveAndSaysSoOnce) {
    struct Case {
        double frame;
        int steps;
        double interpolation;
        bool dropped;
    };
    // 0.03 s holds one step of 0.02 s and leaves 0.01 s, half a step, hence 0.5. 0.13 s owes six
    // steps: five run, the sixth is dropped, and the 0.01 s beyond it still shows as 0.5. 2.0 s
    // owes a hundred and leaves no fraction.
    const Case cases[] = {
        {0.03, 1, 0.5, false}, {0.05, 2, 0.5, false}, {0.1, 5, 0.0, false},
        {0.13, 5, 0.5, true},  {2.0, 5, 0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        // The log outlives a Runtime, so a line from the case before would otherwise be found
        // again.
        log::clear();
        Runtime rt;
        Recorder* r = rt.scene().createObject("O")->addComponent<Recorder>();
        rt.step(c.frame);
        EXPECT_EQ(r->fixedUpdates, c.steps);
        EXPECT_NEAR(rt.time().time(), c.frame, 1e-9);
        EXPECT_NEAR(rt.interpolation(), c.interpolation, 1e-4);
        EXPECT_EQ(log::contains("fixed steps"), c.dropped);
    }
    log::clear();
    Runtime rt;
    Recorder* r = rt.scene().createObject("O")->addComponent<Recorder>();
    // Both frames run five steps, ten together, and leave a single line in the log.
    rt.step(3.0);
    rt.step(5.0);
    EXPECT_EQ(r->fixedUpdates, 10);
    EXPECT_EQ(log::lines().size(), 1u);
    // The dropped time is not made up for: 50 frames of one step each bring 10 to exactly 60.
    rt.runFrames(50, 0.02);  // and then the steps follow the frames again
    EXPECT_EQ(r->fixedUpdates, 60);
}

TEST_F(Lifecycle, ComponentLookupsCoverChildrenInactiveOnesAndParents) {
    SceneObject* root = rt.scene().createObject("Root");
    SceneObject* mid = rt.scene().createObject("Mid", root);
    SceneObject* leaf = rt.scene().createObject("Leaf", mid);
    Recorder* r = add(leaf, "r");
    mid->setActive(false);
    // The search downwards passes over inactive objects unless given true. Leaf counts as inactive
    // because Mid above it is off.
    EXPECT_EQ(root->getComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->getComponentInChildren<Recorder>(true), r);
    EXPECT_EQ(root->getComponentsInChildren<Recorder>(true).size(), 1u);
    // The search upwards needs no such flag: it finds the recorder although Leaf is inactive.
    EXPECT_EQ(leaf->getComponentInParent<Recorder>(), r);
    add(root, "top");
    EXPECT_EQ(leaf->getComponentInParent<Recorder>(), r);  // own object first
    EXPECT_EQ(mid->getComponentInParent<Recorder>()->label, "top");
    EXPECT_EQ(rt.scene().find("Root/Mid/Leaf"), leaf);
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldPose) {
    SceneObject* a = rt.scene().createObject("A");
    SceneObject* b = rt.scene().createObject("B");
    a->transform().setPosition({10, 0, 0});
    a->transform().setEulerAngles({0, 90, 0});
    b->transform().setPosition({10, 0, 5});
    // The pose in the world stays, so the local one must change: B lies (0, 0, 5) from A, seen
    // from A's turned axes.
    b->transform().setParent(&a->transform());
    glm::vec3 p = b->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    glm::vec3 local = b->transform().localPosition();
    EXPECT_NEAR(local.x, -5, 1e-4);  // +Z of the world is -X of a parent turned 90 degrees
}

TEST(Euler, RoundTripsInTheZeroTo360Range) {
    struct Case {
        glm::vec3 in, out;
    };
    // Angles outside the range come back a full turn away: -10 as 350, 370 as 10, -90 as 270.
    const Case cases[] = {{{0, 0, 0}, {0, 0, 0}},     {{30, 45, 60}, {30, 45, 60}},
                          {{-10, 0, 0}, {350, 0, 0}}, {{0, 370, 0}, {0, 10, 0}},
                          {{0, -90, 0}, {0, 270, 0}}, {{80, 200, 10}, {80, 200, 10}}};
    for (const Case& c : cases) {
        // Each angle is compared by plain difference, so an input of 0 must come back as 0 and not
        // as nearly 360.
        glm::vec3 e = quatToEuler(eulerToQuat(c.in));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(e[i], c.out[i], 1e-3) << c.in[0] << "," << c.in[1] << "," << c.in[2];
    }
    // Turning +90 about Y points forward along +X.
    glm::vec3 f = eulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(f.x, 1, 1e-5);
}

}  // namespace
}  // namespace ws
