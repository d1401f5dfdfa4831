// A scene's objects as an indented tree with their components, as `wildshot tree` and the script
// command `dump` print it:
//
//     Mission #mission (tag "Player", layer 13, inactive)
//       [QuestManager, AudioSource]
//       Timer
//         [Text]
#pragma once

#include <string>

namespace ws {

class Registry;
class Scene;
class SceneObject;

// The whole scene, or only the object `from` and what is under it.
std::string sceneTree(const Scene& scene, const Registry& registry, const SceneObject* from = nullptr);

}  // namespace ws
