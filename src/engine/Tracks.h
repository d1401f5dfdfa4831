// Keyframe tracks of animation clips: reading them from the catalogue, sampling them at a time and
// posing an object and its children with them.
#pragma once

#include "engine/Animation.h"
#include "engine/Registry.h"

namespace ws {

class Transform;

// "tracks": [{"path": "Body/Head", "property": "position" | "rotation" | "scale",
// "keys": [[time, [x, y, z]], ...]}], the keys in time order within the clip's length.
bool readTracks(const Json& tracks, AnimationClip& clip, LoadContext& ctx);

// Linear between keys (rotations the short way round); before the first key its value, after the
// last the last's.
glm::vec3 sampleVector(const AnimationTrack& track, float time);
glm::quat sampleRotation(const AnimationTrack& track, float time);

// Poses root and its children with the clip's tracks at a time. A track whose path finds no child
// is skipped; returns false when any was.
bool applyTracks(const AnimationClip& clip, float time, Transform& root);

}  // namespace ws
