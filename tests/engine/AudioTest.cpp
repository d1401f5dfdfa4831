// The audio model: what the record of plays holds and what it still hears, how long a sound plays at a
// pitch and a time scale, sources that play when enabled, slow motion's world pitch and the global
// volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"

namespace ws {
namespace {

// Tests for playing sounds through a runtime's output. A test gives a source its clip, pitch, loop
// and volume, plays it, then reads the result from the source itself or from the recording output.
// That output answers two questions: which plays were started, and which of them still sound at a
// given real time. Time moves only by running frames, so durations are checked without waiting.
// World pitch and global volume belong to the output, and a fresh runtime starts with its own.
std::shared_ptr<AudioClip> clipOf(const std::string& name, float length) {
    auto c = std::make_shared<AudioClip>();
    c->setName(name);
    c->length = length;
    return c;
}

// A window installs an output of its own; the sources reach it, and the recording one is not made.
TEST(AudioSourcePlays, GoToTheOutputThatWasInstalled) {
    // Keeps each play it is handed. The test holds its own shared pointer to it, so the list can
    // still be read after the runtime has changed to another output.
    struct Device : AudioOutput {
        std::vector<SoundPlay> heard;
        void play(const SoundPlay& p) override { heard.push_back(p); }
    };
    Runtime rt;
    auto device = std::make_shared<Device>();
    rt.provide<AudioOutput>(device);
    auto* source = rt.scene().createObject("Gun")->addComponent<AudioSource>();
    source->clip = clipOf("Shot", 1);
    source->volume = 0.5f;
    audioOutput(rt).setVolume(0.5f);
    ASSERT_TRUE(source->play());
    ASSERT_EQ(device->heard.size(), 1u);
    EXPECT_EQ(device->heard[0].clip, "Shot");
    // The output is handed the volume already multiplied: 0.5 of the source times 0.5 of the
    // global volume gives 0.25.
    EXPECT_FLOAT_EQ(device->heard[0].volume, 0.25f);
    // Asking for the record puts a recording output in its place, at the same volume.
    EXPECT_TRUE(recordedAudio(rt).played().empty());
    EXPECT_EQ(audioOutput(rt).volume(), 0.5f);
    ASSERT_TRUE(source->play());
    // The count stays at 1 because the second play went to the recording output that took the
    // device's place.
    EXPECT_EQ(device->heard.size(), 1u);
    EXPECT_EQ(recordedAudio(rt).played().size(), 1u);
}

TEST(AudioSourcePlays, AreRecordedWithObjectClipPitchAndWhatIsHeard) {
    Runtime rt;
    auto* source = rt.scene().createObject("Target")->addComponent<AudioSource>();
    source->clip = clipOf("Fall", 1);
    source->pitch = 0.5f;
    source->volume = 0.8f;
    audioOutput(rt).setVolume(0.5f);
    ASSERT_TRUE(source->play());
    ASSERT_TRUE(source->playOneShot(clipOf("Wood", 0.2f)));
    const auto& played = recordedAudio(rt).played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].object, "Target");
    EXPECT_EQ(played[0].clip, "Fall");
    EXPECT_EQ(played[0].pitch, 0.5f);
    // A volume of 0.8 at the source under a global 0.5 is recorded as 0.4, while the pitch is
    // recorded just as the source had it.
    EXPECT_FLOAT_EQ(played[0].volume, 0.4f);
    EXPECT_FALSE(played[0].oneShot);
    EXPECT_EQ(played[1].clip, "Wood");
    EXPECT_TRUE(played[1].oneShot);
    recordedAudio(rt).clearPlayed();
    EXPECT_TRUE(recordedAudio(rt).played().empty());
    // Each runtime has its own output.
    Runtime other;
    EXPECT_TRUE(recordedAudio(other).played().empty());
    EXPECT_EQ(audioOutput(other).volume(), 1.0f);
}

TEST(AudioSourcePlays, LastTheClipsLengthOverPitchInRealTime) {
    // The clip lasts 1 second, so a sound ends after 1 / |pitch| seconds: 2 at pitch 0.5, and 0.5
    // at pitch -2. Each such length is tried just before and just after its end. With time scale
    // 0.1, only 0.11 seconds of game time pass in 1.1 real seconds, and the sound must still be
    // over.
    struct Case {
        float pitch, timeScale;
        bool loop;
        double seconds;
        bool playing;
    } cases[] = {
        {1, 1, false, 0.9, true},     {1, 1, false, 1.1, false},
        {0.5f, 1, false, 1.9, true},  {0.5f, 1, false, 2.1, false},
        {-2, 1, false, 0.4, true},    {-2, 1, false, 0.6, false},
        {1, 0, false, 0.9, true},     {1, 0, false, 1.1, false},  // a paused game does not hold sounds
        {1, 0.1f, false, 1.1, false}, {1, 1, true, 30, true},
        {0, 1, false, 30, true},  // at pitch 0 the sound stands still
    };
    for (const Case& c : cases) {
        Runtime rt;
        rt.time().setTimeScale(c.timeScale);
        auto* source = rt.scene().createObject("Target")->addComponent<AudioSource>();
        source->clip = clipOf("Fall", 1);
        source->pitch = c.pitch;
        source->loop = c.loop;
        source->play();
        // Rounding matters here: 0.9 / 0.05 may come out a hair under 18 in floating point, and a
        // plain cast would then run one frame too few.
        rt.runFrames(static_cast<int>(std::lround(c.seconds / 0.05)), 0.05);
        EXPECT_EQ(source->isPlaying(), c.playing)
            << "pitch " << c.pitch << " scale " << c.timeScale << " after " << c.seconds;
    }
}

TEST(AudioSourcePlays, StartOnEachEnableAndAreRefusedWhileDisabled) {
    Runtime rt;
    SceneObject* bullet = rt.scene().createObject("Bullet");
    // The component is added inside an open build, so it is enabled only when the build closes.
    // That leaves time to set the clip; enabled at once, the source would have nothing to play.
    rt.scene().beginBuild();
    auto* source = bullet->addComponent<AudioSource>();
    source->clip = clipOf("Flight", 1);
    rt.scene().endBuild();
    EXPECT_TRUE(source->isPlaying());
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->play());
    EXPECT_FALSE(source->playOneShot(source->clip));
    source->setEnabled(true);  // taken from the pool again: the flight sound starts again
    EXPECT_TRUE(source->isPlaying());
    // One play from the closing build and one from the second enable. The two refused calls leave
    // no entry in the record.
    EXPECT_EQ(recordedAudio(rt).played().size(), 2u);
}

TEST(AudioSourcePlays, RecordKeepsTheNewestWhenFull) {
    Runtime rt;
    auto* source = rt.scene().createObject("Gun")->addComponent<AudioSource>();
    // The loop runs to kKeptPlays inclusive, one play more than the record holds, so exactly the
    // oldest, "Shot 0", has to go.
    for (size_t i = 0; i <= RecordingAudioOutput::kKeptPlays; ++i)
        source->playOneShot(clipOf("Shot " + std::to_string(i), 0.1f));
    const auto& played = recordedAudio(rt).played();
    ASSERT_EQ(played.size(), RecordingAudioOutput::kKeptPlays);
    EXPECT_EQ(played.front().clip, "Shot 1");
    EXPECT_EQ(played.back().clip, "Shot " + std::to_string(RecordingAudioOutput::kKeptPlays));
}

// What the recording output still hears a second or so on: the record scripts listen to.
TEST(RecordingAudioOutput, HearsASoundAsLongAsADeviceWouldPlayIt) {
    // Each case acts on a fresh source, lets the given real time pass, and asks whether "Fall" is
    // still among the heard sounds.
    struct Case {
        const char* what;
        std::function<void(Runtime&, AudioSource&)> act;  // the source plays "Fall", of 1 second
        double after;
        bool heard;
    };
    auto play = [](Runtime&, AudioSource& s) { s.play(); };
    const std::vector<Case> cases = {
        {"within its length", play, 0.9, true},
        {"past its length", play, 1.1, false},
        {"at pitch 2, past half its length",
         [](Runtime&, AudioSource& s) {
             // The pitch is set before the play, which shortens the 1 second clip to 0.5 seconds,
             // so nothing is left at 0.6.
             s.pitch = 2.0f;
             s.play();
         },
         0.6, false},
        {"a world sound started in slow motion lasts longer",
         [](Runtime& rt, AudioSource& s) {
             // World pitch 0.5 stretches the clip to 2 seconds although the source's own pitch
             // stays at 1, so it is still heard at 1.9.
             audioOutput(rt).setWorldPitch(0.5f);
             s.play();
         },
         1.9, true},
        {"a once-off sound runs its length too", [](Runtime&, AudioSource& s) { s.playOneShot(s.clip); }, 0.9,
         true},
        {"a loop plays on",
         [](Runtime&, AudioSource& s) {
             s.loop = true;
             s.play();
         },
         30, true},
        {"until its source stops",
         [](Runtime&, AudioSource& s) {
             s.loop = true;
             s.play();
             s.stop();
         },
         0.1, false},
        {"or is disabled",
         [](Runtime&, AudioSource& s) {
             s.play();
             s.setEnabled(false);
         },
         0.1, false},
        {"the source's next clip takes its place",
         [](Runtime&, AudioSource& s) {
             s.play();
             // A second play on the same source replaces the first, so "Fall" is gone after 0.1
             // seconds, long before its own length is up. The next case differs only in using a
             // once-off play, which leaves the first one running.
             s.clip = clipOf("Knock", 1);
             s.play();
         },
         0.1, false},
        {"a once-off sound plays over it",
         [](Runtime&, AudioSource& s) {
             s.play();
             s.playOneShot(clipOf("Knock", 1));
         },
         0.1, true},
        {"a loop whose object is gone ends",
         [](Runtime& rt, AudioSource& s) {
             s.loop = true;
             s.play();
             rt.scene().destroy(&s.gameObject());
         },
         0.1, false},
        {"a source that stops ends its once-off sounds too",
         [](Runtime&, AudioSource& s) {
             s.playOneShot(s.clip);
             s.stop();
         },
         0.1, false},
    };
    for (const Case& c : cases) {
        Runtime rt;
        auto* source = rt.scene().createObject("Target")->addComponent<AudioSource>();
        source->clip = clipOf("Fall", 1);
        c.act(rt, *source);
        rt.runFrames(static_cast<int>(std::lround(c.after / 0.05)), 0.05);
        const std::vector<SoundPlay> heard = recordedAudio(rt).heard(rt.time().realtime());
        // Other clips may be heard at the same time, such as "Knock" in the once-off case, so the
        // list is searched by name and not by its size.
        const bool fall =
            std::any_of(heard.begin(), heard.end(), [](const SoundPlay& p) { return p.clip == "Fall"; });
        EXPECT_EQ(fall, c.heard) << c.what;
    }
}

// Slow motion lowers every sound of the world, playing or to come; the interface's keep their pitch.
TEST(WorldPitch, SlowsTheWorldsSoundsAndNotTheInterfaces) {
    Runtime rt;
    auto* wind = rt.scene().createObject("Wind")->addComponent<AudioSource>();
    SceneObject* canvas = rt.scene().createObject("Canvas");
    // The button counts as interface through its parent: the canvas above it has the
    // RectTransform, and the button itself gets none.
    canvas->addComponent<RectTransform>();
    SceneObject* button = rt.scene().createObject("Button");
    button->transform().setParent(&canvas->transform());
    auto* click = button->addComponent<AudioSource>();
    for (AudioSource* s : {wind, click}) {
        s->clip = clipOf("Loop", 1);
        s->loop = true;
        s->pitch = 0.8f;
        s->play();
    }
    RecordingAudioOutput& out = recordedAudio(rt);
    // Set after both loops have started, so this checks sounds that are already playing. The wind
    // goes from 0.8 to 0.8 * 0.5 = 0.4, and the click stays at 0.8.
    out.setWorldPitch(slowMotionPitch(0.0625f));
    EXPECT_FLOAT_EQ(out.worldPitch(), 0.5f) << "a sixteenth of the speed sounds an octave down";
    const std::vector<SoundPlay> heard = out.heard(rt.time().realtime());
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FLOAT_EQ(out.heardPitch(heard[0]), 0.4f) << "the wind";
    EXPECT_FALSE(heard[1].world);
    EXPECT_FLOAT_EQ(out.heardPitch(heard[1]), 0.8f) << "the button's click";

    // Slow motion's crawl stays heard, a speed-up lifts a little, and nonsense changes nothing.
    struct Case {
        // The expected pitches follow the fourth root of the time scale, kept between 0.3 and 2.
        // For example, 0.0625 gives 0.5 and 1.25 gives about 1.057, while 1000 would give about
        // 5.6 and is held at 2.
        float timeScale, pitch;
    } cases[] = {{1, 1}, {0.02f, 0.376f}, {1.25f, 1.057f}, {0, 0.3f}, {1e-6f, 0.3f}, {1000, 2}};
    for (const Case& c : cases)
        EXPECT_NEAR(slowMotionPitch(c.timeScale), c.pitch, 1e-3f) << c.timeScale;
    // A pitch that is not a number is ignored, so the value set earlier in the test must still
    // stand.
    out.setWorldPitch(NAN);
    EXPECT_FLOAT_EQ(out.worldPitch(), slowMotionPitch(0.0625f));
}

TEST(GlobalVolume, StaysWithinZeroToOne) {
    struct Case {
        float set, expected;
    } cases[] = {{0.5f, 0.5f}, {0, 0}, {1.5f, 1}, {-1, 0}, {NAN, 0.3f}};
    Runtime rt;
    for (const Case& c : cases) {
        // Each case starts again from 0.3, which is how the NAN row can show that the old volume
        // was kept and not replaced by 0 or 1.
        audioOutput(rt).setVolume(0.3f);
        audioOutput(rt).setVolume(c.set);
        EXPECT_EQ(audioOutput(rt).volume(), c.expected) << c.set;
    }
}

}  // namespace
}  // namespace ws
