// Reads keyframe tracks and samples them. Rotation keys are written as Euler angles, as everywhere
// in content, and blended as rotations so that a turn through 350 to 10 degrees takes the short way.
#include "engine/Tracks.h"

#include <cmath>

#include "engine/Transform.h"

namespace ws {
namespace {

// Turns a clip's JSON tracks into checked keyframes and poses a Transform hierarchy from them.
// readTracks validates each track and hands its keys to readKeys, which keeps them in time order;
// spanAt relies on that order to find the two keys around a time, and both samplers blend what it
// returns. applyTracks picks the sampler by the track's property and writes local poses. Sampling
// needs at least one key: reading refuses an empty list and applyTracks skips such a track, so a
// direct caller of a sampler must pass a track with keys.
struct PropertyName {
    const char* name;
    TrackProperty property;
};
constexpr PropertyName kProperties[] = {{"position", TrackProperty::Position},
                                        {"rotation", TrackProperty::Rotation},
                                        {"scale", TrackProperty::Scale}};

// The track's property must be set before this runs, as it decides whether rotations are filled
// in. `at` is the track's prefix, so ctx.field names the spot under check, such as
// tracks[2].keys[0].
bool readKeys(const Json& keys, AnimationTrack& track, float length, LoadContext& ctx,
              const std::string& at) {
    ctx.field = at + "keys";
    if (!keys.is_array() || keys.empty())
        return ctx.fail("a list of one key [time, [x, y, z]] or more", keys);
    for (size_t i = 0; i < keys.size(); ++i) {
        const Json& k = keys[i];
        ctx.field = at + "keys[" + std::to_string(i) + "]";
        if (!k.is_array() || k.size() != 2 || !k[0].is_number())
            return ctx.fail("a key [time, [x, y, z]]", k);
        Keyframe key;
        double time = k[0].get<double>();
        // The finite test comes first because a NaN would pass both comparisons.
        if (!std::isfinite(time) || time < 0.0 || time > length)
            return ctx.fail("a time within the clip's length", k[0]);
        key.time = static_cast<float>(time);
        // Equal times are allowed and make a jump: with keys at 0, 1, 1 and 2, time 1 gives the
        // second key's value and anything just later blends from the third.
        if (!track.keys.empty() && key.time < track.keys.back().time)
            return ctx.fail("keys in time order", k[0]);
        if (!Codec<glm::vec3>::read(key.value, k[1], ctx)) return false;
        if (!std::isfinite(key.value.x) || !std::isfinite(key.value.y) || !std::isfinite(key.value.z))
            return ctx.fail("finite numbers", k[1]);
        if (track.property == TrackProperty::Rotation) key.rotation = eulerToQuat(key.value);
        track.keys.push_back(key);
    }
    return true;
}

// The keys either side of a time and how far between them it lies; both the same key outside.
struct Span {
    // Both point into the track's key vector, so a span holds only until that vector changes.
    const Keyframe* from;
    const Keyframe* to;
    float t;
};

// With keys at 0, 1 and 3, time 1.5 passes the key at 1 and stops at 3: the gap is 2 and t is
// 0.25.
Span spanAt(const AnimationTrack& track, float time) {
    const std::vector<Keyframe>& keys = track.keys;
    if (time <= keys.front().time) return {&keys.front(), &keys.front(), 0.0f};
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time > keys[i].time) continue;
        float gap = keys[i].time - keys[i - 1].time;
        return {&keys[i - 1], &keys[i], gap > 0.0f ? (time - keys[i - 1].time) / gap : 1.0f};
    }
    return {&keys.back(), &keys.back(), 0.0f};
}

}  // namespace

// clip.length must be set beforehand, as key times are checked against it. On failure the tracks
// already read stay in the clip.
bool readTracks(const Json& tracks, AnimationClip& clip, LoadContext& ctx) {
    ctx.field = "tracks";
    if (!tracks.is_array()) return ctx.fail("a list of tracks", tracks);
    for (size_t i = 0; i < tracks.size(); ++i) {
        const Json& t = tracks[i];
        std::string at = "tracks[" + std::to_string(i) + "].";
        ctx.field = "tracks[" + std::to_string(i) + "]";
        if (!t.is_object()) return ctx.fail("a track {\"path\", \"property\", \"keys\"}", t);
        // Unknown keys are refused since path is optional: a misspelt one would otherwise go
        // unnoticed.
        for (auto it = t.begin(); it != t.end(); ++it)
            if (it.key() != "path" && it.key() != "property" && it.key() != "keys")
                return ctx.failText("a key of a track (path, property, keys)", "\"" + it.key() + "\"");
        AnimationTrack track;
        ctx.field = at + "path";
        if (t.contains("path")) {
            if (!t["path"].is_string())
                return ctx.fail("the path of a child, or \"\" for the object", t["path"]);
            track.path = t["path"].get<std::string>();
        }
        ctx.field = at + "property";
        // A missing property becomes a null value, which matches no name and is refused below.
        const Json& property = t.contains("property") ? t["property"] : Json();
        bool known = false;
        for (const PropertyName& p : kProperties)
            if (property.is_string() && property.get<std::string>() == p.name) {
                track.property = p.property;
                known = true;
            }
        if (!known) return ctx.fail("\"position\", \"rotation\" or \"scale\"", property);
        if (!readKeys(t.contains("keys") ? t["keys"] : Json(), track, clip.length, ctx, at)) return false;
        clip.tracks.push_back(std::move(track));
    }
    return true;
}

glm::vec3 sampleVector(const AnimationTrack& track, float time) {
    Span s = spanAt(track, time);
    return glm::mix(s.from->value, s.to->value, s.t);
}

glm::quat sampleRotation(const AnimationTrack& track, float time) {
    Span s = spanAt(track, time);
    glm::quat a = s.from->rotation;
    glm::quat b = s.to->rotation;
    // From 350 to 10 degrees about one axis the dot product is about -0.98, so b is negated and
    // the blend covers 20 degrees, not 340.
    if (glm::dot(a, b) < 0.0f) b = -b;  // the same rotation, the short way round
    return glm::normalize(glm::slerp(a, b, s.t));
}

// Sampled values replace the local ones rather than add to them, so of two tracks on the same
// target and property the later wins. The time is not wrapped here; a looping caller must do that.
bool applyTracks(const AnimationClip& clip, float time, Transform& root) {
    bool allFound = true;
    for (const AnimationTrack& track : clip.tracks) {
        if (track.keys.empty()) continue;
        Transform* target = track.path.empty() ? &root : root.find(track.path);
        if (!target) {
            // The remaining tracks still apply, so a false result can come with a partly posed
            // hierarchy.
            allFound = false;
            continue;
        }
        switch (track.property) {
            case TrackProperty::Position:
                target->setLocalPosition(sampleVector(track, time));
                break;
            case TrackProperty::Rotation:
                target->setLocalRotation(sampleRotation(track, time));
                break;
            case TrackProperty::Scale:
                target->setLocalScale(sampleVector(track, time));
                break;
        }
    }
    return allFound;
}

}  // namespace ws
