// Physics: trigger and collision events, the collision rules, ray casts, gravity, leaving the
// world, the character controller and terrain, each on a small scene built in the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/Content.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/PhysicsTypes.h"
#include "engine/PhysicsWorldImpl.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "support/TempDir.h"

namespace ws {
namespace {

// Builds small scenes in a Runtime, advances them by fixed steps and checks what physics reports:
// events, ray hits, resting places and controller flags. Toucher components write what they hear
// into one list of text lines, which eventsOf reads back by label; the list outlives a test, so
// SetUp empties it. A moved transform reaches the rays at the next step, so the tests change
// something, step, and then look. Tables of cases either build a Runtime for each case or share
// the fixture's, and then destroy their objects before the next case begins.
constexpr double kStep = 0.02;  // one fixed step per frame

// One list for all Touchers, whatever Runtime they live in. It is never emptied by itself, so a
// test that reads it over several cases clears it between them.
std::vector<std::string>& events() {
    static std::vector<std::string> lines;
    return lines;
}

// Writes down every physics event its object receives as "label.kind:other".
class Toucher : public Behaviour {
public:
    // Toucher components are told apart by this alone. It is set after the component has been
    // added, so anything heard before that would be written under the default.
    std::string label = "t";
    // Copies, so they can be read after the step that reported them. The pointers inside still
    // refer to live objects and must be used before those are destroyed.
    std::vector<Collision> hits;
    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerStay(Collider& other) override { note("stay", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }
    void onCollisionEnter(const Collision& c) override {
        hits.push_back(c);
        note("hit", *c.collider);
    }

private:
    // The other side is written by its object's name, not by the label of a Toucher on it: with
    // label "zone", meeting the object Mover gives "zone.enter:Mover".
    void note(const std::string& kind, Collider& other) {
        events().push_back(label + "." + kind + ":" + other.gameObject().name());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { events().clear(); }

    // Adds the collider to an object that may be active already. Fields set through the returned
    // pointer therefore change after the collider was added, and callers run a step before they
    // depend on them.
    template <class C = BoxCollider>
    C* shape(SceneObject* o) {
        return o->addComponent<C>();
    }
    // The position is the box's centre and the size its full edge lengths: a box at z = 5 with a
    // depth of 1 has its faces at 4.5 and 5.5. Many expected numbers below come from this halving.
    SceneObject* box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false) {
        SceneObject* o = rt.scene().createObject(name);
        o->transform().setPosition(position);
        o->setActive(false);  // the collider enters the world once its fields are set
        auto* b = o->addComponent<BoxCollider>();
        b->size = size;
        b->isTrigger = trigger;
        o->setActive(true);
        return o;
    }
    // The object is switched off while the body is added, so isKinematic has its value before the
    // object becomes active again. The object is left active even if it was not so before the
    // call.
    Rigidbody* body(SceneObject* o, bool kinematic = false) {
        o->setActive(false);
        auto* rb = o->addComponent<Rigidbody>();
        rb->isKinematic = kinematic;
        o->setActive(true);
        return rb;
    }
    // Several may sit on one object, each with its own label, and each writes its own lines.
    Toucher* toucher(SceneObject* o, const std::string& label) {
        auto* t = o->addComponent<Toucher>();
        t->label = label;
        return t;
    }
    // The half added before the cut to a whole number rounds to the nearest count. Without it a
    // quotient a hair under 150, for 3 seconds at 0.02, would run 149 steps.
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i)
            rt.step(kStep);
    }
    Physics& physics() { return rt.physics(); }
    // Returns the lines of one label in the order they were heard, with the label and its dot cut
    // off: "zone.enter:Mover" becomes "enter:Mover". The dot is part of the prefix, so a label
    // that merely begins with the same letters does not match.
    std::vector<std::string> eventsOf(const std::string& label) const {
        std::vector<std::string> out;
        for (const auto& e : events())
            if (e.rfind(label + ".", 0) == 0) out.push_back(e.substr(label.size() + 1));
        return out;
    }

    Runtime rt;
};

// ---- Triggers -----------------------------------------------------------------------------------

TEST_F(PhysicsTest, KinematicBodyPassingThroughATriggerEntersStaysAndExitsOnBothSides) {
    SceneObject* zone = box("Zone", {0, 0, 0}, {1, 1, 1}, true);
    SceneObject* mover = box("Mover", {-3, 0, 0}, {0.5f, 0.5f, 0.5f});
    body(mover, true);
    toucher(zone, "zone");
    toucher(mover, "mover");
    auto* quiet = toucher(zone, "disabled");
    quiet->setEnabled(false);  // only live behaviours hear events

    // The zone reaches 0.5 from the origin and the mover 0.25 from its centre, so they overlap
    // while the mover's centre is within 0.75. Going from -3 by 0.2, the twelfth step, at -0.6, is
    // the first inside and the eighteenth, at 0.6, the last. The steps left over show that nothing
    // follows the exit.
    for (int i = 0; i < 30; ++i) {
        mover->transform().translate({0.2f, 0, 0}, true);
        rt.step(kStep);
    }
    for (const std::string side : {"zone", "mover"}) {
        const std::string other = side == "zone" ? "Mover" : "Zone";
        std::vector<std::string> seen = eventsOf(side);
        // Stops here if too little was heard, since front() and back() on an empty vector are
        // undefined.
        ASSERT_GE(seen.size(), 3u) << side;
        EXPECT_EQ(seen.front(), "enter:" + other);
        EXPECT_EQ(seen.back(), "exit:" + other);
        // Written as i + 1 < size rather than i < size - 1, because the size is unsigned and would
        // wrap round at zero.
        for (size_t i = 1; i + 1 < seen.size(); ++i)
            EXPECT_EQ(seen[i], "stay:" + other) << side << " " << i;
        // They overlap from x = -0.6 to 0.6, seven steps, and the step after that exits.
        EXPECT_EQ(seen.size(), 8u) << side;
    }
    EXPECT_TRUE(eventsOf("disabled").empty());
}

// All four movers go the same way, 25 steps of 0.2 from x = -2 to 3, right through the zone at the
// origin. What they carry is the one thing that differs, so it alone decides whether the zone
// hears them.
TEST_F(PhysicsTest, TriggerEventsNeedARigidBodyOrAControllerOnOneSide) {
    enum class Mover { Plain, Kinematic, Dynamic, Controller };
    struct Case {
        const char* name;
        Mover mover;
        bool events;
    };
    const Case cases[] = {
        {"a collider moved by its transform", Mover::Plain, false},
        {"a kinematic rigid body", Mover::Kinematic, true},
        {"a rigid body without gravity", Mover::Dynamic, true},
        {"a character controller", Mover::Controller, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events().clear();
        SceneObject* zone = box("Zone", {0, 0, 0}, {1, 1, 1}, true);
        toucher(zone, "zone");
        SceneObject* mover = rt.scene().createObject("Mover");
        mover->transform().setPosition({-2, 0, 0});
        Rigidbody* rb = nullptr;
        if (c.mover == Mover::Controller) {
            auto* cc = mover->addComponent<CharacterController>();
            // Puts the middle of the capsule at the object's own position, level with the zone,
            // instead of leaving the object's position at its feet.
            cc->center = {0, 0, 0};
        } else {
            shape(mover)->size = glm::vec3(0.5f);
            if (c.mover == Mover::Kinematic) rb = body(mover, true);
            if (c.mover == Mover::Dynamic) {
                rb = body(mover);
                // In 25 steps, half a second, gravity would pull the body down by about 1.2 units,
                // and it would no longer follow the path of the other movers.
                rb->setUseGravity(false);
            }
        }
        for (int i = 0; i < 25; ++i) {
            // A controller is moved by its own sweep, the others by writing the transform. The
            // distance for each step is the same.
            if (auto* cc = mover->getComponent<CharacterController>())
                cc->move({0.2f, 0, 0});
            else
                mover->transform().translate({0.2f, 0, 0}, true);
            rt.step(kStep);
        }
        std::vector<std::string> seen = eventsOf("zone");
        if (c.events) {
            ASSERT_FALSE(seen.empty());
            EXPECT_EQ(seen.front(), "enter:Mover");
            EXPECT_EQ(seen.back(), "exit:Mover");
        } else {
            EXPECT_TRUE(seen.empty());
        }
        rt.scene().destroy(zone);
        rt.scene().destroy(mover);
        // A step of no length gives the runtime a turn after the destroys without moving time on.
        // The next case uses the same world and the same names, so nothing of this one may still
        // be standing in it.
        rt.step(0.0);
    }
}

// Changes the world from inside a trigger handler, as the game's behaviours do.
class Meddler : public Behaviour {
public:
    // May be left empty: the handler tests it first, as calling an empty std::function throws. It
    // is called for each stay, so whoever sets it must pick out the step and the object it wants.
    std::function<void(Collider&)> stay;
    void onTriggerStay(Collider& other) override {
        if (stay) stay(other);
    }
};

// What `label` heard of `other` in one step's events, "stay" or "enter+stay"; "-" for nothing.
std::string heard(const std::vector<std::string>& step, const std::string& label, const std::string& other) {
    std::string out;
    for (const std::string& e : step) {
        const size_t colon = e.find(':');
        // The dot after the label keeps M1 from taking the lines of M10 and M11. In
        // "M0.enter:Zone" the colon is at 8 and the kind starts at 3, so the length is 8 - 2 - 1 =
        // 5, "enter".
        if (e.rfind(label + ".", 0) != 0 || e.substr(colon + 1) != other) continue;
        // More than one event in a step is joined by a plus, so a doubled or stray event makes the
        // comparison fail instead of being dropped.
        out += (out.empty() ? "" : "+") + e.substr(label.size() + 1, colon - label.size() - 1);
    }
    return out.empty() ? "-" : out;
}

TEST_F(PhysicsTest, AHandlerChangingTheWorldLeavesTheOtherPairsEventsRight) {
    // A dozen bodies stand in a zone. At the second step, while the pairs hear that they stay, a
    // handler on the zone changes the world; every other pair goes on staying, and what the
    // change touched is heard of as it should be from then on.
    enum class Change { DestroyMover, DisableMoverAndEnableLater, AddMover, MoveOutAndAdd, DestroyZone };
    struct Case {
        const char* name;
        Change change;
        // What the zone hears at steps 3 to 8 of M0, and of "New", a mover the handler may add.
        const char* first;
        const char* added;
    };
    // One mark for each of the steps 3 to 8, in the form from3 puts together.
    const char* none = "- - - - - -";
    // The change happens during step 2, so step 3 is the first to show it. A collider disabled or
    // destroyed is not heard leaving, while one moved away gives an exit. The collider enabled
    // during step 5 enters at step 6, which makes three silent steps, one enter and two stays.
    const Case cases[] = {
        {"a mover destroyed", Change::DestroyMover, none, none},
        {"a mover's collider disabled, enabled again at step 5", Change::DisableMoverAndEnableLater,
         "- - - enter stay stay", none},
        {"a mover added", Change::AddMover, "stay stay stay stay stay stay",
         "enter stay stay stay stay stay"},
        {"one mover moved out as another is added", Change::MoveOutAndAdd, "exit - - - - -",
         "enter stay stay stay stay stay"},
        {"the zone destroyed", Change::DestroyZone, none, none},
    };
    constexpr int kMovers = 12;
    constexpr int kSteps = 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events().clear();
        Runtime local;
        // The object stays inactive until its shape, its body and its label are all set, so a
        // mover added from inside a handler joins the world complete and its first event carries
        // the right label.
        auto mover = [&](const std::string& name, float x) {
            SceneObject* o = local.scene().createObject(name);
            o->transform().setPosition({x, 0, 0});
            o->setActive(false);
            o->addComponent<BoxCollider>()->size = glm::vec3(0.5f);
            o->addComponent<Rigidbody>()->isKinematic = true;
            o->addComponent<Toucher>()->label = name;
            o->setActive(true);
            return o;
        };
        SceneObject* zone = local.scene().createObject("Zone");
        auto* area = zone->addComponent<BoxCollider>();
        area->size = {30, 2, 4};
        area->isTrigger = true;
        // The zone was active when its collider was added, so the size and the trigger flag set
        // since then are passed on by hand.
        area->refresh();
        zone->addComponent<Toucher>()->label = "zone";
        std::vector<SceneObject*> movers;
        // The movers stand at x = -6 to 5, one unit apart and half a unit wide, so they do not
        // touch one another. The zone reaches 15 units to each side and holds them all, with room
        // for the new one at x = 8.
        for (int i = 0; i < kMovers; ++i)
            movers.push_back(mover("M" + std::to_string(i), static_cast<float>(i) - 6.0f));
        int step = 0;
        // Captures by reference, so it sees the loop's current step number. Step 1 brings the
        // enters, which makes step 2 the first in which a stay is heard; testing for M0 as well
        // makes the change happen once, in the middle of that step's events.
        zone->addComponent<Meddler>()->stay = [&](Collider& other) {
            // Copied before anything changes: the name is looked at again after the switch, when
            // the object may have been destroyed.
            const std::string name = other.gameObject().name();
            if (step == 2 && name == "M0") {
                switch (c.change) {
                    case Change::DestroyMover:
                        local.scene().destroy(movers[0]);
                        break;
                    case Change::DisableMoverAndEnableLater:
                        movers[0]->getComponent<Collider>()->setEnabled(false);
                        break;
                    case Change::AddMover:
                        mover("New", 8.0f);
                        break;
                    case Change::MoveOutAndAdd:
                        // The zone is 2 units high, so a height of 50 is far outside it, and the
                        // pair ends by moving apart, with both colliders still in the world.
                        movers[0]->transform().setPosition({0, 50, 0});
                        mover("New", 8.0f);
                        break;
                    case Change::DestroyZone:
                        local.scene().destroy(zone);
                        break;
                }
            }
            if (step == 5 && name == "M1" && c.change == Change::DisableMoverAndEnableLater)
                movers[0]->getComponent<Collider>()->setEnabled(true);
        };

        std::vector<std::vector<std::string>> steps;
        // The counter is the variable declared above, not one of the loop's own, because the
        // handler reads it while the step runs. Events are taken out after each step, so steps[0]
        // holds those of step 1.
        for (step = 1; step <= kSteps; ++step) {
            local.step(kStep);
            steps.push_back(events());
            events().clear();
        }
        auto from3 = [&](const std::string& label, const std::string& other) {
            std::string seen;
            // Index 2 is step 3, the first step that begins after the change.
            for (int i = 2; i < kSteps; ++i)
                seen += (seen.empty() ? "" : " ") + heard(steps[static_cast<size_t>(i)], label, other);
            return seen;
        };
        if (c.change == Change::DestroyZone) {  // the zone's own record goes with it
            EXPECT_EQ(from3("M0", "Zone"), c.first);
        } else {
            EXPECT_EQ(from3("zone", "M0"), c.first);
            EXPECT_EQ(from3("zone", "New"), c.added);
        }
        for (int m = 1; m < kMovers; ++m) {
            const std::string name = "M" + std::to_string(m);
            for (int i = 0; i < kSteps; ++i) {
                // The zone is destroyed in the middle of step 2, yet each mover must still hear
                // its stay in that step. Silence starts at index 2, which is step 3. What the zone
                // itself heard is not compared in that case.
                const bool gone = c.change == Change::DestroyZone && i >= 2;
                const std::string expected = gone ? "-" : i == 0 ? "enter" : "stay";
                EXPECT_EQ(heard(steps[static_cast<size_t>(i)], name, "Zone"), expected)
                    << name << " step " << i + 1;
                if (c.change != Change::DestroyZone) {
                    EXPECT_EQ(heard(steps[static_cast<size_t>(i)], "zone", name), expected)
                        << name << " step " << i + 1;
                }
            }
        }
    }
}

// ---- Collisions and the rules -------------------------------------------------------------------

TEST_F(PhysicsTest, FallingBodyLandsOnABoxOnceAndBothSidesHearIt) {
    SceneObject* floor = box("Floor", {0, 0, 0}, {10, 1, 10});
    // The floor's top is at 0.5, so a crate one unit high comes to rest with its centre at 1. It
    // falls 2 units from 3, which gives about 6.3 units a second at the landing, well past the 5
    // asked for below.
    SceneObject* crate = box("Crate", {0, 3, 0}, {1, 1, 1});
    body(crate);
    Toucher* onFloor = toucher(floor, "floor");
    Toucher* onCrate = toucher(crate, "crate");
    run(3.0);  // long enough to rest and fall asleep

    EXPECT_EQ(eventsOf("floor"), std::vector<std::string>{"hit:Crate"});
    EXPECT_EQ(eventsOf("crate"), std::vector<std::string>{"hit:Floor"});
    EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.02f);
    // Both the count and the guard for hits[0]: a second landing fails here, and so does none.
    ASSERT_EQ(onCrate->hits.size(), 1u);
    const Collision& hit = onCrate->hits[0];
    EXPECT_EQ(hit.object, floor);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);    // from the floor towards the crate
    EXPECT_LT(hit.relativeVelocity.y, -5.0f);  // fell about 2 units
    EXPECT_NEAR(hit.point.y, 0.5f, 0.1f);
    ASSERT_EQ(onFloor->hits.size(), 1u);
    // Each side gets the contact from its own point of view. The normal points from the other
    // object towards the listener, and the relative velocity is the listener's less the other's,
    // so the floor sees both with their signs turned round.
    EXPECT_NEAR(onFloor->hits[0].normal.y, -1.0f, 1e-3f);
    EXPECT_GT(onFloor->hits[0].relativeVelocity.y, 5.0f);
}

TEST_F(PhysicsTest, BodyMovingAlongTheGroundLandsOnlyOnce) {
    // Bullet renews or drops contact points as bodies roll and slide; none of that is a landing.
    for (bool ball : {true, false}) {
        for (bool child : {false, true}) {
            SCOPED_TRACE(testing::Message() << (ball ? "ball" : "box") << (child ? " on a child" : ""));
            Runtime local;
            SceneObject* floor = local.scene().createObject("Floor");
            floor->transform().setPosition({0, -0.5f, 0});
            // The slab's top is at y = 0 and it reaches 100 units each way, so the mover falls a
            // short way once and cannot run off the edge in the 4 seconds that follow.
            floor->addComponent<BoxCollider>()->size = {200, 1, 200};
            floor->getComponent<Collider>()->refresh();
            SceneObject* mover = local.scene().createObject("Mover");
            mover->transform().setPosition({0, 0.6f, 0});
            // Turned by 30 degrees and pushed along x with some z, the box slides at an angle to
            // its faces, so its contact points change as it goes.
            mover->transform().setEulerAngles({0, 30, 0});
            SceneObject* holder = child ? local.scene().createObject("Part", mover) : mover;
            if (child) holder->transform().setLocalPosition({0, 0.05f, 0});  // a body of compound shape
            if (ball)
                holder->addComponent<SphereCollider>();
            else
                holder->addComponent<BoxCollider>();
            auto* rb = mover->addComponent<Rigidbody>();
            rb->setVelocity({6, 0, 2});
            // Sits on the object that has the collider, which in the child cases is not the one
            // that has the body. The landing must still be heard there.
            auto* heard = holder->addComponent<Toucher>();
            local.runFrames(200, kStep);
            EXPECT_GT(mover->transform().position().x, 2.0f);  // it went some way
            EXPECT_EQ(heard->hits.size(), 1u);
        }
    }
}

TEST_F(PhysicsTest, LayerTableAndIgnoredPairsLetABodyFallThroughWithoutEvents) {
    enum class Rule { None, Layers, Pair, PairAfterLanding, LayersUndone };
    struct Case {
        const char* name;
        Rule rule;
        bool fallsThrough;
    };
    const Case cases[] = {
        {"no rule", Rule::None, false},
        {"the layers do not collide", Rule::Layers, true},
        {"the pair is ignored", Rule::Pair, true},
        {"the pair is ignored once it rests", Rule::PairAfterLanding, true},
        {"the layers collide again", Rule::LayersUndone, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime local;
        Scene& s = local.scene();
        auto make = [&](const char* name, glm::vec3 at, glm::vec3 size, bool trigger, int layer) {
            SceneObject* o = s.createObject(name);
            o->setLayer(layer);
            o->transform().setPosition(at);
            auto* b = o->addComponent<BoxCollider>();
            b->size = size;
            b->isTrigger = trigger;
            b->refresh();
            return o;
        };
        SceneObject* floor = make("Floor", {0, 0, 0}, {10, 1, 10}, false, 8);
        // The zone fills y = 1.75 to 2.25, on the crate's way from 4 down to the floor. A rule
        // therefore has to silence the trigger pair as well as the collision for the event list to
        // stay empty.
        SceneObject* zone = make("Zone", {0, 2, 0}, {4, 0.5f, 4}, true, 8);
        SceneObject* crate = make("Crate", {0, 4, 0}, {1, 1, 1}, false, 9);
        crate->addComponent<Rigidbody>();
        auto* heard = crate->addComponent<Toucher>();
        Physics& p = local.physics();
        const auto* floorBox = floor->getComponent<Collider>();
        const auto* zoneBox = zone->getComponent<Collider>();
        const auto* crateBox = crate->getComponent<Collider>();
        if (c.rule == Rule::Layers || c.rule == Rule::LayersUndone) p.ignoreLayerCollision(8, 9);
        // Names the two layers the other way round from the line before, so it also shows that a
        // rule belongs to the pair and not to an order. The last argument takes the rule back.
        if (c.rule == Rule::LayersUndone) p.ignoreLayerCollision(9, 8, false);
        if (c.rule == Rule::Pair) {
            // One pair is given as floor and crate, the other as crate and zone, so the order of
            // the arguments must not matter here either.
            p.ignoreCollision(*floorBox, *crateBox);
            p.ignoreCollision(*crateBox, *zoneBox);
        }
        EXPECT_EQ(p.layersCollide(8, 9), c.rule != Rule::Layers);
        EXPECT_EQ(p.layersCollide(9, 8), c.rule != Rule::Layers);
        local.runFrames(100, kStep);
        // The rule comes when the crate has lain on the floor for over a second, so ignoring the
        // pair has to end a contact that exists and set a resting body moving again. The landing
        // itself was rightly heard, so it is cleared before the fall.
        if (c.rule == Rule::PairAfterLanding) {
            EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.02f);
            heard->hits.clear();
            p.ignoreCollision(*floorBox, *crateBox);
            local.runFrames(50, kStep);
        }
        if (c.fallsThrough) {
            EXPECT_LT(crate->transform().position().y, -1.0f);
            EXPECT_TRUE(heard->hits.empty());
        } else {
            EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.02f);
            EXPECT_EQ(heard->hits.size(), 1u);
        }
        // Complete silence is expected where the rule stood from the start. When the pair is
        // ignored after the landing, the crate has already passed the zone and hit the floor, so
        // the list is not empty.
        if (c.rule == Rule::Layers || c.rule == Rule::Pair) {
            EXPECT_TRUE(events().empty());
        }
        events().clear();
    }
}

// ---- Ray casts ----------------------------------------------------------------------------------

TEST_F(PhysicsTest, RaycastFindsTheNearestHitWithinTheMaskAndDistance) {
    // Walls across the ray at z = 5, 10 and 15 (faces 0.5 nearer), on layers 0, 4 and 13, and a
    // trigger in front of them all.
    SceneObject* near = box("Near", {0, 0, 5}, {4, 4, 1});
    SceneObject* middle = box("Middle", {0, 0, 10}, {4, 4, 1});
    // The layer changes after the collider has entered the world, and no step runs before the
    // rays. The mask must be matched against the layer the object has now.
    middle->setLayer(4);
    SceneObject* far = box("Far", {0, 0, 15}, {4, 4, 1});
    far->setLayer(13);
    box("Mist", {0, 0, 2}, {4, 4, 1}, true);
    struct Case {
        const char* name;
        LayerMask mask;
        float maxDistance;
        bool triggers;
        const char* expected;  // null: no hit
        float distance;
    };
    // The two reaches of 4.49 and 4.51 lie on either side of the near face at 4.5. The trigger's
    // face, at 1.5, is nearer than all the walls, so the cases that do not ask for triggers also
    // show that it is passed over.
    const Case cases[] = {
        {"nearest of several", kAllLayers, 100, false, "Near", 4.5f},
        {"mask skips the nearest", layerBit(4) | layerBit(13), 100, false, "Middle", 9.5f},
        {"mask of one far layer", layerBit(13), 100, false, "Far", 14.5f},
        {"mask of no wall's layer", layerBit(7), 100, false, nullptr, 0},
        {"just short of the nearest", kAllLayers, 4.49f, false, nullptr, 0},
        {"just past the nearest face", kAllLayers, 4.51f, false, "Near", 4.5f},
        {"infinite reach", layerBit(13), INFINITY, false, "Far", 14.5f},
        {"triggers when asked", kAllLayers, 100, true, "Mist", 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The direction has length 2 on purpose. Reach and distance are still in world units, so
        // the near face is found at 4.5 and not at 2.25.
        auto hit = physics().raycast({0, 0, 0}, {0, 0, 2}, c.maxDistance, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->object->name(), c.expected);
        EXPECT_EQ(hit->collider, hit->object->getComponent<Collider>());
        EXPECT_EQ(hit->transform, &hit->object->transform());
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        // The ray starts at the origin and runs along z, so the distance and the z of the point
        // are the same number.
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    }
    EXPECT_EQ(physics().raycast({0, 0, 0}, {0, 0, 0}, 100).has_value(), false);  // no direction
    EXPECT_EQ(physics().raycast({0, 0, 5}, {0, 0, 1}, 100)->object, middle);     // starts inside Near
    (void)near;
    (void)far;
}

// A creature's head is a collider on a child that moves only because its body does.
TEST_F(PhysicsTest, RaysFindAStaticColliderWhereTheGameMovedItOrItsParent) {
    enum class Move { Itself, Parent, ParentTurned, Grandparent };
    struct Case {
        const char* name;
        Move move;
        glm::vec3 now;  // where the collider stands after the move
    };
    // The part hangs 2 units along x from its parent. A quarter turn about y takes (2, 0, 0) to
    // (0, 0, -2); moving the parent or the grandparent adds 10 or -10 to z.
    const Case cases[] = {
        {"its own object moved", Move::Itself, {5, 0, 0}},
        {"its parent moved", Move::Parent, {2, 0, 10}},
        {"its parent turned", Move::ParentTurned, {0, 0, -2}},
        {"its parent's parent moved", Move::Grandparent, {2, 0, -10}},
    };
    // Looks straight down from 10 units above the place, with a reach of 20, and gives the name of
    // what it meets first.
    auto hitAt = [&](glm::vec3 p) {
        auto hit = physics().raycast(p + glm::vec3(0, 10, 0), {0, -1, 0}, 20);
        return hit ? hit->object->name() : std::string("nothing");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* top = rt.scene().createObject("Top");
        SceneObject* parent = rt.scene().createObject("Parent", top);
        SceneObject* part = box("Part", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
        part->transform().setParent(&parent->transform());
        part->transform().setLocalPosition({2, 0, 0});
        rt.step(kStep);
        // Shows that the part was found at its old place, or finding nothing there after the move
        // would prove nothing.
        ASSERT_EQ(hitAt({2, 0, 0}), "Part");
        switch (c.move) {
            case Move::Itself:
                part->transform().setPosition({5, 0, 0});
                break;
            case Move::Parent:
                parent->transform().setPosition({0, 0, 10});
                break;
            case Move::ParentTurned:
                parent->transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
                break;
            case Move::Grandparent:
                top->transform().setPosition({0, 0, -10});
                break;
        }
        rt.step(kStep);
        EXPECT_EQ(hitAt(c.now), "Part");
        EXPECT_EQ(hitAt({2, 0, 0}), "nothing");
        rt.scene().destroy(top);  // the part goes with it
        rt.step(0.0);
    }
}

// An object with two colliders finds both after bodies have left the world and others taken their
// places in its lists, or after it was re-parented; each case ends with the object at (5, 0, 0),
// its box there and its sphere three units ahead, and the next ray sees them there.
TEST_F(PhysicsTest, AMovedObjectsCollidersAreSeenByTheNextRayAfterBodiesLeftOrItWasReparented) {
    enum class Change { None, EarlierLeft, OwnBoxLeft, ReparentedUnderMoved, ParentMovedLater };
    struct Case {
        const char* name;
        Change change;
        bool boxSeen;
    };
    const Case cases[] = {
        {"moved", Change::None, true},
        {"moved after a collider made before it left", Change::EarlierLeft, true},
        {"moved after its own box left", Change::OwnBoxLeft, false},
        {"put under a parent that stands there", Change::ReparentedUnderMoved, true},
        {"put under a parent that then moves there", Change::ParentMovedLater, true},
    };
    auto hitAt = [&](float x, float z) {
        auto hit = physics().raycast({x, 10, z}, {0, -1, 0}, 20);
        return hit ? hit->object->name() : std::string("nothing");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* early = box("Early", {-10, 0, 0}, {1, 1, 1});
        SceneObject* twin = box("Twin", {0, 0, 0}, {1, 1, 1});
        twin->setActive(false);
        auto* sphere = twin->addComponent<SphereCollider>();
        // The box covers z = -0.5 to 0.5 and the sphere z = 2.5 to 3.5, so a ray down at z = 0 or
        // z = 3 tells which of the two colliders followed the object.
        sphere->center = {0, 0, 3};
        twin->setActive(true);
        SceneObject* other = box("Other", {20, 0, 0}, {1, 1, 1});
        SceneObject* carrier = rt.scene().createObject("Carrier");
        // The carrier stands at its place before the twin is put under it, so here the change of
        // parent is the only thing that moves the twin.
        if (c.change == Change::ReparentedUnderMoved) carrier->transform().setPosition({5, 0, 0});
        rt.step(kStep);
        ASSERT_EQ(hitAt(0, 3), "Twin");
        switch (c.change) {
            case Change::None:
                twin->transform().setPosition({5, 0, 0});
                break;
            case Change::EarlierLeft:
                rt.scene().destroy(early);
                // Forgotten here so that the cleanup at the end of the case does not destroy it
                // again. The step that follows lets the collider leave before the twin moves,
                // which is the order this case is about.
                early = nullptr;
                rt.step(kStep);
                twin->transform().setPosition({5, 0, 0});
                break;
            case Change::OwnBoxLeft:
                // Takes out one of the object's two colliders. The sphere must go on following the
                // object, and the box must not appear at the new place.
                twin->getComponent<BoxCollider>()->setEnabled(false);
                rt.step(kStep);
                twin->transform().setPosition({5, 0, 0});
                break;
            case Change::ReparentedUnderMoved:
                // With false the twin keeps its local pose, which is the origin, and so jumps to
                // where the carrier stands, (5, 0, 0).
                twin->transform().setParent(&carrier->transform(), false);
                break;
            case Change::ParentMovedLater:
                twin->transform().setParent(&carrier->transform());
                // A step passes between the change of parent and the move, so the twin's colliders
                // must be found through the carrier although the twin's own transform is not
                // touched again.
                rt.step(kStep);
                carrier->transform().setPosition({5, 0, 0});
                break;
        }
        rt.step(kStep);
        EXPECT_EQ(hitAt(5, 0), c.boxSeen ? "Twin" : "nothing");
        EXPECT_EQ(hitAt(5, 3), "Twin");
        EXPECT_EQ(hitAt(0, 0), "nothing");
        EXPECT_EQ(hitAt(0, 3), "nothing");
        EXPECT_EQ(hitAt(20, 0), "Other");
        // In the two cases with a carrier the twin is its child and goes with it, so it is
        // destroyed by itself only when it has no parent.
        if (!twin->transform().parent()) rt.scene().destroy(twin);
        for (SceneObject* o : {early, other, carrier})
            if (o) rt.scene().destroy(o);
        rt.step(0.0);
    }
}

// A moved collider's box in the broadphase is worked out from its shape's size and its pose: a
// shape turned on its side, by its own object or by a parent, is hit at its far ends and missed
// just beyond them.
TEST_F(PhysicsTest, ATurnedShapeIsHitToItsEndsAfterItMoves) {
    enum class Kind { Box, Capsule, OffCentreSphere };
    struct Case {
        const char* name;
        Kind kind;
        bool byParent;
        std::vector<float> hits, misses;  // along X from the object, rays straight down
    };
    // Lying on its side, a shape 3 long reaches from -1.5 to 1.5, so 1.4 is inside and 1.7
    // outside. The sphere's centre turns from (0, 1, 0) to (-1, 0, 0); with a radius of 0.5 it
    // covers -1.5 to -0.5, so it is hit at -1.4 and -0.6 and missed at 0.2.
    const Case cases[] = {
        {"a tall box turned on its side", Kind::Box, false, {-1.4f, 1.4f}, {-1.7f, 1.7f}},
        {"a capsule turned by its parent", Kind::Capsule, true, {-1.4f, 1.4f}, {-1.7f, 1.7f}},
        {"a sphere off its centre, turned", Kind::OffCentreSphere, false, {-1.4f, -0.6f}, {-1.7f, 0.2f}},
    };
    auto hitAt = [&](float x) {
        auto hit = physics().raycast({x, 10, 0}, {0, -1, 0}, 20);
        return hit ? hit->object->name() : std::string("nothing");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* holder = rt.scene().createObject("Holder");
        SceneObject* part = rt.scene().createObject("Part", holder);
        part->setActive(false);
        switch (c.kind) {
            case Kind::Box:
                part->addComponent<BoxCollider>()->size = {1, 3, 1};
                break;
            case Kind::Capsule: {
                auto* capsule = part->addComponent<CapsuleCollider>();
                capsule->height = 3;
                capsule->radius = 0.5f;
                break;
            }
            case Kind::OffCentreSphere: {
                auto* sphere = part->addComponent<SphereCollider>();
                sphere->center = {0, 1, 0};
                break;
            }
        }
        part->setActive(true);
        rt.step(kStep);
        const glm::quat onItsSide = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
        // The turn goes to the part itself or to its holder. The holder is then moved to x = 10 in
        // either case, so the part always gets at least some of its new pose from above.
        Transform& turned = c.byParent ? holder->transform() : part->transform();
        turned.setRotation(onItsSide);
        holder->transform().setPosition({10, 0, 0});
        rt.step(kStep);
        for (float x : c.hits)
            EXPECT_EQ(hitAt(10 + x), "Part") << "at " << x;
        for (float x : c.misses)
            EXPECT_EQ(hitAt(10 + x), "nothing") << "at " << x;
        rt.scene().destroy(holder);
        rt.step(0.0);
    }
}

// A creature's head is placed from its creature's pose and the local pose kept for it, without a
// read of its own transform, while nothing about the head itself changed. Whatever changes in a
// step (the creature's pose, the head's own pose before or after the creature's in the same step,
// the head's parent, a collider put under the head, a scale above that shears), the head is met
// where its transform now stands and no longer where it stood.
TEST_F(PhysicsTest, AHeadIsMetWhereItStandsWhateverMovedOrChangedAboveIt) {
    enum class Change {
        CreatureMovedAndTurned,
        HeadMovedThenCreature,
        CreatureMovedThenHead,
        HeadMovedAStepBefore,
        HeadTakenByAnother,
        EarAddedUnderTheHead,
        CreatureGrew,
        ShearedAbove
    };
    struct Case {
        const char* name;
        Change change;
    };
    const Case cases[] = {
        {"the creature moved and turned", Change::CreatureMovedAndTurned},
        {"the head moved, then the creature in the same step", Change::HeadMovedThenCreature},
        {"the creature moved, then the head in the same step", Change::CreatureMovedThenHead},
        {"the head moved a step before the creature", Change::HeadMovedAStepBefore},
        {"the head was put under another object, then the creature moved", Change::HeadTakenByAnother},
        {"a collider was put under the head, then the creature moved", Change::EarAddedUnderTheHead},
        {"the creature grew as it moved", Change::CreatureGrew},
        {"the creature turned under a stretched parent", Change::ShearedAbove},
    };
    auto hitAt = [&](glm::vec3 p) {
        auto hit = physics().raycast(p + glm::vec3(0, 20, 0), {0, -1, 0}, 40);
        return hit ? hit->object->name() : std::string("nothing");
    };
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* herd = rt.scene().createObject("Herd");
        // A scale that differs by axis, above a creature turned by 45 degrees, makes a shear,
        // which a position, a rotation and a scale cannot express together. The head's place then
        // cannot be had by joining two simple poses.
        if (c.change == Change::ShearedAbove) herd->transform().setLocalScale({3, 1, 1});
        SceneObject* creature = box("Creature", {0, 0, 0}, {1, 1, 1});
        creature->transform().setParent(&herd->transform(), false);
        if (c.change == Change::ShearedAbove)
            creature->transform().setLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
        SceneObject* head = rt.scene().createObject("Head", creature);
        head->transform().setLocalPosition({0, 0, 3});
        shape<SphereCollider>(head)->radius = 0.3f;
        SceneObject* other = rt.scene().createObject("Other");
        other->transform().setPosition({-20, 0, 0});
        SceneObject* ear = nullptr;
        rt.step(kStep);
        rt.step(kStep);  // the head has been placed from its creature once
        const glm::vec3 before = head->transform().position();
        ASSERT_EQ(hitAt(before), "Head");
        Transform& body = creature->transform();
        // The quarter turn takes a local (0, 0, 3) to (3, 0, 0), so a head left alone ends at (13,
        // 0, 0). A head moved to (3, 0, 0) ends at (10, 0, -3), whether it was moved before or
        // after the creature.
        switch (c.change) {
            case Change::CreatureMovedAndTurned:
                body.setPositionAndRotation({10, 0, 0}, quarter);
                break;
            case Change::HeadMovedThenCreature:
                head->transform().setLocalPosition({3, 0, 0});
                body.setPositionAndRotation({10, 0, 0}, quarter);
                break;
            case Change::CreatureMovedThenHead:
                body.setPositionAndRotation({10, 0, 0}, quarter);
                head->transform().setLocalPosition({3, 0, 0});
                break;
            case Change::HeadMovedAStepBefore:
                head->transform().setLocalPosition({3, 0, 0});
                rt.step(kStep);
                body.setPositionAndRotation({10, 0, 0}, quarter);
                break;
            case Change::HeadTakenByAnother:
                // The head keeps its local pose under the new parent and so stands at (-20, 0, 3).
                // The creature's move after that must not take it along.
                head->transform().setParent(&other->transform(), false);
                rt.step(kStep);
                body.setPositionAndRotation({10, 0, 0}, quarter);
                break;
            case Change::EarAddedUnderTheHead:
                ear = rt.scene().createObject("Ear", head);
                ear->transform().setLocalPosition({2, 0, 0});
                shape<SphereCollider>(ear)->radius = 0.3f;
                rt.step(kStep);
                body.setPositionAndRotation({10, 0, 0}, quarter);
                break;
            case Change::CreatureGrew:
                // Doubling the scale doubles the head's distance too: the local 3 along z becomes
                // 6, and the head ends at (10, 0, 6).
                body.setLocalScale({2, 2, 2});
                body.setPosition({10, 0, 0});
                break;
            case Change::ShearedAbove:
                // Only the local rotation changes. Under the stretch by 3 the head goes from about
                // (6.4, 0, 2.1) to (9, 0, 0).
                body.setLocalRotation(quarter);
                break;
        }
        rt.step(kStep);
        const glm::vec3 now = head->transform().position();
        // The head's radius is 0.3, so having moved by more than 1 it cannot still cover its old
        // place, and the ray there may be expected to find nothing.
        ASSERT_GT(glm::length(now - before), 1.0f);
        EXPECT_EQ(hitAt(now), "Head");
        EXPECT_EQ(hitAt(before), "nothing");
        if (ear) {
            // The ear hangs from the head, which hangs from the creature, so its place depends on
            // two poses above it.
            EXPECT_EQ(hitAt(ear->transform().position()), "Ear");
        }
        for (SceneObject* o : {herd, head, other})
            rt.scene().destroy(o);
        rt.step(0.0);
    }
}

// A walking creature is a static collider that the game moves. Static colliders are never searched
// against each other, so what it walks into while that stands still must be found from its own
// move: a resting body, or a still kinematic trigger. A herd of a few hundred others stands about
// (their tree is built again once they are all in), and rays still pick the nearest of them.
TEST_F(PhysicsTest, ACollidersTheGameMovesMeetWhatStandsStillAmongAHerd) {
    enum class Still { RestingCrate, KinematicZone };
    struct Case {
        const char* name;
        Still still;
        const char* seen;  // the first event the walker hears
    };
    const Case cases[] = {
        {"a crate resting on the floor", Still::RestingCrate, "hit:Still"},
        {"a kinematic trigger zone", Still::KinematicZone, "enter:Still"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events().clear();
        SceneObject* herd = rt.scene().createObject("Herd");
        // Fills 15 rows of 20, two units apart, from x = -20 to 18 and z = 20 to 48. The column is
        // the remainder and the row the whole quotient, and the walker's path along z = 0 stays
        // clear of them.
        for (int i = 0; i < 300; ++i) {
            SceneObject* deer = box(
                "Deer",
                {-20.0f + static_cast<float>(i % 20) * 2.0f, 0.5f, 20.0f + static_cast<float>(i / 20) * 2.0f},
                {0.5f, 1.0f, 0.5f});
            deer->transform().setParent(&herd->transform());
        }
        SceneObject* floor = box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        SceneObject* still = box("Still", {0, 0.5f, 0}, {1, 1, 1}, c.still == Still::KinematicZone);
        // Both kinds of still object carry a body; the walker has none. An event between them
        // therefore has to come from the still one's body, although it is the walker that moves.
        body(still, c.still == Still::KinematicZone);
        run(3.0);  // the crate settles and sleeps
        SceneObject* walker = box("Walker", {-4, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
        toucher(walker, "walker");
        // Forty moves of 0.1 bring the walker from x = -4 to 0. Its half width of 0.25 and the
        // other's 0.5 meet at -0.75, after about 33 moves. Its underside is at 0.25, clear of the
        // floor.
        for (int i = 0; i < 40; ++i) {
            walker->transform().translate({0.1f, 0, 0}, true);
            rt.step(kStep);
        }
        std::vector<std::string> seen = eventsOf("walker");
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), c.seen);
        // A ray along the herd's first row meets its nearest deer.
        auto hit = physics().raycast({-30, 0.5f, 20}, {1, 0, 0}, 100);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->object->name(), "Deer");
        // The first deer stands at x = -20 and is half a unit wide, so its near face is at -20.25.
        // The other nineteen in the row lie behind it on the same ray.
        EXPECT_NEAR(hit->point.x, -20.25f, 1e-3f);
        for (SceneObject* o : {herd, floor, still, walker})
            rt.scene().destroy(o);
        rt.step(0.0);
    }
}

// A row of posts, one of which leaves the world so that the last takes its place in the world's
// lists; the game then changes the last post while it stands still, and rays see the change at the
// next step, while the posts around it stay where they were.
TEST_F(PhysicsTest, ARestingColliderTheGameChangesIsSeenAfterAnotherLeftTheWorld) {
    enum class Change { Move, Recentre, MakeTrigger };
    struct Case {
        const char* name;
        Change change;
        bool seenAtNewPlace;  // a ray down at z = 5 finds it
    };
    const Case cases[] = {
        {"moved", Change::Move, true},
        {"centre moved", Change::Recentre, true},
        {"made a trigger", Change::MakeTrigger, false},
    };
    auto hitAt = [&](float x, float z) {
        auto hit = physics().raycast({x, 10, z}, {0, -1, 0}, 20);
        return hit ? hit->object->name() : std::string("nothing");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* posts[4];
        for (int i = 0; i < 4; ++i)
            posts[i] = box("Post " + std::to_string(i), {3.0f * static_cast<float>(i), 0, 0}, {1, 1, 1});
        rt.step(kStep);
        // Disabling the second post takes its collider out of the world while the object stays.
        // The step after it lets that happen before the last post is changed.
        posts[1]->getComponent<Collider>()->setEnabled(false);
        rt.step(kStep);
        auto* last = posts[3]->getComponent<BoxCollider>();
        switch (c.change) {
            case Change::Move:
                posts[3]->transform().setPosition({9, 0, 5});
                break;
            case Change::Recentre:
                // The field is written directly, with no call that announces it, and the transform
                // does not change. The next step has to notice the new centre by itself.
                last->center = {0, 0, 5};
                break;
            case Change::MakeTrigger:
                // A ray passes over triggers unless asked for them, so the post, which has not
                // moved, is now found at neither of the two places.
                last->isTrigger = true;
                break;
        }
        rt.step(kStep);
        EXPECT_EQ(hitAt(9, 0), "nothing");
        EXPECT_EQ(hitAt(9, 5), c.seenAtNewPlace ? "Post 3" : "nothing");
        EXPECT_EQ(hitAt(0, 0), "Post 0");
        EXPECT_EQ(hitAt(3, 0), "nothing");
        EXPECT_EQ(hitAt(6, 0), "Post 2");
        for (SceneObject* o : posts)
            rt.scene().destroy(o);
        rt.step(0.0);
    }
}

// A post that the game moves and turns at every step, with nothing looking at it in between,
// is met where it now stands by whatever looks next: a ray, a box query, a controller's sweep and
// a falling body. It ends at x = 10 turned a quarter, long along x: its ends at x = 8 and 12.
TEST_F(PhysicsTest, AStaticColliderMovedOftenWhileUnseenIsMetWhereItNowStands) {
    enum class Probe { Ray, BoxQuery, Sweep, FallingBody };
    struct Case {
        const char* name;
        Probe probe;
        int moves;
    };
    const Case cases[] = {
        {"a ray after one move", Probe::Ray, 1},
        {"a ray after many", Probe::Ray, 12},
        {"a box query after many", Probe::BoxQuery, 12},
        {"a controller's sweep after many", Probe::Sweep, 12},
        {"a falling body after many", Probe::FallingBody, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events().clear();
        SceneObject* post = box("Post", {0, 0, 0}, {1, 1, 4});
        rt.step(kStep);
        for (int i = 1; i <= c.moves; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(c.moves);
            // Place and turn advance together by the same fraction: twelve moves go about 0.83
            // units and 7.5 degrees each, while a single move makes the whole change at once.
            post->transform().setPositionAndRotation(
                {10.0f * t, 0, 0}, glm::angleAxis(glm::radians(90.0f * t), glm::vec3(0, 1, 0)));
            rt.step(kStep);
        }
        std::vector<SceneObject*> made{post};
        switch (c.probe) {
            case Probe::Ray:
                // These places are 0.2 inside the two ends. An unturned post would be just one
                // unit wide along x, from 9.5 to 10.5, and both rays would miss it.
                for (float x : {8.2f, 11.8f}) {
                    auto hit = physics().raycast({x, 10, 0}, {0, -1, 0}, 20);
                    ASSERT_TRUE(hit.has_value());
                    EXPECT_EQ(hit->object->name(), "Post");
                    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
                }
                // An unturned post would reach to z = 2 and be hit here; the turned one ends at z
                // = 0.5.
                EXPECT_FALSE(physics().raycast({10, 10, 1.5f}, {0, -1, 0}, 20).has_value());
                break;
            case Probe::BoxQuery: {
                // Bullet's own contact query, which finds candidates by their boxes in the broadphase.
                struct Count : btCollisionWorld::ContactResultCallback {
                    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                                             const btCollisionObjectWrapper*, int, int) override {
                        ++contacts;
                        return 0;
                    }
                    int contacts = 0;
                };
                btSphereShape ball(0.3f);
                auto contactsAt = [&](glm::vec3 p) {
                    // The probe is never added to the world: Bullet's contactTest takes an object
                    // from outside and compares it with those within. The object only points at
                    // the shape, so the ball is declared outside the function and outlives each
                    // probe.
                    btCollisionObject probe;
                    probe.setCollisionShape(&ball);
                    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(p)));
                    Count count;
                    physics().impl().world().contactTest(&probe, count);
                    return count.contacts;
                };
                // At x = 11.8 the ball lies inside the far end. At z = 1.5 its radius of 0.3
                // leaves it at 1.2, well short of the turned post's side at 0.5.
                EXPECT_GT(contactsAt({11.8f, 0, 0}), 0);
                EXPECT_EQ(contactsAt({10, 0, 1.5f}), 0);
                break;
            }
            case Probe::Sweep: {
                SceneObject* walker = rt.scene().createObject("Walker");
                // The capsule stands up from its object's position, so starting lower brings its
                // body level with the post, which fills just y = -0.5 to 0.5.
                walker->transform().setPosition({4, -0.9f, 0});
                auto* cc = walker->addComponent<CharacterController>();
                made.push_back(walker);
                // One move asks for x = 10, past the near end at 8. The sweep has to stop the
                // capsule with its radius and its skin still in front of that end.
                CollisionFlags flags = cc->move({6, 0, 0});
                EXPECT_TRUE(flags.sides);
                EXPECT_NEAR(walker->transform().position().x, 8.0f - cc->radius - cc->skinWidth, 0.02f);
                break;
            }
            case Probe::FallingBody: {
                // Above the far end, where an unturned post would leave nothing to land on. It
                // comes to rest at the post's top, 0.5, plus its own half height of 0.25.
                SceneObject* crate = box("Crate", {11.5f, 2, 0}, {0.5f, 0.5f, 0.5f});
                body(crate);
                toucher(crate, "crate");
                made.push_back(crate);
                run(1.5);
                EXPECT_EQ(eventsOf("crate"), std::vector<std::string>{"hit:Post"});
                EXPECT_NEAR(crate->transform().position().y, 0.75f, 0.05f);
                break;
            }
        }
        for (SceneObject* o : made)
            rt.scene().destroy(o);
        rt.step(0.0);
    }
}

TEST_F(PhysicsTest, DisabledDeactivatedOrDestroyedCollidersLeaveRayCasts) {
    enum class Leave { Disable, Deactivate, DeactivateParent, Destroy };
    const Leave ways[] = {Leave::Disable, Leave::Deactivate, Leave::DeactivateParent, Leave::Destroy};
    for (Leave way : ways) {
        SCOPED_TRACE(static_cast<int>(way));
        SceneObject* holder = rt.scene().createObject("Holder");
        SceneObject* wall = box("Wall", {0, 0, 5}, {4, 4, 1});
        wall->transform().setParent(&holder->transform());
        rt.step(kStep);
        // The wall must be seen first; otherwise a ray that finds nothing later would say nothing
        // about how it left.
        ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, 100).has_value());
        switch (way) {
            case Leave::Disable:
                wall->getComponent<Collider>()->setEnabled(false);
                break;
            case Leave::Deactivate:
                wall->setActive(false);
                break;
            case Leave::DeactivateParent:
                holder->setActive(false);
                break;
            case Leave::Destroy:
                rt.scene().destroy(wall);
                break;
        }
        rt.step(kStep);
        EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, 100).has_value());
        if (way == Leave::Disable) {
            wall->getComponent<Collider>()->setEnabled(true);
            // No step is run between enabling and the ray: a collider that comes back is met at
            // once, unlike a moved one, which is met after the next step.
            EXPECT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, 100).has_value());
        }
        if (way == Leave::DeactivateParent) {
            holder->setActive(true);
            // Here the collider comes back through its parent, and again it is seen without a
            // step.
            EXPECT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, 100).has_value());
        }
        rt.scene().destroy(holder);
        rt.step(0.0);
    }
}

TEST_F(PhysicsTest, CollidersFollowTheirObjectsWithTheirScale) {
    SceneObject* parent = rt.scene().createObject("Parent");
    parent->transform().setLocalScale({2, 2, 2});
    SceneObject* ball = rt.scene().createObject("Ball", parent);
    auto* sphere = ball->addComponent<SphereCollider>();
    sphere->center = {0, 0, 1};  // one unit of the object's own, two in the world
    // The centre was set after the sphere had been added. This brings the world up to date with it
    // without a step.
    physics().syncTransforms();
    auto hit = physics().raycast({0, 0, -10}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.z, 1.0f, 1e-3f);  // centre at z = 2, radius 0.5 x 2
    parent->transform().setPosition({0, 5, 0});
    EXPECT_FALSE(physics().raycast({0, 5, -10}, {0, 0, 1}, 100).has_value());  // not until the next step
    rt.step(kStep);
    EXPECT_TRUE(physics().raycast({0, 5, -10}, {0, 0, 1}, 100).has_value());
    EXPECT_FALSE(physics().raycast({0, 0, -10}, {0, 0, 1}, 100).has_value());
}

// ---- Rigid bodies -------------------------------------------------------------------------------

TEST_F(PhysicsTest, GravityMovesOnlyNonKinematicBodiesThatUseIt) {
    struct Case {
        const char* name;
        bool kinematic;
        bool gravity;
        float y;
    };
    // Fifty steps make one second, in which a body falls about 4.9 units. Adding the speed step by
    // step gives a little more, close to 5.0, and the tolerance of 0.15 leaves room for that.
    const Case cases[] = {
        {"falls", false, true, -4.9f},
        {"kinematic", true, true, 0.0f},
        {"without gravity", false, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime local;
        SceneObject* o = local.scene().createObject("Ball");
        o->addComponent<SphereCollider>();
        // The step lets the sphere stand in the world without a body first, so the body added next
        // has to take over a collider that is already there.
        local.step(kStep);
        // Added later: the collider becomes part of the body.
        auto* rb = o->addComponent<Rigidbody>();
        rb->setKinematic(c.kinematic);
        rb->setUseGravity(c.gravity);
        local.runFrames(50, kStep);
        EXPECT_NEAR(o->transform().position().y, c.y, 0.15f);
        // Comes from above, so it meets the top of the ball, one radius of 0.5 over the object. A
        // collider left behind at the start would be met at 0.5 instead.
        auto hit = local.physics().raycast({0, 10, 0}, {0, -1, 0}, 100);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->point.y, o->transform().position().y + 0.5f, 0.01f);  // the collider went with it
    }
}

TEST_F(PhysicsTest, LettingGoOfAKinematicBodyDropsIt) {
    struct Case {
        const char* name;
        bool throughSetter;
    };
    for (const Case& c : {Case{"setKinematic", true}, Case{"the field", false}}) {
        SCOPED_TRACE(c.name);
        Runtime local;
        SceneObject* o = local.scene().createObject("Cage");
        o->addComponent<BoxCollider>();
        auto* rb = o->addComponent<Rigidbody>();
        rb->setKinematic(true);
        local.runFrames(10, kStep);
        EXPECT_EQ(o->transform().position().y, 0.0f);
        // Content and behaviours may use the setter or write the field. A plain write tells
        // nobody, so the step must compare the field with the state the body is in.
        if (c.throughSetter)
            rb->setKinematic(false);
        else
            rb->isKinematic = false;
        local.runFrames(50, kStep);
        EXPECT_NEAR(o->transform().position().y, -4.9f, 0.15f);
        // One second of gravity gives about 9.8 units a second, so the body was falling from the
        // first step after its release.
        EXPECT_LT(rb->velocity().y, -9.0f);
    }
}

TEST_F(PhysicsTest, MovingABodysTransformTeleportsIt) {
    SceneObject* o = box("Crate", {0, 0, 0}, {1, 1, 1});
    Rigidbody* rb = body(o);
    rb->setUseGravity(false);
    rb->setVelocity({1, 0, 0});
    run(0.5);
    EXPECT_NEAR(o->transform().position().x, 0.5f, 0.02f);
    // A new position written by the game wins over the body's own. The half second after it adds
    // 0.5 to x at the same speed, giving 10.5, and without gravity y stays exactly at 3.
    o->transform().setPosition({10, 3, 0});
    run(0.5);
    EXPECT_NEAR(o->transform().position().x, 10.5f, 0.02f);  // it kept its velocity
    EXPECT_NEAR(o->transform().position().y, 3.0f, 1e-4f);
    rb->addForce({0, 2, 0});  // an impulse of 2 on a mass of 1
    EXPECT_NEAR(rb->velocity().y, 2.0f, 1e-4f);
}

TEST_F(PhysicsTest, ChildCollidersMoveWithTheirRigidBodyAndAreHitByName) {
    box("Floor", {0, 0, 0}, {10, 1, 10});
    SceneObject* deer = rt.scene().createObject("Deer");
    deer->transform().setPosition({0, 3, 0});
    SceneObject* legs = box("Legs", {0, 2.5f, 0}, {1, 1, 1});
    legs->transform().setParent(&deer->transform());
    SceneObject* head = box("Head", {0, 3.5f, 1}, {0.5f, 0.5f, 0.5f});
    head->setLayer(13);
    head->transform().setParent(&deer->transform());
    // The body comes last, when both children are in place, and has no collider on its own object:
    // its shape is made up of the legs and the head.
    body(deer);
    run(2.0);
    // The legs rest on the floor, and the head stays where it was on the body.
    EXPECT_NEAR(legs->transform().position().y, 1.0f, 0.05f);
    // On the body the head is one unit above the legs. The legs rest at 1, on a floor whose top is
    // 0.5, so the head is at 2 and its top at 2.25, where the ray below meets it.
    EXPECT_NEAR(head->transform().position().y, 2.0f, 0.05f);
    auto hit = physics().raycast({0, 10, 1}, {0, -1, 0}, 100, layerBit(13));
    ASSERT_TRUE(hit.has_value());
    // The hit names the child whose collider was met and not the object that carries the body.
    EXPECT_EQ(hit->object, head);
    EXPECT_NEAR(hit->point.y, 2.25f, 0.05f);
    // The mask lets through just the head's layer. The head covers z = 0.75 to 1.25, so at z = 0
    // there are only the legs, which the mask hides.
    auto miss = physics().raycast({0, 10, 0}, {0, -1, 0}, 100, layerBit(13));  // over the legs
    EXPECT_FALSE(miss.has_value());
}

// ---- Character controller -----------------------------------------------------------------------

class ControllerTest : public PhysicsTest {
protected:
    // Calls the base first so that the event list is emptied here too. The player starts at the
    // origin with its feet at the level of the ground's top.
    void SetUp() override {
        PhysicsTest::SetUp();
        box("Ground", {0, -0.5f, 0}, {40, 1, 40});  // top at y = 0
        player = rt.scene().createObject("Player");
        cc = player->addComponent<CharacterController>();
    }
    // A frame of walking: horizontal motion and a little gravity, as a player controller does.
    CollisionFlags walk(glm::vec3 velocity) {
        // The vertical speed passed in is ignored: each frame presses down by 2 x 0.02 = 0.04.
        // Without a downward part a move does not report the controller as grounded, even when it
        // stands on the ground.
        CollisionFlags f = cc->move(glm::vec3(velocity.x, -2.0f, velocity.z) * static_cast<float>(kStep));
        rt.step(kStep);
        return f;
    }
    SceneObject* player = nullptr;
    CharacterController* cc = nullptr;
};

TEST_F(ControllerTest, LandsOnTheGroundAndReportsGrounded) {
    player->transform().setPosition({0, 2, 0});
    bool groundedInAir = false;
    // Forty moves of 0.1 could go 4 units down from a height of 2, so about half are spent in the
    // air and the rest press against the ground. Both answers of isGrounded are seen in one run.
    for (int i = 0; i < 40; ++i) {
        cc->move({0, -0.1f, 0});
        if (player->transform().position().y > 0.2f && cc->isGrounded()) groundedInAir = true;
        rt.step(kStep);
    }
    EXPECT_FALSE(groundedInAir);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(player->transform().position().y, cc->skinWidth, 0.01f);
    cc->move({0.5f, 0, 0});  // no downward part: not grounded by this move
    EXPECT_FALSE(cc->isGrounded());
}

TEST_F(ControllerTest, WalksIntoAWallAndStopsThenSlidesAlongIt) {
    box("Wall", {3, 1, 0}, {1, 2, 40});  // face at x = 2.5
    CollisionFlags flags;
    // Each frame asks for 0.1, so sixty would reach x = 6 if the wall did not stop the player.
    for (int i = 0; i < 60; ++i)
        flags = walk({5, 0, 0});
    const float stop = 2.5f - cc->radius - cc->skinWidth;
    EXPECT_NEAR(player->transform().position().x, stop, 0.02f);
    EXPECT_TRUE(flags.sides);
    EXPECT_TRUE(cc->isGrounded());

    const float z = player->transform().position().z;
    // Each frame asks for 0.1 in x and in z. The wall takes the x part and leaves 50 x 0.1 = 5
    // along z; a controller that stopped dead on contact would stay where it was.
    for (int i = 0; i < 50; ++i)
        walk({5, 0, 5});  // into the wall at 45 degrees
    EXPECT_NEAR(player->transform().position().x, stop, 0.02f);
    EXPECT_NEAR(player->transform().position().z - z, 5.0f, 0.25f);  // the along-wall part is kept
}

TEST_F(ControllerTest, ClimbsGentleSlopesButNotSteepOnes) {
    struct Case {
        const char* name;
        float degrees;
        bool climbs;
    };
    for (const Case& c : {Case{"30 degrees", 30, true}, Case{"60 degrees", 60, false}}) {
        SCOPED_TRACE(c.name);
        SceneObject* ramp = box("Ramp", {4, 0, 0}, {8, 0.2f, 6});
        // Turns about its centre, which is at ground level, so the lower half goes under the
        // ground and the slope comes out of it a little before x = 4.
        ramp->transform().setEulerAngles({0, 0, c.degrees});  // rises towards +X
        // The ramp entered the world lying flat, so its turn is passed on before the player walks.
        ramp->getComponent<Collider>()->refresh();
        // Both cases share one player, so it is put back at the start, slightly above the ground,
        // before each.
        player->transform().setPosition({0, 0.02f, 0});
        rt.step(kStep);
        for (int i = 0; i < 80; ++i)
            walk({4, 0, 0});
        if (c.climbs)
            EXPECT_GT(player->transform().position().y, 0.5f);
        else
            EXPECT_LT(player->transform().position().y, 0.3f);
        rt.scene().destroy(ramp);
        rt.step(kStep);
    }
}

TEST_F(ControllerTest, PassesThroughTriggersAndIgnoredLayers) {
    box("Curtain", {2, 1, 0}, {0.2f, 2, 4}, true);
    SceneObject* glass = box("Glass", {4, 1, 0}, {0.2f, 2, 4});
    glass->setLayer(3);
    player->setLayer(2);
    // The curtain at x = 2 is passed because it is a trigger, and the glass at x = 4 because of
    // this rule. Sixty frames of 0.1 go as far as x = 6, beyond both.
    physics().ignoreLayerCollision(2, 3);
    for (int i = 0; i < 60; ++i)
        walk({5, 0, 0});
    EXPECT_GT(player->transform().position().x, 5.0f);
}

// ---- Terrain ------------------------------------------------------------------------------------

TEST_F(PhysicsTest, TerrainHeightMatchesARayDownOntoIt) {
    SceneObject* ground = rt.scene().createObject("Ground");
    ground->transform().setPosition({10, 1, 20});
    ground->setActive(false);
    auto* terrain = ground->addComponent<TerrainCollider>();
    terrain->rows = 3;
    terrain->columns = 3;
    terrain->size = {8, 0, 8};
    // Given row by row, with rows along z and columns along x. Three points across 8 units make
    // cells of 4, and the object's position is the first corner of the grid, not its middle.
    terrain->heights = {0, 0, 0,  //
                        0, 2, 4,  // the middle row, at z = 24
                        0, 0, 0};
    ground->setActive(true);
    struct Case {
        glm::vec3 at;
        std::optional<float> height;
    };
    // Heights include the object's own y of 1. A cell is split along the diagonal between its
    // corners at far z and far x. At (15.5, 23.5), on the far side of it, the cell's corner of 4
    // loses 0.625 x 2 towards the corner of 2 and 0.125 x 4 towards the corner of 0, which leaves
    // 2.25, or 3.25 in the world.
    const Case cases[] = {
        {{10.1f, 0, 20.1f}, 1.0f},   // by the first corner
        {{14, 0, 24}, 3.0f},         // the middle grid point
        {{17.9f, 0, 24}, 4.95f},     // by the far end of the middle row
        {{12, 0, 24}, 2.0f},         // half way along a grid line
        {{15, 0, 23}, 2.5f},         // on a cell's diagonal
        {{15.5f, 0, 23.5f}, 3.25f},  // inside a cell, on its far triangle
        {{11, 0, 21}, 1.0f},         // inside a cell, on its near triangle
        {{9.9f, 0, 22}, std::nullopt}, {{14, 0, 28.1f}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.z);
        std::optional<float> h = terrain->heightAt(c.at);
        ASSERT_EQ(h.has_value(), c.height.has_value());
        // The assertion above has made sure that both are empty here, so a place off the grid is
        // done.
        if (!h) continue;
        EXPECT_NEAR(*h, *c.height, 1e-4f);
        auto hit = physics().raycast({c.at.x, 50, c.at.z}, {0, -1, 0}, 100);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider, terrain);
        EXPECT_NEAR(hit->point.y, *h, 1e-3f);
    }
}

// A height that is not a number, or overflows, counts as 0 wherever a lookup falls beside it, as
// the collision shape takes it; the cells away from it are not changed by it.
TEST_F(PhysicsTest, TerrainHeightTakesABrokenHeightAsZero) {
    SceneObject* ground = rt.scene().createObject("Ground");
    auto* terrain = ground->addComponent<TerrainCollider>();
    terrain->rows = 2;
    terrain->columns = 3;
    terrain->size = {8, 0, 4};
    // The greatest finite float: adding two of them gives infinity, so a lookup that summed the
    // heights of a cell before scaling them would show it.
    const float big = std::numeric_limits<float>::max();
    const float broken[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float bad : broken) {
        SCOPED_TRACE(bad);
        // The cells are 4 x 4. At (0.5, 0.5) the broken corner counts as 0 and the two beside it
        // as 2, so the height is 0.125 x 2 + 0.125 x 2 = 0.5. At (5, 1) the triangle used has
        // corners 2, 2 and 2, and the big height across the diagonal has no part in it.
        terrain->heights = {bad, 2, 2,  //
                            2,   2, big};
        EXPECT_NEAR(terrain->heightAt({0.5f, 0, 0.5f}).value(), 2.0f * 0.25f, 1e-4f);  // by the broken corner
        EXPECT_NEAR(terrain->heightAt({5, 0, 1}).value(), 2.0f, 1e-4f);                // beside the big one
    }
    // Finite heights whose sum overflows are taken as they are.
    terrain->heights = {big, big, big, big, big, big};
    EXPECT_EQ(terrain->heightAt({1, 0, 1}).value(), big);
}

TEST_F(PhysicsTest, FlatTerrainCarriesABodyAndAControllerWalksOnIt) {
    SceneObject* ground = rt.scene().createObject("Ground");
    // The position is the terrain's corner, so a field of 100 x 100 put at -50 has the crate and
    // the player near its middle, with its surface at y = 2.
    ground->transform().setPosition({-50, 2, -50});
    ground->addComponent<TerrainCollider>();  // 100 x 100, flat
    SceneObject* crate = box("Crate", {0, 5, 0}, {1, 1, 1});
    body(crate);
    SceneObject* player = rt.scene().createObject("Player");
    player->transform().setPosition({5, 4, 0});
    auto* cc = player->addComponent<CharacterController>();
    for (int i = 0; i < 100; ++i) {
        // Sinks by 0.1 a step from 4 to the surface at 2 while walking; a hundred steps of 0.05
        // also take it from x = 5 to 10. Reaching the full 10 shows that flat ground does not
        // catch the capsule as it presses down.
        cc->move({0.05f, -0.1f, 0});
        rt.step(kStep);
    }
    EXPECT_NEAR(crate->transform().position().y, 2.5f, 0.02f);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(player->transform().position().y, 2.0f + cc->skinWidth, 0.01f);
    EXPECT_NEAR(player->transform().position().x, 10.0f, 0.01f);
}

// ---- Content --------------------------------------------------------------------------------------

TEST(PhysicsContent, ScenesNameTheComponentsAndTheirFields) {
    auto types = std::make_shared<Registry>();
    // Makes the type names in the scene file known. It has to happen before the Runtime that is
    // given this registry loads a scene.
    registerPhysicsTypes(*types);
    test::TempDir dir;
    dir.write("build.json", R"({"scenes": ["Range"]})");
    dir.write("scenes/Range.json", R"({"objects": [
        {"name": "Target", "position": [0, 0, 10], "layer": 13,
         "components": [{"type": "BoxCollider", "size": [2, 2, 2], "center": [0, 0, -1]},
                        {"type": "Rigidbody", "isKinematic": true, "mass": 3}]},
        {"name": "Zone", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 3}]},
        {"name": "Hill", "position": [0, -5, 0],
         "components": [{"type": "TerrainCollider", "rows": 2, "columns": 2, "size": [10, 0, 10],
                         "heights": [0, 1, 2]}]}]})");
    // Cleared before the Runtime is made, so the lines looked for below can only come from this
    // load.
    log::clear();
    Runtime rt(RuntimeOptions{dir.path(), {}, 1, types});
    ASSERT_TRUE(rt.loadSceneNow("Range"));
    auto hit = rt.physics().raycast({0, 0, 0}, {0, 0, 1}, 100, layerBit(13));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 8.0f, 1e-3f);  // centre at z = 9, half a size of 1
    SceneObject* target = rt.scene().find("Target");
    EXPECT_TRUE(target->getComponent<Rigidbody>()->isKinematic);
    EXPECT_EQ(target->getComponent<Rigidbody>()->mass, 3.0f);
    // Asks for triggers, as the zone is one and a ray would otherwise pass it over. Coming from z
    // = -10, it meets the zone, whose radius is 3, before the target.
    EXPECT_TRUE(rt.physics().raycast({0, 0, -10}, {0, 0, 1}, 100, kAllLayers, true)->collider->isTrigger);
    // Three heights for a 2 x 2 grid: one clear line, and the ground is flat.
    EXPECT_TRUE(log::contains("Object \"Hill\": TerrainCollider: expected"));
    EXPECT_TRUE(log::contains("found 3; the ground is flat"));
    // The hill stands at y = -5 and its heights are taken as flat, so the middle of its 10 x 10
    // field is at -5.
    EXPECT_NEAR(rt.scene().find("Hill")->getComponent<TerrainCollider>()->heightAt({5, 0, 5}).value(), -5.0f,
                1e-4f);

    // A new load: what is kept across it stays in the world, with the rigid body it carries;
    // the old scene's colliders leave and the new scene's enter.
    SceneObject* keeper = rt.scene().createObject("Keeper");
    keeper->transform().setPosition({0, 0, -20});
    keeper->addComponent<BoxCollider>();
    // Without gravity the keeper stays in the path of the ray below while the frames run.
    keeper->addComponent<Rigidbody>()->setUseGravity(false);
    rt.scene().keepAcrossLoads(keeper);
    ASSERT_TRUE(rt.loadSceneNow("Range"));
    rt.runFrames(5, kStep);
    EXPECT_EQ(rt.physics().raycast({0, 0, -30}, {0, 0, 1}, 100)->object, keeper);
    auto again = rt.physics().raycast({0, 0, 0}, {0, 0, 1}, 100, layerBit(13));
    ASSERT_TRUE(again.has_value());
    // The target is looked up again after the load, so the hit must be on the new scene's
    // collider; the pointer taken earlier belongs to the old one.
    EXPECT_EQ(again->collider, rt.scene().find("Target")->getComponent<Collider>());
    EXPECT_EQ(rt.physics().impl().bodyCount(), 4u);  // keeper, target, zone, hill
    // Bullet steps the two rigid bodies alone; the zone and the hill are boxes in its broadphase
    // that rays (above) and pairs still find.
    EXPECT_EQ(rt.physics().impl().world().getNumCollisionObjects(), 2);
}

}  // namespace
}  // namespace ws
