// A pool of reusable objects made from templates: projectiles and effects are taken from it and,
// instead of being destroyed, come back to it by being deactivated.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace ws {

class Template;

class ObjectPool : public Behaviour {
public:
    // Entry n of the pool is made from entries[n].
    std::vector<std::shared_ptr<Template>> entries;
    // Copies of every entry made when the pool starts, so the first shots cost nothing.
    int preload = 0;

    void onStart() override;

    // A free copy of entry n (a new one when all are in use), active at the pose; null and a log
    // line when the entry does not exist.
    SceneObject* take(int entry, glm::vec3 position, glm::quat rotation);
    // Hands an object back: it is deactivated until taken again.
    static void giveBack(SceneObject& object);
    // Copies of the entry that are free now.
    int freeCount(int entry) const;

private:
    SceneObject* make(int entry, glm::vec3 position, glm::quat rotation);
    std::vector<std::vector<Ref<SceneObject>>> made_;
};

}  // namespace ws
