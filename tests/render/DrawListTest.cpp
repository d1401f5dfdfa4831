// What a frame draws, read from a small scene without a window: the view volume's test of bounding
// spheres, instanced batches by mesh, culling, water, transparent meshes far to near, night vision's
// filter and glowing animals, the muzzle flash, the world's light, the sun's shadow box, and the
// view's shape in a window narrower than the canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Geometry.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "kit/Weapon.h"
#include "platform/CameraImageFilter.h"
#include "render/DrawList.h"
#include "render/Frustum.h"

namespace ws {
namespace {

constexpr glm::vec3 kTowardSun{0.35f, 0.8f, 0.25f};

TEST(Frustum, KeepsASphereUnlessItLiesWhollyOutsideOneSide) {
    // Looking down -z from the origin, 90 degrees across and up, from 0.1 to 100 m.
    Frustum view(glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f));
    struct Case {
        const char* what;
        glm::vec3 centre;
        float radius;
        bool seen;
    } cases[] = {
        {"ahead", {0, 0, -10}, 1, true},
        {"behind", {0, 0, 10}, 1, false},
        {"behind but reaching past the eye", {0, 0, 0.5f}, 1, true},
        {"beyond the far plane", {0, 0, -102}, 1, false},
        {"straddling the far plane", {0, 0, -100.5f}, 1, true},
        {"left, out of view", {-20, 0, -10}, 1, false},
        {"left, its rim inside the edge", {-10.5f, 0, -10}, 1, true},
        {"above, out of view", {0, 20, -10}, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.sees(c.centre, c.radius), c.seen) << c.what;
}

std::shared_ptr<Mesh> unitCube(const char* name) {
    auto m = std::make_shared<Mesh>();
    m->setName(name);
    m->positions = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}};
    m->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    m->indices = {0, 1, 2};
    m->bounds = {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    return m;
}

std::shared_ptr<Material> material(const char* name, const char* shader, glm::vec4 color = glm::vec4(1.0f)) {
    auto m = std::make_shared<Material>();
    m->setName(name);
    m->setShader(Shader::find(shader));
    m->color = color;
    return m;
}

// A camera at the origin looking along +z, and meshes placed about it.
class Frame : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* eye = rt.scene().createObject("Eye");
        eye->setTag("MainCamera");
        camera = eye->addComponent<Camera>();
        filter = eye->addComponent<CameraImageFilter>();
        filter->setEnabled(false);
    }
    MeshRenderer* place(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                        glm::vec3 at, glm::vec3 scale = glm::vec3(1.0f)) {
        SceneObject* o = rt.scene().createObject(name);
        o->transform().setPosition(at);
        o->transform().setLocalScale(scale);
        auto* r = o->addComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        r->materials = {std::move(m)};
        return r;
    }
    DrawList frame() {
        rt.step(1.0 / 60);
        return collectDrawList(rt.scene(), 16.0f / 9.0f, kTowardSun, 2048);
    }

    Runtime rt;
    Camera* camera = nullptr;
    CameraImageFilter* filter = nullptr;
    std::shared_ptr<Mesh> tree = unitCube("Tree"), rock = unitCube("Rock");
    std::shared_ptr<Material> bark = material("Bark", "Standard", {0.4f, 0.3f, 0.2f, 1}),
                              leaves = material("Leaves", "Standard", {0.1f, 0.5f, 0.1f, 1});
};

// A mission's level root brings its light: shown, its light is the world's; hidden, it is not, and
// the world is drawn in the morning's light.
TEST_F(Frame, TheWorldsLightIsThatOfTheFirstActiveWorldLight) {
    const Sky morning;
    EXPECT_EQ(frame().sky.horizon, morning.horizon) << "no world light: the morning's";
    SceneObject* level = rt.scene().createObject("Night Hunt");
    WorldLight* night = level->addComponent<WorldLight>();
    night->sky.horizon = {0.05f, 0.07f, 0.12f};
    night->sky.fogDensity = 0.01f;
    level->setActive(false);
    EXPECT_EQ(frame().sky.horizon, morning.horizon) << "the level hidden";
    level->setActive(true);
    DrawList shown = frame();
    EXPECT_EQ(shown.sky.horizon, night->sky.horizon) << "the level shown";
    EXPECT_EQ(shown.sky.fogDensity, 0.01f);
    night->setEnabled(false);
    EXPECT_EQ(frame().sky.horizon, morning.horizon) << "the light switched off";
}

TEST_F(Frame, MeshesSeenManyTimesAreOneBatchEachWithTheirOwnColourAndPlace) {
    place("Tree 1", tree, bark, {0, 0, 10});
    place("Tree 2", tree, leaves, {2, 0, 20});
    place("Tree 3", tree, bark, {-2, 0, 30});
    place("Rock", rock, bark, {0, -1, 15});
    place("Behind", tree, bark, {0, 0, -10});
    place("Mirrored", tree, bark, {1, 0, 12}, {-1, 1, 1});
    DrawList list = frame();
    ASSERT_TRUE(list.hasCamera);
    ASSERT_EQ(list.opaque.size(), 3u) << "trees, the rock, the mirrored tree";
    const DrawBatch& trees = list.opaque[0];
    EXPECT_EQ(trees.mesh, tree);
    EXPECT_FALSE(trees.mirrored);
    ASSERT_EQ(trees.instances.size(), 3u) << "the one behind the eye is culled";
    EXPECT_EQ(trees.instances[1].color, leaves->color);
    EXPECT_EQ(glm::vec3(trees.instances[1].model[3]), glm::vec3(2, 0, 20));
    EXPECT_EQ(list.opaque[1].mesh, rock);
    EXPECT_TRUE(list.opaque[2].mirrored);
    EXPECT_EQ(list.opaque[2].instances.size(), 1u);
    EXPECT_EQ(list.instances(), 5);
}

TEST_F(Frame, ShadowCastersAreTheLitOpaqueMeshesInTheSunsBoxSeenOrNot) {
    place("Behind", tree, bark, {0, 0, -10});
    place("Far away", tree, bark, {0, 0, 900});
    place("Glowing", tree, material("Blast", "Unlit/Color"), {0, 0, 10});
    DrawList list = frame();
    ASSERT_EQ(list.casters.size(), 1u);
    ASSERT_EQ(list.casters[0].instances.size(), 1u);
    EXPECT_EQ(glm::vec3(list.casters[0].instances[0].model[3]), glm::vec3(0, 0, -10));
    ASSERT_EQ(list.opaque.size(), 2u) << "the far tree and the glowing one are seen";
    EXPECT_FALSE(list.opaque[1].lit);
}

// A terrain of 8 x 8 parts, each 128 m a side, with the eye at its middle looking along +z: the
// rows of parts behind the eye are left out of the view, the parts far ahead are drawn coarse, and
// only the parts round the eye cast shadows, never coarse.
TEST_F(Frame, ATerrainIsDrawnOnlyWhereItsPartsAreSeenOrCastCoarseFarAway) {
    Heightmap map;
    map.rows = map.columns = 8 * kTerrainPartCells + 1;
    map.size = {1024, 10, 1024};
    map.heights.assign(static_cast<size_t>(map.rows) * map.columns, 0.0f);
    auto ground = std::make_shared<Mesh>();
    makeTerrain(*ground, map, {});
    ASSERT_EQ(ground->parts.size(), 64u);
    place("Ground", ground, leaves, {-512, -2, -512});
    place("Tree", tree, bark, {0, 0, 10});
    DrawList list = frame();
    ASSERT_EQ(list.opaque.size(), 2u);
    const DrawBatch& terrain = list.opaque[0];
    EXPECT_EQ(terrain.mesh, ground);
    ASSERT_EQ(terrain.instances.size(), 1u);
    EXPECT_TRUE(list.opaque[1].parts.empty()) << "a mesh without parts is drawn whole";
    // Part index = row (along z) * 8 + column (along x); the eye stands where rows 3 and 4 and
    // columns 3 and 4 meet.
    auto seen = [](const DrawBatch& b, std::uint32_t part) -> const PartSeen* {
        auto at = std::find_if(b.parts.begin(), b.parts.end(), [part](PartSeen p) { return p.part == part; });
        return at == b.parts.end() ? nullptr : &*at;
    };
    for (std::uint32_t part = 0; part < 3 * 8; ++part)
        EXPECT_FALSE(seen(terrain, part)) << "part " << part << " lies wholly behind the eye";
    for (std::uint32_t part : {35u, 36u}) {
        ASSERT_TRUE(seen(terrain, part)) << "part " << part << " lies just ahead";
        EXPECT_FALSE(seen(terrain, part)->coarse) << "part " << part << " lies just ahead";
    }
    for (std::uint32_t part : {59u, 60u}) {
        ASSERT_TRUE(seen(terrain, part)) << "part " << part << " lies far ahead";
        EXPECT_TRUE(seen(terrain, part)->coarse) << "part " << part << " lies far ahead";
    }
    EXPECT_TRUE(std::is_sorted(terrain.parts.begin(), terrain.parts.end(),
                               [](PartSeen a, PartSeen b) { return a.part < b.part; }));

    ASSERT_EQ(list.casters.size(), 2u);
    const DrawBatch& casting = list.casters[0];
    EXPECT_EQ(casting.mesh, ground);
    EXPECT_FALSE(casting.parts.empty());
    for (PartSeen p : casting.parts) {
        EXPECT_TRUE(p.part / 8 >= 3 && p.part / 8 <= 5 && p.part % 8 >= 2 && p.part % 8 <= 5)
            << "part " << p.part << " is far from the eye";
        EXPECT_FALSE(p.coarse) << "part " << p.part;
    }
}

TEST_F(Frame, WaterByTagOrMaterialAndTransparentMeshesFarthestFirst) {
    auto glass = material("Glass", "Unlit/Transparent", {1, 1, 1, 0.5f});
    place("Near pane", rock, glass, {0, 0, 5});
    place("Far pane", rock, glass, {0, 0, 25});
    place("Middle pane", rock, glass, {0, 0, 15});
    place("Lake", rock, material("Water", "Standard", {0.2f, 0.4f, 0.5f, 0.8f}), {0, -2, 20});
    place("River", rock, bark, {0, -2, 30})->gameObject().setTag("Water");
    DrawList list = frame();
    EXPECT_TRUE(list.opaque.empty());
    EXPECT_TRUE(list.casters.empty()) << "water and glass cast no shadow";
    ASSERT_EQ(list.water.size(), 1u);
    EXPECT_EQ(list.water[0].instances.size(), 2u);
    ASSERT_EQ(list.transparent.size(), 3u);
    float z[3];
    for (int i = 0; i < 3; ++i)
        z[i] = list.transparent[static_cast<size_t>(i)].instances[0].model[3].z;
    EXPECT_EQ(z[0], 25);
    EXPECT_EQ(z[1], 15);
    EXPECT_EQ(z[2], 5);
}

TEST_F(Frame, NightVisionFiltersTheViewAndItsAnimalsGlowUnlitAfterTheOpaqueWorld) {
    auto coat = material("Deer Coat", "Standard");
    place("Deer", tree, coat, {0, 0, 10});
    DrawList before = frame();
    EXPECT_FALSE(before.nightVision);
    ASSERT_EQ(before.opaque.size(), 1u);

    // As the night-vision power does: the filter on, the animals' shader swapped.
    filter->setEnabled(true);
    coat->setShader(Shader::find("Unlit/Transparent Colored"));
    DrawList during = frame();
    EXPECT_TRUE(during.nightVision);
    EXPECT_TRUE(during.opaque.empty());
    ASSERT_EQ(during.transparent.size(), 1u);
    EXPECT_FALSE(during.transparent[0].lit);

    filter->filterName = "Sepia";
    EXPECT_FALSE(frame().nightVision) << "another filter is not night vision";
}

TEST_F(Frame, AMuzzleFlashShowsWhileTheKitShowsItsRenderer) {
    SceneObject* gun = rt.scene().createObject("Gun");
    auto* weapon = gun->addComponent<Weapon>();
    MeshRenderer* flash = place("Flash", rock, material("Muzzle Flash", "Unlit/Color"), {0.2f, -0.1f, 0.8f});
    weapon->muzzleFlash = &flash->gameObject();
    flash->setEnabled(false);
    EXPECT_TRUE(frame().flashes.empty());
    flash->setEnabled(true);
    DrawList list = frame();
    ASSERT_EQ(list.flashes.size(), 1u);
    EXPECT_EQ(list.flashes[0], glm::vec3(0.2f, -0.1f, 0.8f));
}

TEST_F(Frame, AWindowNarrowerThanTheCanvasShowsMoreAboveAndBelowNotLessAtTheSides) {
    // 60 degrees upright: at 16:9 a point 1 m ahead stands at the side edge 1.026 m out and at the
    // top 0.577 m up. A wider window shows more at the sides; a narrower one keeps the sides where
    // they are and shows more above and below, as the UI canvas over the view does.
    camera->fieldOfView = 60.0f;
    struct Case {
        const char* window;
        float aspect, across, up;  // the projection's scale across and up
    } cases[] = {
        {"1280x720", 1280.0f / 720.0f, 0.974279f, 1.732051f},
        {"2560x1080", 2560.0f / 1080.0f, 0.730709f, 1.732051f},
        {"1280x1024", 1280.0f / 1024.0f, 0.974279f, 1.217848f},
        {"square", 1.0f, 0.974279f, 0.974279f},
    };
    rt.step(1.0 / 60);
    for (const Case& c : cases) {
        DrawList list = collectDrawList(rt.scene(), c.aspect, kTowardSun, 2048);
        EXPECT_NEAR(list.projection[0][0], c.across, 1e-5f) << c.window;
        EXPECT_NEAR(list.projection[1][1], c.up, 1e-5f) << c.window;
    }
}

TEST_F(Frame, WithoutAMainCameraNothingOfTheWorldIsDrawn) {
    place("Tree", tree, bark, {0, 0, 10});
    camera->setEnabled(false);
    DrawList list = frame();
    EXPECT_FALSE(list.hasCamera);
    EXPECT_EQ(list.instances(), 0);
}

// The finishing shot turns the hunter's eye off and rides the bullet with a camera of its own, which
// carries no tag: the world is drawn from it, and from the eye again once it is back.
TEST_F(Frame, WhileTheMainCameraIsOffTheWorldIsDrawnFromTheCameraThatIsOn) {
    place("Tree", tree, bark, {0, 0, 10});
    SceneObject* ride = rt.scene().createObject("BulletCam");
    ride->transform().setPosition({0, 0, 30});
    ride->transform().setRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    ride->addComponent<Camera>();
    EXPECT_EQ(frame().eye, glm::vec3(0.0f));

    camera->gameObject().setActive(false);
    DrawList list = frame();
    ASSERT_TRUE(list.hasCamera);
    EXPECT_EQ(list.eye, glm::vec3(0, 0, 30));
    EXPECT_EQ(list.instances(), 1) << "the tree, seen from the far side";

    camera->gameObject().setActive(true);
    EXPECT_EQ(frame().eye, glm::vec3(0.0f));
}

TEST(ShadowBox, HoldsThePlayersSurroundingsAndStaysOnItsTexelGridAsTheEyeMoves) {
    glm::vec3 eye(10, 2, 10), ahead(0, 0, 1);
    glm::mat4 sun = shadowViewProjection(eye, ahead, kTowardSun, 2048);
    auto inside = [&](glm::vec3 p) {
        glm::vec4 c = sun * glm::vec4(p, 1.0f);
        return std::abs(c.x) <= 1 && std::abs(c.y) <= 1 && std::abs(c.z) <= 1;
    };
    EXPECT_TRUE(inside(eye));
    EXPECT_TRUE(inside(eye + glm::vec3(0, -2, 60)));
    EXPECT_FALSE(inside(eye + glm::vec3(0, 0, 400)));
    // A step smaller than one texel moves the box by whole texels (here not at all) or not at all.
    glm::mat4 moved = shadowViewProjection(eye + glm::vec3(0.001f, 0, 0), ahead, kTowardSun, 2048);
    glm::vec4 a = sun * glm::vec4(0, 0, 0, 1), b = moved * glm::vec4(0, 0, 0, 1);
    float texels = (b.x - a.x) * 1024.0f;
    EXPECT_NEAR(texels, std::round(texels), 1e-2f);
}

}  // namespace
}  // namespace ws
