// The script command that listens: whether a clip is heard now, and at what volume and pitch, as the
// recording output of a headless run has it. A clip is named as the content's catalogue names it
// ("AWP Shot"); a name the catalogue does not hold is an error line with the nearest names.
#include <cmath>
#include <cstdio>

#include "app/ScenarioRunner.h"
#include "engine/Audio.h"
#include "engine/Content.h"
#include "engine/NearestName.h"
#include "engine/Runtime.h"

namespace ws {
namespace {

std::string showLevel(double n) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", n);
    return text;
}

}  // namespace

void ScenarioRunner::expectSound(const Words& args) {
    const bool state = args.size() >= 2 && (isWord(args[1], "playing") || isWord(args[1], "stopped"));
    const bool level = args.size() >= 2 && (isWord(args[1], "volume") || isWord(args[1], "pitch"));
    if (args.size() >= 2 && !state && !level)
        return fail("expected playing, stopped, volume or pitch after the sound's name, found " +
                    showWord(args[1]));
    if (args.size() < 2 || args.size() < (state ? 2u : 3u) || args.size() > (state ? 2u : 4u)) {
        std::string found = "expect sound";
        for (const ScriptWord& w : args)
            found += " " + showWord(w);
        return fail(
            std::string("expected \"") +
            (level ? "expect sound NAME volume|pitch V [TOLERANCE]" : "expect sound NAME playing|stopped") +
            "\", found \"" + found + "\"");
    }
    const std::string& name = args[0].text;
    const Assets& catalogue = runtime_.content().assets();
    if (!catalogue.find(AudioClip::kKind, name))
        return fail("expected a sound clip of the content, found " + inQuotes(name) +
                    nearestNameHint(name, catalogue.names(AudioClip::kKind)));
    double wanted = 0.0, tolerance = 1e-4;
    if (level && !number(args[2], wanted)) return;
    if (args.size() == 4 && !number(args[3], tolerance)) return;
    if (tolerance < 0) return fail("expected a tolerance of 0 or more, found " + showWord(args[3]));

    // The latest of the clip's sounds still heard: a second shot is the one a player listens to.
    RecordingAudioOutput& out = recordedAudio(runtime_);
    const std::vector<SoundPlay> heard = out.heard(runtime_.time().realtime());
    const SoundPlay* last = nullptr;
    for (const SoundPlay& p : heard)
        if (p.clip == name) last = &p;

    std::string expected = "sound " + inQuotes(name) + " " + args[1].text;
    if (state) {
        const bool playing = isWord(args[1], "playing");
        check((last != nullptr) == playing, expected, last ? "it playing" : "it stopped");
        return;
    }
    expected += " " + showLevel(wanted) + (args.size() == 4 ? " within " + showLevel(tolerance) : "");
    if (!last) return check(false, expected, "it stopped");
    const bool volume = isWord(args[1], "volume");
    // What the player hears now: the global volume and the world pitch as they stand, not as they
    // were when the sound started.
    const double found = volume ? last->sourceVolume * out.volume() : out.heardPitch(*last);
    check(std::abs(found - wanted) <= tolerance + 1e-6, expected, showLevel(found));
}

}  // namespace ws
