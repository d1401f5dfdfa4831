// A widget for UI tests: an object with a rectangle of the given size at a local position.
#pragma once

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"

namespace ws::test {

inline SceneObject* widget(Scene& scene, const char* name, SceneObject* parent, glm::vec2 at,
                           glm::vec2 size) {
    SceneObject* o = scene.createObject(name, parent);
    o->transform().setLocalPosition({at, 0.0f});
    o->addComponent<RectTransform>()->sizeDelta = size;
    return o;
}

}  // namespace ws::test
