// A runtime on the creatures' own fixture content, and the few lookups their tests share.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/GameTestSupport.h"

namespace ws::test {

class CreatureScene : public ::testing::Test {
protected:
    void SetUp() override { reset(); }

    void reset(std::uint32_t seed = 1) {
        rt.reset();
        rt = test::makeFixtureRuntime("creatures", seed);
    }
    // Builds the scene; no frame runs, so the test may change fields before anything starts.
    void open(const std::string& scene) { ASSERT_TRUE(rt->loadSceneNow(scene)) << scene; }
    void frames(int n) {
        for (int k = 0; k < n; ++k)
            rt->step(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    double now() const { return rt->time().time(); }
    SceneObject& object(const std::string& id) {
        SceneObject* o = rt->scene().byId(id);
        EXPECT_NE(o, nullptr) << id;
        return *o;
    }
    template <class T>
    T& component(const std::string& id) {
        T* c = object(id).getComponent<T>();
        EXPECT_NE(c, nullptr) << id;
        return *c;
    }

    static constexpr double kFrame = 1.0 / 60;
    std::unique_ptr<Runtime> rt;
};

}  // namespace ws::test
