// A runtime on the world fixture content (tests/fixtures/world), with helpers to step frames, find
// objects by id and carry a kinematic body to a place between fixed steps.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/GameTestSupport.h"

namespace ws::test {

class WorldScene : public ::testing::Test {
protected:
    void SetUp() override { log::clear(); }

    void open(const std::string& scene, std::uint32_t seed = 1) {
        rt = test::makeFixtureRuntime("world", seed);
        ASSERT_TRUE(rt->loadSceneNow(scene)) << scene;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt->step(1.0 / 60);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    SceneObject* object(const std::string& id) const { return rt->scene().byId(id); }
    SceneObject* named(const std::string& path) const { return rt->scene().find(path); }
    // Puts the object at a place and lets a few fixed steps see it there.
    void carry(SceneObject* o, glm::vec3 where) {
        o->transform().setPosition(where);
        frames(3);
    }

    std::unique_ptr<Runtime> rt;
};

}  // namespace ws::test
