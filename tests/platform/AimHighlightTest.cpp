// The aim highlight: on while the aim rests on the creature or any of its parts, off when it leaves,
// each change told to the game once; and its operations as scenes bind them.
#include <gtest/gtest.h>

#include "PlatformTypesSupport.h"
#include "engine/Runtime.h"
#include "platform/AimHighlight.h"

namespace ws {
namespace {

// Moves an AimTracker over scene objects and compares the on and off calls that the highlights
// pass to the game's hook. Each creature's hook appends to one shared list, so the order of
// changes across creatures can be checked. The deer's head is a child object without a highlight
// of its own, and the tree has none at all, giving the tracker a part to trace back to its
// creature and a target that lights nothing. The last test reaches the same hooks through the type
// registry and Binding, without a tracker.
class Aim : public ::testing::Test {
protected:
    void SetUp() override {
        deer = creature("Deer");
        bear = creature("Bear");
        deerHead = rt.scene().createObject("Head", deer);
        tree = rt.scene().createObject("Tree");
    }
    SceneObject* creature(const std::string& name) {
        SceneObject* o = rt.scene().createObject(name);
        auto* h = o->addComponent<AimHighlight>();
        // The name is captured by copy, because the hook runs long after the reference parameter
        // has gone.
        h->onShowHealth = [this, name](bool show) { calls.push_back(name + (show ? " on" : " off")); };
        return o;
    }
    AimHighlight& highlight(SceneObject* o) { return *o->getComponent<AimHighlight>(); }

    Runtime rt{RuntimeOptions{.types = test::platformTypes()}};
    AimTracker tracker;
    SceneObject *deer = nullptr, *bear = nullptr, *deerHead = nullptr, *tree = nullptr;
    std::vector<std::string> calls;
};

TEST_F(Aim, FollowsTheAimFromCreatureToCreature) {
    tracker.aimAt(deerHead);  // a part of the deer lights the deer
    // Moving between the deer and its head stays on one creature, so neither this call nor the
    // next adds to the list.
    tracker.aimAt(deer);
    tracker.aimAt(deerHead);
    EXPECT_TRUE(highlight(deer).highlighted());
    tracker.aimAt(bear);
    tracker.aimAt(tree);
    // The bear already went off when the aim reached the tree, so clearing the aim adds no second
    // "Bear off".
    tracker.aimAt(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"Deer on", "Deer off", "Bear on", "Bear off"}));
    EXPECT_EQ(tracker.current(), nullptr);
    EXPECT_FALSE(highlight(bear).highlighted());
}

TEST_F(Aim, ASwitchedOffHighlightShowsNothing) {
    highlight(deer).setEnabled(false);
    tracker.aimAt(deerHead);
    EXPECT_TRUE(calls.empty());
    // A disabled highlight is not merely silent: the tracker does not take it as its current
    // target either.
    EXPECT_EQ(tracker.current(), nullptr);
}

TEST_F(Aim, ACreatureThatGoesAwayUnderTheAimTurnsOffOnce) {
    struct Case {
        const char* how;
        // A plain function pointer accepts only lambdas without captures, so the runtime is passed
        // in as an argument.
        void (*leave)(Runtime&, SceneObject*);
    };
    const Case cases[] = {
        {"deactivated", [](Runtime&, SceneObject* o) { o->setActive(false); }},
        {"destroyed",
         [](Runtime& r, SceneObject* o) {
             r.scene().destroy(o);
             r.step(1.0 / 60);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        calls.clear();
        SceneObject* wolf = creature("Wolf");
        tracker.aimAt(wolf);
        c.leave(rt, wolf);
        // The wolf has already turned off by leaving, and this call must not report it again.
        tracker.aimAt(nullptr);
        tracker.aimAt(bear);
        EXPECT_EQ(calls, (std::vector<std::string>{"Wolf on", "Wolf off", "Bear on"}));
        // Turns the bear off before the next pass; otherwise "Bear off" would head the list of the
        // second case.
        tracker.aimAt(nullptr);
    }
}

TEST_F(Aim, ScenesReachTheGamesOperations) {
    int deaths = 0;
    highlight(deer).onDeath = [&] { ++deaths; };
    const TypeInfo* type = rt.registry().typeOf<AimHighlight>();
    ASSERT_NE(type, nullptr);
    Binding death{deer, type, type->operation("ondeath"), {}, false};
    // The bound argument true arrives at onShowHealth, which gives "Deer on" with no aim involved.
    Binding health{deer, type, type->operation("showHealth"), callArgs({true}), false};
    EXPECT_TRUE(death.invoke());
    EXPECT_TRUE(health.invoke());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"Deer on"});
    // Without the game's hooks the operations do nothing, and nothing fails.
    EXPECT_TRUE((Binding{bear, type, type->operation("ondeath"), {}, false}.invoke()));
}

}  // namespace
}  // namespace ws
