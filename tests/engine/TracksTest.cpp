// Keyframe tracks: linear between keys and held outside them, rotations the short way round, an
// animator posing its object and children by path as it plays and loops (skipping a path that
// finds nothing, said once), a clip player holding its last pose, and the catalogue's checks.
#include <gtest/gtest.h>

#include "engine/Animation.h"
#include "engine/Content.h"
#include "engine/Log.h"
#include "engine/ModelTypes.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Tracks.h"
#include "support/CatalogueDir.h"

namespace ws {
namespace {

// Builds a track from bare times and values. Each key stores its value twice, as the vector given
// and as the rotation those Euler angles in degrees stand for, so one helper serves position,
// scale and rotation tracks. Keys are kept in the order given, so list them by rising time.
AnimationTrack track(std::string path, TrackProperty property,
                     std::vector<std::pair<float, glm::vec3>> keys) {
    AnimationTrack t;
    t.path = std::move(path);
    t.property = property;
    for (auto [time, value] : keys)
        t.keys.push_back({time, value, eulerToQuat(value)});
    return t;
}

void expectNear(glm::vec3 a, glm::vec3 b, const std::string& label) {
    EXPECT_NEAR(glm::length(a - b), 0.0f, 1e-4f)
        << label << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

// A quaternion and its negative are the same rotation, so the sign of the dot product is dropped.
// The dot is the cosine of half the angle between the two, which makes this limit about half a
// degree.
void expectSameRotation(glm::quat a, glm::vec3 degrees, const std::string& label) {
    EXPECT_GT(std::abs(glm::dot(a, eulerToQuat(degrees))), 0.99999f) << label;
}

TEST(Tracks, VectorsAreLinearBetweenKeysAndHeldOutside) {
    const AnimationTrack t =
        track("", TrackProperty::Position, {{0.5f, {0, 0, 0}}, {1, {2, 4, 6}}, {2, {2, 0, 6}}});
    // Halfway from the key at 0.5 to the one at 1, time 0.75 gives half of (2, 4, 6), which is (1,
    // 2, 3). The first key is not at zero, so there is a stretch before it to test.
    const std::vector<std::pair<float, glm::vec3>> cases = {
        {0.0f, {0, 0, 0}},  // before the first key
        {0.5f, {0, 0, 0}}, {0.75f, {1, 2, 3}},
        {1.0f, {2, 4, 6}}, {1.5f, {2, 2, 6}},  // between the second and the third
        {9.0f, {2, 0, 6}},                     // after the last
    };
    for (auto [time, expected] : cases)
        expectNear(sampleVector(t, time), expected, "t = " + std::to_string(time));
}

TEST(Tracks, RotationsBlendTheShortWayRound) {
    struct Case {
        glm::vec3 from, to;
        float t;
        glm::vec3 expected;
    };
    // In the third case the short way from 10 to 350 is 20 degrees backwards, and a quarter of
    // that leads to 5.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 90, 0}, 0.5f, {0, 45, 0}},
        {{0, 350, 0}, {0, 10, 0}, 0.5f, {0, 0, 0}},  // through 0, not through 180
        {{0, 10, 0}, {0, 350, 0}, 0.25f, {0, 5, 0}},
        {{25, 0, 0}, {-25, 0, 0}, 0.5f, {0, 0, 0}},
        {{0, 0, 0}, {0, 270, 0}, 0.5f, {0, -45, 0}},  // 270 is -90: a quarter turn back
    };
    for (const Case& c : cases) {
        AnimationTrack t = track("", TrackProperty::Rotation, {{0, c.from}, {1, c.to}});
        expectSameRotation(sampleRotation(t, c.t), c.expected,
                           "from " + std::to_string(c.from.y) + " to " + std::to_string(c.to.y));
    }
}

// Sets up a deer with a leg, and a head one level deeper under its body, so that track paths of
// no, one and two steps are all posed. The walk swings the leg and lifts the root, both ending on
// the value they began with, while the head's scale runs from 1 to 1.2. The scene has no "Tail",
// which gives the animator a path that finds nothing.
class Posing : public ::testing::Test {
protected:
    void SetUp() override {
        deer = rt.scene().createObject("Deer");
        leg = rt.scene().createObject("LegFL", deer);
        SceneObject* body = rt.scene().createObject("Body", deer);
        head = rt.scene().createObject("Head", body);
        walk = std::make_shared<AnimationClip>();
        walk->setName("Deer Walk");
        walk->length = 1;
        walk->loop = true;
        walk->tracks = {
            track("LegFL", TrackProperty::Rotation, {{0, {25, 0, 0}}, {0.5f, {-25, 0, 0}}, {1, {25, 0, 0}}}),
            track("", TrackProperty::Position, {{0, {0, 0, 0}}, {0.5f, {0, 0.05f, 0}}, {1, {0, 0, 0}}}),
            track("Tail", TrackProperty::Position, {{0, {0, 1, 0}}}),
            track("Body/Head", TrackProperty::Scale, {{0, {1, 1, 1}}, {1, {1.2f, 1.2f, 1.2f}}})};
    }
    // Turns seconds into whole frames of 0.05 s. Adding 0.5 rounds to the nearest, since a
    // quotient a hair under a whole number would otherwise be cut down and lose a frame.
    void run(double seconds) { rt.runFrames(static_cast<int>(seconds / 0.05 + 0.5), 0.05); }

    Runtime rt;
    SceneObject* deer = nullptr;
    SceneObject* leg = nullptr;
    SceneObject* head = nullptr;
    std::shared_ptr<AnimationClip> walk;
};

TEST_F(Posing, AnimatorPosesItsObjectAndChildrenAsItPlaysAndLoops) {
    auto controller = std::make_shared<AnimatorController>();
    controller->states.push_back({"Walk", walk, 1, true, -1});
    auto* animator = deer->addComponent<Animator>();
    animator->setController(controller);
    // Cleared before any frame runs, so the count at the end covers this playback alone.
    log::clear();
    struct Case {
        double run;
        glm::vec3 leg, root, head;
    };
    // Each run adds to the ones before, so the poses are read at 0.5, 0.75 and 1.25 s. The leg and
    // the root look the same at 0.25 and 0.75 s into the clip; only the head, 1.05 against 1.15,
    // tells the third pose from the second.
    const std::vector<Case> cases = {
        {0.5, {-25, 0, 0}, {0, 0.05f, 0}, glm::vec3(1.1f)},
        {0.25, {0, 0, 0}, {0, 0.025f, 0}, glm::vec3(1.15f)},
        {0.5, {0, 0, 0}, {0, 0.025f, 0}, glm::vec3(1.05f)},  // 1.25 s: round again, 0.25 s in
    };
    double at = 0;
    for (const Case& c : cases) {
        run(c.run);
        at += c.run;
        std::string label = "at " + std::to_string(at) + " s";
        expectSameRotation(leg->transform().localRotation(), c.leg, label);
        expectNear(deer->transform().localPosition(), c.root, label);
        expectNear(head->transform().localScale(), c.head, label);
    }
    // The missing tail is skipped, said once however many frames pass.
    size_t said = 0;
    // The comparison adds 1 for each line that contains the words and 0 for the others.
    for (const std::string& line : log::lines())
        said += line.find("skips the tracks") != std::string::npos;
    EXPECT_EQ(said, 1u);
}

TEST_F(Posing, ClipThatDoesNotLoopHoldsItsLastPose) {
    walk->loop = false;
    auto* player = deer->addComponent<Animation>();
    player->clip = walk;
    player->play();
    run(0.25);
    expectSameRotation(leg->transform().localRotation(), {0, 0, 0}, "playing");
    // Well past the clip's single second, so playing has to have stopped by itself.
    run(2);
    EXPECT_FALSE(player->isPlaying());
    expectSameRotation(leg->transform().localRotation(), {25, 0, 0}, "ended");
    // The leg's first and last keys are equal, so the head is what proves the last pose is held:
    // going back to the start would give a scale of 1.
    expectNear(head->transform().localScale(), glm::vec3(1.2f), "ended");
}

TEST(TrackCatalogue, ReadsTracksAndRejectsBadKeysInOneLine) {
    auto types = std::make_shared<Registry>();
    registerModelTypes(*types);
    test::CatalogueDir dir{types};
    // Wraps the text of a track list into a catalogue with one clip, "Walk", one second long, and
    // returns the error lines it leads to. Every message below therefore names animations/Walk.
    auto errors = [&dir](const std::string& tracks) {
        return dir.errors(R"({"animations": {"Walk": {"length": 1, "tracks": )" + tracks + "}}}");
    };
    // Each entry breaks a single rule, so exactly one line is expected. The key at time 2, for
    // example, is in order but lies past the clip's length of 1.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"([{"path": "Leg", "property": "rotation", "keys": [[0.5, [0, 0, 0]], [0.2, [1, 0, 0]]]}])",
         "tracks[0].keys[1]: expected keys in time order, found 0.2"},
        {R"([{"property": "spin", "keys": [[0, [0, 0, 0]]]}])",
         "tracks[0].property: expected \"position\", \"rotation\" or \"scale\", found \"spin\""},
        {R"([{"property": "scale", "keys": [[2, [1, 1, 1]]]}])",
         "tracks[0].keys[0]: expected a time within the clip's length, found 2"},
        {R"([{"property": "scale", "keys": []}])",
         "tracks[0].keys: expected a list of one key [time, [x, y, z]] or more, found []"},
        {R"([{"property": "position", "keys": [[0, [1, 2]]]}])",
         "tracks[0].keys[0]: expected a list of 3 numbers, found [1,2]"},
        {R"([{"property": "position", "target": "Leg", "keys": [[0, [1, 2, 3]]]}])",
         "tracks[0]: expected a key of a track (path, property, keys), found \"target\""},
    };
    for (const auto& [tracks, line] : cases) {
        std::vector<std::string> lines = errors(tracks);
        // Has to stop the test on a mismatch, because lines[0] on an empty list would be
        // undefined.
        ASSERT_EQ(lines.size(), 1u) << tracks;
        EXPECT_EQ(lines[0], (dir.path() / "assets.json").string() + ": animations/Walk: " + line) << tracks;
    }
    // The good catalogue goes last, because the Content below reads the same directory and must
    // find this version of "Walk".
    ASSERT_TRUE(
        errors(R"([{"path": "Leg", "property": "rotation", "keys": [[0, [0, 90, 0]], [1, [0, 0, 0]]]}])")
            .empty());
    Content content(dir.path(), *types);
    const AnimationTrack& t = content.assets().find<AnimationClip>("Walk")->tracks.at(0);
    EXPECT_EQ(t.path, "Leg");
    expectSameRotation(sampleRotation(t, 0), {0, 90, 0}, "first key");
}

}  // namespace
}  // namespace ws
