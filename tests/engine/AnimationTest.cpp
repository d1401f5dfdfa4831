// The animation model: clip events fire once per pass in time order on the animator's object,
// triggers and integer parameters move between states, controllers swap, a disabled animator stands
// still, and the catalogue's clips and controllers are checked when read.
#include <gtest/gtest.h>

#include "engine/Animation.h"
#include "engine/Content.h"
#include "engine/Log.h"
#include "engine/ModelTypes.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "support/CatalogueDir.h"

namespace ws {
namespace {

// Sits beside the animator and writes down the events that reach it.
class Cue : public Behaviour {
public:
    // Labels are kept in the order they arrive and pile up over a whole test, so a test that plays
    // more than one controller has to clear them itself.
    std::vector<std::string> marks;
    void mark(std::string label) { marks.push_back(std::move(label)); }
};

// Clip events name their operation by text, so the "mark" bound here has to match the call that
// clip() writes into its events. The registry is handed out as const: every type must be
// registered before the return.
std::shared_ptr<const Registry> animationTypes() {
    auto r = std::make_shared<Registry>();
    registerModelTypes(*r);
    r->component<Cue>("AnimCue").op("mark", &Cue::mark);
    return r;
}

// Builds a clip whose events all call "mark" with the label as the only argument. The events are
// appended as given and not sorted, so callers list them in time order.
std::shared_ptr<AnimationClip> clip(float length, bool loop,
                                    std::vector<std::pair<float, std::string>> marks) {
    auto c = std::make_shared<AnimationClip>();
    c->setName("clip");
    c->length = length;
    c->loop = loop;
    for (auto& [time, label] : marks)
        c->events.push_back({time, "mark", callArgs({label})});
    return c;
}

// Makes a state that takes its timing from its clip. The next argument is an index into the
// controller's list of states, and -1 means that no state follows.
AnimatorState state(std::string name, std::shared_ptr<AnimationClip> c, int next = -1) {
    AnimatorState s;
    s.name = std::move(name);
    // Length and loop are copied while c still holds the clip. The move into s.clip below empties
    // c, so reading them after it would go through a null pointer.
    s.length = c->length;
    s.loop = c->loop;
    s.clip = std::move(c);
    s.next = next;
    return s;
}

class Animators : public ::testing::Test {
protected:
    // Both components go on one object because an animator's events are delivered to the object it
    // sits on. The raw pointers are only borrowed: the components live in the scene that rt owns.
    void SetUp() override {
        SceneObject* o = rt.scene().createObject("Rig");
        cue = o->addComponent<Cue>();
        animator = o->addComponent<Animator>();
    }
    // Leaves defaultState untouched, so a test that wants to begin anywhere but in the first state
    // sets it on the result.
    std::shared_ptr<AnimatorController> controller(std::vector<AnimatorState> states) {
        auto c = std::make_shared<AnimatorController>();
        c->states = std::move(states);
        return c;
    }
    // Turns seconds into whole frames. The added 0.5 rounds to the nearest count, because a
    // quotient such as 0.3 / 0.05 may land just under 6 and the cast alone would drop a frame.
    void run(double seconds, double frame = 0.05) {
        rt.runFrames(static_cast<int>(seconds / frame + 0.5), frame);
    }
    Runtime rt{RuntimeOptions{.types = animationTypes()}};
    Cue* cue = nullptr;
    Animator* animator = nullptr;
};

// The 2.4 seconds are cut into 48 frames, 8 frames or a single one. Each must give the same list:
// two full passes of a, b, c, then a at 2.0 and b at 2.25, while c at 2.75 is not reached. The
// single long frame shows that one update can cross two loop ends without losing or repeating an
// event.
TEST_F(Animators, EventsFireOncePerPassInTimeOrderWhateverTheFrameLength) {
    for (double frame : {0.05, 0.3, 2.4}) {
        // A new controller for each frame length puts the animator back at time 0, so no position
        // carries over from the round before.
        animator->setController(
            controller({state("Idle", clip(1, true, {{0, "a"}, {0.25f, "b"}, {0.75f, "c"}}))}));
        // Cleared after the swap, so the leading "a" has to come from the frames that follow and
        // not from setController.
        cue->marks.clear();
        run(2.4, frame);
        EXPECT_EQ(cue->marks, (std::vector<std::string>{"a", "b", "c", "a", "b", "c", "a", "b"})) << frame;
    }
}

TEST_F(Animators, StateThatDoesNotLoopHoldsAtItsEndOrMovesToItsNext) {
    // The second event sits exactly on the clip's end. It must fire once when the state arrives
    // there, and not again on the frames spent holding at 1.0.
    auto once = clip(1, false, {{0.5f, "half"}, {1, "end"}});
    // Shot has no next and so holds. Slide plays the same clip but names index 2, which is Rest.
    animator->setController(
        controller({state("Shot", once), state("Slide", once, 2), state("Rest", clip(1, true, {}))}));
    run(3);
    EXPECT_EQ(cue->marks, (std::vector<std::string>{"half", "end"}));
    EXPECT_EQ(animator->currentState(), "Shot");
    EXPECT_FLOAT_EQ(animator->stateTime(), 1.0f);
    animator->play("Slide");
    // One second finishes Slide and the remaining 0.5 is spent in Rest, which gives the state time
    // checked below.
    run(1.5);
    EXPECT_EQ(animator->currentState(), "Rest");
    EXPECT_NEAR(animator->stateTime(), 0.5f, 1e-4);
}

TEST_F(Animators, TriggersWaitUntilATransitionUsesThemAndIntegersSwitchStates) {
    auto loop = clip(1, true, {});
    auto c = controller({state("Idle", loop), state("Walk", loop), state("Still", loop)});
    // Each entry is the trigger, the state it leaves and the state it enters, as indices. A from
    // of -1 matches whichever state is current, so "Still" works from Idle, while "Wake" applies
    // only in state 2.
    c->triggers = {{"Still", -1, 2}, {"Wake", 2, 0}};
    // Here the order is parameter, value to equal, from, to: a value of 1 leads from Idle to Walk
    // and a value of 0 leads back.
    c->integers = {{"AnimState", 1, 0, 1}, {"AnimState", 0, 1, 0}};
    animator->setController(c);
    // The rows are one running story rather than separate cases: each starts in the state, and
    // with the pending triggers, that the row before left behind. Moving or removing a row changes
    // what the later ones mean.
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* state;
    } steps[] = {
        {"starts at the default", [] {}, "Idle"},
        {"walk", [&] { animator->setInteger("AnimState", 1); }, "Walk"},
        {"stand", [&] { animator->setInteger("AnimState", 0); }, "Idle"},
        {"a trigger for another state waits", [&] { animator->setTrigger("Wake"); }, "Idle"},
        {"still", [&] { animator->setTrigger("Still"); }, "Still"},
        {"the waiting trigger now applies", [] {}, "Idle"},
        {"a reset trigger does nothing",
         [&] {
             animator->setTrigger("Still");
             animator->resetTrigger("Still");
         },
         "Idle"},
    };
    for (const Step& s : steps) {
        s.act();
        // One frame follows each action, and it makes at most one move here. "Wake" is already
        // waiting when "Still" is set, yet that frame ends in Still, and only the next frame, with
        // no action of its own, goes on to Idle.
        rt.step(0.05);
        EXPECT_EQ(animator->currentState(), s.state) << s.what;
    }
}

TEST_F(Animators, SwappedControllerStartsAtItsDefaultStateWithClearedParameters) {
    auto loop = clip(1, true, {});
    auto ground = controller({state("Walk", loop)});
    auto water = controller({state("Float", loop), state("Swim", loop)});
    // A default other than 0 tells "starts at the default state" apart from "starts at the first
    // state".
    water->defaultState = 1;
    animator->setController(ground);
    // Set before the swap so that a value carried over would read as 1 afterwards instead of 0.
    animator->setInteger("AnimState", 1);
    run(0.5);
    animator->setController(water);
    // No frame runs between the swap and these checks, so the new state, its zero time and the
    // cleared integer must be in place as soon as setController returns.
    EXPECT_EQ(animator->currentState(), "Swim");
    EXPECT_EQ(animator->stateTime(), 0.0f);
    EXPECT_EQ(animator->getInteger("AnimState"), 0);
    run(0.5);
    animator->setController(water);  // the same one again changes nothing
    EXPECT_NEAR(animator->stateTime(), 0.5f, 1e-4);
}

TEST_F(Animators, DisabledAnimatorStandsStillAndStartsOverWhenEnabled) {
    animator->setController(controller({state("Idle", clip(1, false, {{0.5f, "half"}}))}));
    run(0.2);
    animator->setEnabled(false);
    // A full second would carry a running animator past the event at 0.5, so the empty list and
    // the time still at 0.2 both show that nothing advanced.
    run(1);
    EXPECT_NEAR(animator->stateTime(), 0.2f, 1e-4);
    EXPECT_TRUE(cue->marks.empty());
    animator->setEnabled(true);
    // This check is what proves the restart. Going on from 0.2 would also cross 0.5 in the run
    // below and leave the same single mark.
    EXPECT_EQ(animator->stateTime(), 0.0f);
    run(0.6);
    EXPECT_EQ(cue->marks, (std::vector<std::string>{"half"}));
}

// The "go" event at time 0 counts the starts of Move. Two are expected, one from the first play
// and one from the play after the state has finished. A restart by the call in the middle would
// add a third.
TEST_F(Animators, PlayLeavesARunningStateAloneAndRestartsAFinishedOne) {
    animator->setController(
        controller({state("Idle", clip(1, true, {})), state("Move", clip(1, false, {{0, "go"}}))}));
    animator->play("Move");
    run(0.5);
    animator->play("Move");  // asked every frame, it keeps running
    run(0.25);
    EXPECT_NEAR(animator->stateTime(), 0.75f, 1e-4);
    // Takes Move from 0.75 past its end at 1, where it holds because it neither loops nor has a
    // next state. Only then does play start it again.
    run(1);
    animator->play("Move");
    EXPECT_EQ(animator->stateTime(), 0.0f);
    run(0.1);
    EXPECT_EQ(cue->marks, (std::vector<std::string>{"go", "go"}));
    // Emptied first so that the search below can only match a message from this call. An unknown
    // name is logged and the current state stays.
    log::clear();
    animator->play("Nope");
    EXPECT_EQ(animator->currentState(), "Move");
    EXPECT_TRUE(log::contains("has no state \"Nope\""));
}

TEST_F(Animators, EventThatChangesTheStateEndsThePassItCameFrom) {
    auto leave = clip(1, false, {{0.5f, "late"}});
    // Placed in front of "late" to keep the events in time order. It calls the animator's own play
    // operation, so the state changes while the events of the old state are still being delivered.
    leave->events.insert(leave->events.begin(), AnimationEvent{0.25f, "play", callArgs({"Other"})});
    animator->setController(controller({state("Idle", leave), state("Other", clip(1, true, {}))}));
    rt.step(1.0);  // one long frame crosses both events
    EXPECT_EQ(animator->currentState(), "Other");
    // "late" at 0.5 lies within the same frame, but its state was left at 0.25, so it must be
    // dropped.
    EXPECT_TRUE(cue->marks.empty());
}

// A herd's animators mostly have nothing to play: they stay off the frame's update list until a
// controller or a clip gives them work, and then play from that frame on.
TEST_F(Animators, NothingToPlayLeavesTheUpdateListUntilThereIsWork) {
    auto* player = rt.scene().createObject("Prop")->addComponent<Animation>();
    run(0.1);
    // Two components count as updating, yet none is listed: the animator has no controller and the
    // player has no clip.
    EXPECT_EQ(rt.scene().updatingCount(), 2u);
    EXPECT_EQ(rt.scene().updateListSize(), 0u);

    animator->setController(controller({state("Idle", clip(1, true, {{0.25f, "a"}}))}));
    player->clip = clip(0.5f, false, {{0.25f, "p"}});
    player->play();
    // Checked without a frame in between, so setController and play must each list their component
    // at once.
    EXPECT_EQ(rt.scene().updateListSize(), 2u);
    run(0.3);
    // The player passes its own event at 0.25 too, but that goes to Prop, which has no Cue, so "p"
    // does not show up here.
    EXPECT_EQ(cue->marks, (std::vector<std::string>{"a"}));
    // The full 0.3 shows that the first frame after joining the list already counts.
    EXPECT_NEAR(animator->stateTime(), 0.3f, 1e-4);
    run(0.3);
    EXPECT_FALSE(player->isPlaying());  // its clip ended: off the list again
    // The player has reached 0.6 on a clip of 0.5 that does not loop. The animator's looping state
    // keeps it on the list, which leaves one entry.
    EXPECT_EQ(rt.scene().updateListSize(), 1u);

    // Disabled and enabled while idle or playing, each is listed only when it has work.
    animator->setController(nullptr);
    animator->setEnabled(false);
    animator->setEnabled(true);
    EXPECT_EQ(rt.scene().updateListSize(), 0u);
    animator->setController(controller({state("Idle", clip(1, true, {}))}));
    animator->setEnabled(false);
    animator->setEnabled(true);
    // Enabling again must bring the animator back exactly once: 0 would leave it frozen and 2
    // would mean a double entry.
    EXPECT_EQ(rt.scene().updateListSize(), 1u);
    run(0.2);
    EXPECT_NEAR(animator->stateTime(), 0.2f, 1e-4);
}

// Drop ends at 1.0 within its 30 frames, or 1.5 seconds, and fires the event placed right on its
// end. Spin then runs 45 frames, or 2.25 seconds, and passes its mark at 0.5 and 1.5, but not yet
// at 2.5.
TEST(ClipPlayer, PlaysNamedClipsAndStopsAtTheEndUnlessLooping) {
    Runtime rt{RuntimeOptions{.types = animationTypes()}};
    SceneObject* o = rt.scene().createObject("Prop");
    auto* cue = o->addComponent<Cue>();
    auto* player = o->addComponent<Animation>();
    auto spin = clip(1, true, {{0.5f, "spin"}});
    spin->setName("Spin");
    auto drop = clip(1, false, {{1, "drop"}});
    drop->setName("Drop");
    // play finds a clip by the name given with setName, so the order of this list does not matter
    // to the calls below.
    player->clips = {spin, drop};
    EXPECT_TRUE(player->play("Drop"));
    rt.runFrames(30, 0.05);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(player->play("Spin"));
    rt.runFrames(45, 0.05);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(cue->marks, (std::vector<std::string>{"drop", "spin", "spin"}));
    EXPECT_FALSE(player->play("Missing"));
}

// ---- The catalogue ------------------------------------------------------------------------------

class AnimationCatalogue : public ::testing::Test {
protected:
    std::vector<std::string> errors(const std::string& assets) { return dir.errors(assets); }
    // Declared before dir because members are initialised in this order and dir is built from
    // types.
    std::shared_ptr<const Registry> types = animationTypes();
    test::CatalogueDir dir{types};
};

TEST_F(AnimationCatalogue, ReadsClipsAndControllers) {
    // The events are listed late before early to show the sorting. Still takes a length of its own
    // instead of a clip, and the integer rule leaves out "from".
    dir.write("assets.json", R"({
        "animations": {"Fly": {"length": 2, "loop": true,
                               "events": [{"time": 1.5, "call": "EndTime"},
                                          {"time": 0.5, "call": "setTime", "args": [1]}]},
                       "Blink": {}},
        "controllers": {"Rig": {"states": [{"name": "Fly", "clip": "Fly"},
                                           {"name": "Still", "length": 0.5, "next": "Fly"}],
                                "default": "Still",
                                "triggers": [{"trigger": "Still", "from": "Fly", "to": "Still"}],
                                "integers": [{"parameter": "AnimState", "equals": 1, "to": "Fly"}]}}})");
    Content content(dir.path(), *types);
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(content.errors().empty()) << content.errors().front();
    auto fly = content.assets().find<AnimationClip>("Fly");
    ASSERT_TRUE(fly);
    ASSERT_EQ(fly->events.size(), 2u);
    EXPECT_EQ(fly->events[0].call, "setTime");  // sorted by time
    EXPECT_EQ(argValues(fly->events[0].args), std::vector<Json>{1});
    auto rig = content.assets().find<AnimatorController>("Rig");
    ASSERT_TRUE(rig);
    // States are named in the file but held as indices once read: "Still" becomes 1 here, and its
    // next, "Fly", becomes 0 below.
    EXPECT_EQ(rig->defaultState, 1);
    // The entry for Fly gives only a clip, so its length of 2 and its looping come from that clip.
    EXPECT_FLOAT_EQ(rig->states[0].length, 2.0f);
    EXPECT_TRUE(rig->states[0].loop);
    EXPECT_EQ(rig->states[1].next, 0);
    ASSERT_EQ(rig->triggers.size(), 1u);
    EXPECT_EQ(rig->triggers[0].from, 0);
    ASSERT_EQ(rig->integers.size(), 1u);
    // A rule without "from" gets -1 and applies in whichever state is current.
    EXPECT_EQ(rig->integers[0].from, -1);
    // An empty entry is valid and means a clip of no length.
    EXPECT_EQ(content.assets().find<AnimationClip>("Blink")->length, 0.0f);
}

TEST_F(AnimationCatalogue, BadEntriesGiveOneLineNamingTheEntryAndKey) {
    // Each case holds one mistake and must give exactly one line. The states in the last two have
    // neither a clip nor a length, which is accepted, so the error there comes from the transition
    // alone.
    struct Case {
        const char* assets;
        const char* line;  // what the error ends with
    } cases[] = {
        {R"({"animations": {"Fly": {"lenght": 2}}})",
         "animations/Fly: expected a key of an animation clip (length, loop, events, tracks), found "
         "\"lenght\""},
        {R"({"animations": {"Fly": {"length": -1}}})",
         "animations/Fly: length: expected a length of 0 seconds or more, found -1"},
        {R"({"animations": {"Fly": {"length": 1, "events": [{"time": 2, "call": "go"}]}}})",
         "animations/Fly: events[0].time: expected a time within the clip's length, found 2"},
        {R"({"animations": {"Fly": {"length": 1, "events": [{"time": 0}]}}})",
         "animations/Fly: events[0].call: expected the name of an operation, found null"},
        {R"({"controllers": {"Rig": {"states": []}}})",
         "controllers/Rig: states: expected a list of one state or more, found []"},
        {R"({"controllers": {"Rig": {"states": [{"name": "A", "length": 1}, {"name": "A", "length": 1}]}}})",
         "controllers/Rig: states[1].name: expected a name that no other state has, found \"A\""},
        {R"({"controllers": {"Rig": {"states": [{"name": "A", "clip": "Gone"}]}}})",
         "controllers/Rig: states[0].clip: expected the name of an asset in the catalogue's animations, "
         "found \"Gone\""},
        {R"({"animations": {"Fly": {}},
              "controllers": {"Rig": {"states": [{"name": "A", "clip": "Fly", "length": 1}]}}})",
         "controllers/Rig: states[0].clip: expected either a clip or a length, found both"},
        {R"({"controllers": {"Rig": {"states": [{"name": "A"}],
                                     "triggers": [{"trigger": "Go", "to": "B"}]}}})",
         "controllers/Rig: triggers[0].to: expected the name of one of the controller's states, found \"B\""},
        {R"({"controllers": {"Rig": {"states": [{"name": "A"}],
                                     "integers": [{"parameter": "P", "to": "A"}]}}})",
         "controllers/Rig: integers[0].equals: expected an integer to compare with, found null"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> found = errors(c.assets);
        // Has to be an ASSERT, since found[0] is read next and the list could be empty.
        ASSERT_EQ(found.size(), 1u) << c.assets;
        const std::string& line = found[0];
        // Only the two ends of the line are compared: the file's path at the start, then the
        // entry, key and value at the end.
        EXPECT_TRUE(line.ends_with(c.line)) << line;
        EXPECT_TRUE(line.starts_with((dir.path() / "assets.json").string())) << line;
    }
}

}  // namespace
}  // namespace ws
