// Timed sequences: game-time and real-time waits, nesting, stopping, and ending with their object.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace ws {
namespace {

// A behaviour whose sequences append a mark to done at each point they pass, so a test can tell
// from the order and number of marks how far each one got. Nothing here clears done, so a test
// that compares the whole list needs a component of its own.
class Steps : public Behaviour {
public:
    std::vector<std::string> done;

    Sequence gameWait(double seconds) {
        done.push_back("begin");
        co_await wait(seconds);
        done.push_back("end");
    }
    Sequence realWait(double seconds) {
        co_await waitReal(seconds);
        done.push_back("real");
    }
    Sequence inner() {
        done.push_back("inner.begin");
        co_await nextFrame();
        done.push_back("inner.end");
    }
    Sequence outer() {
        co_await inner();
        done.push_back("outer.end");
    }
    // Suspends once before it throws, so the exception comes out of a later frame's resume and not
    // out of startSequence.
    Sequence failing() {
        co_await nextFrame();
        throw std::runtime_error("boom");
    }
    // Code after setActive(false) still runs up to the next suspension, so "after deactivation" is
    // recorded. The mark "never" would show that the sequence was resumed after it had ended.
    Sequence deactivatesItself() {
        co_await nextFrame();
        gameObject().setActive(false);  // ends this very sequence
        done.push_back("after deactivation");
        co_await nextFrame();
        done.push_back("never");
    }
};

class Sequences : public ::testing::Test {
protected:
    Steps* make() { return rt.scene().createObject("Host")->addComponent<Steps>(); }
    // Steps the runtime until the mark appears and returns the number of steps times the frame
    // length. It steps before it looks, so a mark already present still reads as one frame. The
    // answer is a multiple of the frame, so callers allow one frame of error. A mark that never
    // comes gives -1.
    double secondsUntil(Steps* s, const std::string& mark, double frame = 0.1) {
        for (int i = 1; i < 10000; ++i) {
            rt.step(frame);
            if (std::find(s->done.begin(), s->done.end(), mark) != s->done.end()) return i * frame;
        }
        return -1;
    }
    Runtime rt;
};

TEST_F(Sequences, GameTimeWaitsStretchWithTheTimeScale) {
    struct Case {
        float scale;
        double wait, realSeconds;
    };
    // The real time expected is the wait divided by the scale: 0.2 s at scale 0.1 takes 2 s.
    for (Case c : {Case{1.0f, 1.0, 1.0}, Case{0.5f, 1.0, 2.0}, Case{2.0f, 1.0, 0.5}, Case{0.1f, 0.2, 2.0}}) {
        Runtime fresh;
        Steps* s = fresh.scene().createObject("Host")->addComponent<Steps>();
        fresh.time().setTimeScale(c.scale);
        s->startSequence(s->gameWait(c.wait));
        EXPECT_EQ(s->done, std::vector<std::string>{"begin"});  // runs at once up to its first wait
        int frames = 0;
        // The cap ends the loop if the wait never does. It would then read as 100 s and fail the
        // check below, not hang.
        while (s->done.size() < 2 && frames < 10000) {
            fresh.step(0.01);
            ++frames;
        }
        EXPECT_NEAR(frames * 0.01, c.realSeconds, 0.011) << "time scale " << c.scale;
    }
}

TEST_F(Sequences, GameTimeWaitsNeverEndAtTimeScaleZeroButRealTimeWaitsDo) {
    Steps* s = make();
    rt.time().setTimeScale(0.0f);
    s->startSequence(s->gameWait(0.5));
    s->startSequence(s->realWait(0.75));
    // Ten real seconds, far past both waits, yet the game-time one has not moved at scale zero.
    rt.runFrames(100, 0.1);
    EXPECT_EQ(s->done, (std::vector<std::string>{"begin", "real"}));
    rt.time().setTimeScale(1.0f);
    // 0.6 s of game time covers the whole 0.5 s wait, which is still ahead because no game time
    // passed before.
    rt.runFrames(6, 0.1);
    EXPECT_EQ(s->done.back(), "end");
}

TEST_F(Sequences, RealTimeWaitIgnoresSlowMotion) {
    Steps* s = make();
    rt.time().setTimeScale(0.05f);
    s->startSequence(s->realWait(0.75));
    // At this scale a wait of 0.75 s in game time would take 15 real seconds, so the two clocks
    // cannot be mistaken for each other.
    EXPECT_NEAR(secondsUntil(s, "real", 0.05), 0.75, 0.051);
}

TEST_F(Sequences, NestedSequenceRunsToItsEndInsideTheOuterOne) {
    Steps* s = make();
    s->startSequence(s->outer());
    EXPECT_EQ(s->done, std::vector<std::string>{"inner.begin"});
    // A single step finishes both: the end of the inner sequence carries straight on into the
    // outer one without costing a further frame.
    rt.step(0.016);
    EXPECT_EQ(s->done, (std::vector<std::string>{"inner.begin", "inner.end", "outer.end"}));
    EXPECT_EQ(rt.sequencer().running(), 0u);
}

TEST_F(Sequences, NeverResumesInTheFrameItSuspendedIn) {
    Steps* s = make();
    // Even a wait of zero suspends, so "end" has to come from the next step and not from
    // startSequence.
    s->startSequence(s->gameWait(0.0));
    EXPECT_EQ(s->done.size(), 1u);
    rt.step(0.016);
    EXPECT_EQ(s->done.size(), 2u);
}

TEST_F(Sequences, StopAllEndsOnlyThisBehavioursSequences) {
    Steps* a = make();
    Steps* b = rt.scene().createObject("Other")->addComponent<Steps>();
    // Both waits are equally long, so only the stop can account for a different result.
    a->startSequence(a->gameWait(0.1));
    b->startSequence(b->gameWait(0.1));
    a->stopAllSequences();
    rt.runFrames(5, 0.1);
    EXPECT_EQ(a->done, std::vector<std::string>{"begin"});
    EXPECT_EQ(b->done, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(Sequences, DisablingTheBehaviourDoesNotStopItsSequences) {
    Steps* s = make();
    s->startSequence(s->gameWait(0.1));
    s->setEnabled(false);
    rt.runFrames(3, 0.1);
    EXPECT_EQ(s->done.back(), "end");
}

TEST_F(Sequences, EndWithTheirObject) {
    struct Case {
        const char* what;
        std::function<void(Runtime&, SceneObject*)> act;
    };
    const Case cases[] = {
        {"deactivated", [](Runtime&, SceneObject* o) { o->setActive(false); }},
        {"parent deactivated", [](Runtime&, SceneObject* o) { o->parent()->setActive(false); }},
        {"destroyed", [](Runtime& r, SceneObject* o) { r.scene().destroy(o); }},
    };
    for (const Case& c : cases) {
        Runtime fresh;
        SceneObject* parent = fresh.scene().createObject("Parent");
        SceneObject* host = fresh.scene().createObject("Host", parent);
        Steps* s = host->addComponent<Steps>();
        s->startSequence(s->gameWait(0.2));
        c.act(fresh, host);
        fresh.runFrames(5, 0.1);
        EXPECT_EQ(fresh.sequencer().running(), 0u) << c.what;
        // A destroyed host is no longer found by its path, and this guard keeps s and host from
        // being used after it is gone.
        if (fresh.scene().find("Parent/Host")) {
            EXPECT_EQ(s->done, std::vector<std::string>{"begin"}) << c.what;
            // One case switched off the host and another its parent, so both are switched on again
            // to make the host active in either.
            host->setActive(true);
            parent->setActive(true);
            fresh.runFrames(5, 0.1);
            EXPECT_EQ(s->done, std::vector<std::string>{"begin"})
                << c.what << ": not resumed by reactivation";
        }
    }
}

TEST_F(Sequences, ASequenceThatDeactivatesItsObjectEndsCleanly) {
    Steps* s = make();
    s->startSequence(s->deactivatesItself());
    rt.runFrames(3, 0.1);
    EXPECT_EQ(s->done, std::vector<std::string>{"after deactivation"});
    EXPECT_EQ(rt.sequencer().running(), 0u);
}

TEST_F(Sequences, CannotStartOnAnInactiveObject) {
    Steps* s = make();
    s->gameObject().setActive(false);
    // Calling gameWait only creates the sequence. Its body has not run up to "begin", as the empty
    // list below shows.
    EXPECT_FALSE(s->startSequence(s->gameWait(1)));
    EXPECT_TRUE(s->done.empty());
}

TEST_F(Sequences, AFailingSequenceIsLoggedAndEnds) {
    log::clear();
    Steps* s = make();
    s->startSequence(s->failing());
    rt.runFrames(2, 0.1);
    EXPECT_TRUE(log::contains("boom"));
    EXPECT_EQ(rt.sequencer().running(), 0u);
}

TEST_F(Sequences, DelayedCallUsesGameTime) {
    Steps* s = make();
    int calls = 0;
    s->invoke(0.5, [&] { ++calls; });
    // The scale is changed after the call was scheduled and still applies to it.
    rt.time().setTimeScale(0.5f);
    rt.runFrames(9, 0.1);  // 0.45 s of game time
    EXPECT_EQ(calls, 0);
    // Eleven frames make 0.55 s of game time, just past the 0.5 s asked for.
    rt.runFrames(2, 0.1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace ws

namespace ws {
namespace {

TEST(SequenceTiming, AWaitOfWholeFramesEndsOnItsFrame) {
    // 31 frames of 1/60 s add up to a hair under 31/60; the wait must still end on frame 31.
    Runtime rt;
    auto* s = rt.scene().createObject("Host")->addComponent<Steps>();
    // This frame moves the start of the wait to 1/60 s, so its end falls on the 31/60 sum
    // described above. The loop then counts 30 frames, as the first is not among them.
    rt.step(1.0 / 60);
    s->startSequence(s->gameWait(30.0 / 60));
    int frames = 0;
    while (s->done.size() < 2 && frames < 100) {
        rt.step(1.0 / 60);
        ++frames;
    }
    EXPECT_EQ(frames, 30);
}

}  // namespace
}  // namespace ws
