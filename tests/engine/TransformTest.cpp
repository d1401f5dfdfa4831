// World poses kept between changes: after every kind of move and re-parenting they must read as if
// worked out afresh through the parents, and the moved list must hold exactly what moved.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Runtime.h"

namespace ws {
namespace {

// The world matrix from the local poses alone, through every parent.
glm::mat4 fresh(const Transform& t) {
    // The order matters: a point is scaled first, then turned, then moved, and the parent's matrix
    // goes on the left so that it applies after the local one.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                      glm::scale(glm::mat4(1.0f), t.localScale());
    return t.parent() ? fresh(*t.parent()) * local : local;
}
// Multiplies the rotations by themselves and does not take them from the matrix, since a
// non-uniform scale above a turned object shears that matrix and leaves no plain rotation to read
// from it.
glm::quat freshRotation(const Transform& t) {
    return t.parent() ? freshRotation(*t.parent()) * t.localRotation() : t.localRotation();
}
// Multiplies the scales axis by axis and leaves the turns between them out. This is the rule
// lossyScale is held to, not the exact stretch in the world.
glm::vec3 freshScale(const Transform& t) {
    return t.parent() ? freshScale(*t.parent()) * t.localScale() : t.localScale();
}

void expectNear(glm::vec3 a, glm::vec3 b, const std::string& what) {
    EXPECT_LT(glm::length(a - b), 1e-3f) << what << ": (" << a.x << ", " << a.y << ", " << a.z
                                         << ") against (" << b.x << ", " << b.y << ", " << b.z << ")";
}

TEST(WorldPoses, KeptPosesMatchFreshOnesThroughMovesAndReparenting) {
    Runtime rt;
    Scene& s = rt.scene();
    Transform& a = s.createObject("A")->transform();
    Transform& b = s.createObject("B", &a.object())->transform();
    Transform& c = s.createObject("C", &b.object())->transform();
    Transform& d = s.createObject("D")->transform();
    const std::vector<Transform*> all{&a, &b, &c, &d};
    struct Step {
        const char* what;
        std::function<void()> apply;
    };
    // The steps share the same four objects and run in order, each starting from what the last one
    // left, so moving or adding one changes the later ones. The tree starts as A over B over C
    // with D apart, then B and C go under D, C goes back to A, B becomes a root, and D goes under
    // C.
    const Step steps[] = {
        {"a root moves",
         [&] {
             a.setLocalPosition({1, 2, 3});
         }},
        {"a middle one turns",
         [&] {
             b.setLocalEulerAngles({0, 90, 0});
         }},
        {"the leaf moves locally",
         [&] {
             c.setLocalPosition({0, 0, 2});
         }},
        {"the root scales uniformly", [&] { a.setLocalScale(glm::vec3(2.0f)); }},
        {"the root turns",
         [&] {
             a.rotate({30, 0, 0});
         }},
        {"the leaf is placed in the world",
         [&] {
             c.setPosition({5, -1, 4});
         }},
        {"the leaf is turned in the world",
         [&] {
             c.setRotation(eulerToQuat({10, 20, 30}));
         }},
        {"the middle one moves to another root, keeping its pose", [&] { b.setParent(&d); }},
        {"that root moves",
         [&] {
             d.translate({0, 3, 0}, true);
         }},
        {"that root turns in the world",
         [&] {
             d.setRotation(eulerToQuat({0, 40, 0}));
         }},
        {"the leaf moves to the first root without keeping its pose", [&] { c.setParent(&a, false); }},
        {"the middle one becomes a root", [&] { b.setParent(nullptr); }},
        {"a root goes under the leaf", [&] { d.setParent(&c); }},
        {"the middle one turns around a point",
         [&] {
             b.rotateAround({1, 0, 0}, {0, 1, 0}, 45);
         }},
        {"the leaf looks at a point",
         [&] {
             c.lookAt({10, 0, 10});
         }},
        {"a non-uniform scale above a turned child",
         [&] {
             // The chain is now A, C, D, so the stretch reaches D through the turned C. This is
             // the case where the world matrix is sheared.
             a.setLocalScale({1, 3, 0.5f});
         }},
        {"a child placed under it",
         [&] {
             d.setPosition({2, 2, 2});
         }},
        {"the scale comes back", [&] { a.setLocalScale(glm::vec3(1.0f)); }},
    };
    for (const Step& step : steps) {
        step.apply();
        for (Transform* t : all) {
            const std::string what = std::string(step.what) + ", " + t->object().name();
            // The fourth column of the matrix is its translation, which is the object's place in
            // the world.
            expectNear(t->position(), glm::vec3(fresh(*t)[3]), what + " position");
            expectNear(t->lossyScale(), freshScale(*t), what + " scale");
            const glm::quat r = t->rotation(), q = freshRotation(*t);
            // The sign is dropped because a quaternion and its negative turn alike. The limit
            // allows about 1.6 degrees.
            EXPECT_GT(std::abs(glm::dot(r, q)), 0.9999f) << what << " rotation";
        }
    }
    // The loop compares the kept pose with one worked out from the same local values, so the two
    // would agree even if setPosition had put the object elsewhere. Here the position is held
    // against the one asked for, under a parent chain that shears.
    a.setLocalScale({1, 3, 0.5f});
    d.setPosition({2, 2, 2});
    expectNear(d.position(), {2, 2, 2}, "placed under a non-uniform scale");
}

// A change marks only the object changed; what lies under it finds out when read. Reads in every
// order after changes above must match the fresh result: a leaf read while its parents are stale,
// after only a parent was read again, after a parent changed twice between its reads.
TEST(WorldPoses, ChildrenReadInAnyOrderSeeEveryChangeAboveThem) {
    Runtime rt;
    Scene& s = rt.scene();
    Transform& a = s.createObject("A")->transform();
    Transform& b = s.createObject("B", &a.object())->transform();
    Transform& c = s.createObject("C", &b.object())->transform();
    b.setLocalPosition({0, 1, 0});
    c.setLocalPosition({0, 0, 1});
    // Works from the present pose, so a repeated call always changes the position again and a pose
    // kept from before the last call does not match.
    auto turnAndMove = [](Transform& t) {
        t.setLocalPosition(t.localPosition() + glm::vec3(1, 0, 0));
        t.rotate({0, 30, 0});
    };
    struct Step {
        const char* what;
        std::function<void()> apply;
    };
    const Step steps[] = {
        {"the root changes, the leaf is read", [&] { turnAndMove(a); }},
        {"the middle changes, the root is read first",
         [&] {
             turnAndMove(b);
             (void)a.position();
         }},
        {"the root changes twice, the middle read between",
         [&] {
             // Reading B between the two changes brings it up to date once. The second change of A
             // must make it stale again, and C, which was not read in between, has missed both.
             turnAndMove(a);
             (void)b.position();
             turnAndMove(a);
         }},
        {"the root changes and is read alone",
         [&] {
             turnAndMove(a);
             (void)a.rotation();
         }},
        {"the leaf goes under the root, which then changes",
         [&] {
             // The read settles C's pose under its new parent before that parent changes, so the
             // check shows that C follows A and no longer B.
             c.setParent(&a, false);
             (void)c.position();
             turnAndMove(a);
         }},
        {"the middle becomes a root and changes",
         [&] {
             b.setParent(nullptr);
             turnAndMove(b);
         }},
    };
    for (const Step& step : steps) {
        step.apply();
        // Reading the parents first would bring them up to date and could hide a leaf that does
        // not look all the way up for changes.
        for (Transform* t : {&c, &b, &a}) {  // the leaf first
            const std::string what = std::string(step.what) + ", " + t->object().name();
            expectNear(t->position(), glm::vec3(fresh(*t)[3]), what + " position");
            EXPECT_GT(std::abs(glm::dot(t->rotation(), freshRotation(*t))), 0.9999f) << what << " rotation";
        }
    }
}

TEST(WorldPoses, TheMovedListHoldsWhatMovedOnceAndForgetsTheDestroyed) {
    Runtime rt;
    Scene& s = rt.scene();
    SceneObject* deer = s.createObject("Deer");
    SceneObject* head = s.createObject("Head", deer);
    SceneObject* tree = s.createObject("Tree");
    rt.step(0.02);  // a fixed step: physics read and cleared the list
    ASSERT_TRUE(s.moved().empty());
    // Counts entries and does not just look for one, so an object listed twice shows up as 2.
    auto listed = [&](const SceneObject* o) {
        return std::count(s.moved().begin(), s.moved().end(), &o->transform());
    };
    deer->transform().setPosition({1, 0, 0});
    deer->transform().setPosition({2, 0, 0});
    head->transform().setLocalPosition({0, 1, 0});
    EXPECT_EQ(listed(deer), 1);
    EXPECT_EQ(listed(head), 1);  // listed once, for its own move
    EXPECT_EQ(listed(tree), 0);
    EXPECT_TRUE(head->transform().onMovedList());
    // Takes the head along with it, so both objects on the list are gone.
    s.destroy(deer);
    rt.step(0.001);  // too short for a fixed step: the list stays, without the destroyed ones
    // The check accepts an empty list as well as null entries left in it, so whoever walks moved()
    // has to be ready for null. Anything else here would point at a destroyed transform.
    for (Transform* t : s.moved())
        EXPECT_EQ(t, nullptr);
    // A change of scale alone puts an object on the list too, though its position stays the same.
    tree->transform().setLocalScale(glm::vec3(2.0f));
    EXPECT_EQ(listed(tree), 1);
    // The list and the mark each transform carries must be reset together, which is why both are
    // checked.
    s.clearMoved();
    EXPECT_FALSE(tree->transform().onMovedList());
    EXPECT_TRUE(s.moved().empty());
}

}  // namespace
}  // namespace ws
