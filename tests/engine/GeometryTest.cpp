// Shapes as drawn: each primitive's vertex and index counts and bounds, normals of unit length that
// face outwards and agree with the winding, a terrain surface that lies on the collider's ground,
// model files with their colours, and the catalogue's geometry checks, each one line.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cmath>
#include <functional>

#include "engine/Content.h"
#include "engine/Geometry.h"
#include "engine/ModelTypes.h"
#include "engine/Physics.h"
#include "engine/PhysicsTypes.h"
#include "engine/Registry.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "support/CatalogueDir.h"

namespace ws {
namespace {

// Used for the capsule's bounds alone: 0.4 * kPi is the 72 degrees of its widest segment towards
// +Z.
constexpr float kPi = 3.14159265358979f;

// The catalogue tests put meshes, heightmaps, renderers and a terrain collider side by side, so
// one registry takes both sets of types. It is shared because the fixture keeps it while its
// folder helper and each Runtime are handed the same pointer.
std::shared_ptr<const Registry> geometryTypes() {
    auto r = std::make_shared<Registry>();
    registerModelTypes(*r);
    registerPhysicsTypes(*r);
    return r;
}

// `tri` is the position of the triangle's first index in `indices`, not the triangle's number, so
// callers step it by 3. The result is not normalised: its length is twice the triangle's area.
// Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1), towards the side from which they run
// counter-clockwise.
glm::vec3 faceNormal(const Mesh& m, size_t tri) {
    glm::vec3 a = m.positions[m.indices[tri]], b = m.positions[m.indices[tri + 1]],
              c = m.positions[m.indices[tri + 2]];
    return glm::cross(b - a, c - a);
}

// Takes the same index offset as faceNormal. The mean of three corners lies in the triangle's own
// plane and inside it, so on terrain its y is the height of the drawn surface at that x and z.
glm::vec3 centroid(const Mesh& m, size_t tri) {
    return (m.positions[m.indices[tri]] + m.positions[m.indices[tri + 1]] + m.positions[m.indices[tri + 2]]) /
           3.0f;
}

// Every triangle's vertices carry a unit normal that agrees with its counter-clockwise winding and
// points away from `inside` (or along `facing` when given).
void expectOutwardFlat(const Mesh& m, glm::vec3 inside, const std::string& label,
                       std::optional<glm::vec3> facing = std::nullopt) {
    // A failed ASSERT leaves this helper only, not the test that called it. The equal sizes are
    // needed first, because the loop reads normals with the indices meant for positions.
    ASSERT_EQ(m.positions.size(), m.normals.size()) << label;
    // With whole triangles only, t + 1 and t + 2 stay inside the index list.
    ASSERT_EQ(m.indices.size() % 3, 0u) << label;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        // A triangle without area has a zero cross product, which normalises to NaN. Comparisons
        // with NaN are false, so such a triangle fails the checks below instead of slipping
        // through.
        glm::vec3 winding = glm::normalize(faceNormal(m, t));
        for (size_t k = 0; k < 3; ++k) {
            glm::vec3 n = m.normals[m.indices[t + k]];
            ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << label << " triangle " << t / 3;
            // 0.999 allows about 2.5 degrees between the stored normal and the face. Normals
            // smoothed over neighbouring faces would lean further than that on these coarse
            // shapes.
            ASSERT_GT(glm::dot(n, winding), 0.999f) << label << " triangle " << t / 3;
        }
        // Only the sign of the product with this vector counts, so it is not normalised. The test
        // by `inside` suits closed shapes whose faces all look away from that point; an open
        // surface has no such point and passes `facing`.
        glm::vec3 out = facing ? *facing : centroid(m, t) - inside;
        ASSERT_GT(glm::dot(winding, out), 0.0f) << label << " triangle " << t / 3 << " faces inwards";
    }
}

// One row of the primitives table. The counts are of stored vertices, where a corner shared by
// several faces counts once for each, and the label also decides which direction check the shape
// gets.
struct PrimitiveCase {
    std::string label;
    std::function<void(Mesh&)> build;
    size_t vertices;
    size_t indices;
    glm::vec3 min;
    glm::vec3 max;
};

TEST(Geometry, PrimitivesHaveTheirCountsBoundsAndOutwardFlatNormals) {
    // A capsule of 10 segments reaches z = r sin(72 degrees), the segment nearest +Z.
    const float capsuleZ = 0.4f * std::sin(0.4f * kPi);
    // The counts are written as sums so that each term can be matched to a part of the shape. The
    // sphere of 12 segments and 8 rings has 72 + 288 = 360 vertices and 72 + 432 = 504 indices: a
    // quad stores four vertices but needs six indices for its two triangles.
    const std::vector<PrimitiveCase> cases = {
        // Six faces of four vertices.
        {"box",
         [](Mesh& m) {
             // Six faces of two triangles make 36 indices. The box is centred on the origin, so
             // each bound is half the size: 2, 1 and 4 give 1, 0.5 and 2.
             makeBox(m, {2, 1, 4});
         },
         24,
         36,
         {-1, -0.5f, -2},
         {1, 0.5f, 2}},
        // Triangles at the two poles, quads in the six rings between.
        {"sphere", [](Mesh& m) { makeSphere(m, 0.5f, 12, 8); }, 2 * 12 * 3 + 6 * 12 * 4,
         2 * 12 * 3 + 6 * 12 * 6, glm::vec3(-0.5f), glm::vec3(0.5f)},
        // Two capped ends of triangles and a side of quads.
        {"cylinder",
         [](Mesh& m) { makeCylinder(m, 0.2f, 3, 8); },
         8 * 3 * 2 + 8 * 4,
         8 * 3 * 2 + 8 * 6,
         {-0.2f, -1.5f, -0.2f},
         {0.2f, 1.5f, 0.2f}},
        {"cone",
         [](Mesh& m) { makeCone(m, 1.5f, 3, 8); },
         8 * 3 * 2,
         8 * 3 * 2,
         {-1.5f, -1.5f, -1.5f},
         {1.5f, 1.5f, 1.5f}},
        // Poles of triangles, three rings of quads in each cap, and the straight part.
        {"capsule",
         [](Mesh& m) { makeCapsule(m, 0.4f, 1.6f, 10, 4); },
         2 * 10 * 3 + 7 * 10 * 4,
         2 * 10 * 3 + 7 * 10 * 6,
         {-0.4f, -0.8f, -capsuleZ},
         {0.4f, 0.8f, capsuleZ}},
        // Shorter than its width, a capsule is a sphere.
        {"round capsule", [](Mesh& m) { makeCapsule(m, 0.5f, 0.4f, 12, 4); }, 2 * 12 * 3 + 6 * 12 * 4,
         2 * 12 * 3 + 6 * 12 * 6, glm::vec3(-0.5f), glm::vec3(0.5f)},
        {"plane",
         [](Mesh& m) {
             // 100 by 60 units in 10 by 3 cells. Each of the 30 cells has four vertices of its
             // own, 120 in all, and 180 indices.
             makePlane(m, {100, 60}, {10, 3});
         },
         30 * 4,
         30 * 6,
         {-50, 0, -30},
         {50, 0, 30}},
    };
    for (const PrimitiveCase& c : cases) {
        // A new mesh for each case, so that nothing of the shape before it can enter the counts or
        // the bounds.
        Mesh m;
        c.build(m);
        EXPECT_EQ(m.positions.size(), c.vertices) << c.label;
        EXPECT_EQ(m.indices.size(), c.indices) << c.label;
        EXPECT_TRUE(m.colors.empty()) << c.label;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(m.bounds.min[i], c.min[i], 1e-4f) << c.label << " axis " << i;
            EXPECT_NEAR(m.bounds.max[i], c.max[i], 1e-4f) << c.label << " axis " << i;
        }
        // Has to come before expectOutwardFlat, which looks up positions and normals by these
        // indices without a range check.
        for (std::uint32_t i : m.indices)
            ASSERT_LT(i, m.positions.size()) << c.label;
        // The plane passes through the origin, so the line from there to any centroid lies within
        // the plane and its product with the normal is 0, which the "above 0" check would refuse.
        // It is therefore measured against straight up.
        if (c.label == "plane")
            expectOutwardFlat(m, glm::vec3(0), c.label, glm::vec3(0, 1, 0));
        else
            expectOutwardFlat(m, glm::vec3(0), c.label);
    }
}

// Between two bands the colour is mixed in proportion to the height; outside them the nearest end
// band holds.
TEST(Geometry, HeightBandsBlendBetweenTheirHeights) {
    const std::vector<HeightBand> bands = {{0, {0, 1, 0, 1}}, {10, {1, 1, 1, 1}}, {20, {0, 0, 1, 1}}};
    // Height 5 is halfway from green at 0 to white at 10, which gives (0.5, 1, 0.5). Height 15 is
    // halfway on to blue and gives (0.5, 0.5, 1). At -5 and 40 the first and the last colour come
    // back unchanged.
    const std::vector<std::pair<float, glm::vec4>> cases = {{-5, {0, 1, 0, 1}},       {0, {0, 1, 0, 1}},
                                                            {5, {0.5f, 1, 0.5f, 1}},  {10, {1, 1, 1, 1}},
                                                            {15, {0.5f, 0.5f, 1, 1}}, {40, {0, 0, 1, 1}}};
    for (auto [height, expected] : cases) {
        glm::vec4 c = bandColor(bands, height);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(c[i], expected[i], 1e-5f) << "height " << height;
    }
}

TEST(Geometry, TerrainSurfaceLiesOnTheColliderGround) {
    auto map = std::make_shared<Heightmap>();
    map->rows = 4;
    map->columns = 3;
    // Three columns make two cells across 30 units and four rows make three cells across 45, so a
    // cell is 15 by 15.
    map->size = {30, 10, 45};
    // In each of the six cells the two sums of opposite corners differ, 0 + 7 against 2 + 1 in the
    // first, so no cell is flat and the choice of diagonal changes the surface. Heights that made
    // flat cells would blunt the last check of this test.
    map->heights = {0, 2, 9, 1, 7, 3, 4, 0, 6, 8, 5, 2};
    Mesh mesh;
    makeTerrain(mesh, *map, {{0, {0, 1, 0, 1}}, {8, {1, 1, 1, 1}}});
    ASSERT_EQ(mesh.indices.size(), 3u * 2 * 2 * 3);  // two triangles in each of 2 x 3 cells
    ASSERT_EQ(mesh.colors.size(), mesh.positions.size());
    // The grid starts at the origin and runs to the full size, unlike the plane, which is centred.
    // The top is 9, the greatest height given, although the size says 10: listed heights are taken
    // as they are and not stretched.
    EXPECT_NEAR(mesh.bounds.max.x, 30, 1e-4f);
    EXPECT_NEAR(mesh.bounds.max.z, 45, 1e-4f);
    EXPECT_NEAR(mesh.bounds.max.y, 9, 1e-4f);
    expectOutwardFlat(mesh, glm::vec3(0), "terrain", glm::vec3(0, 1, 0));

    // The collider stands at the object's origin; the mesh is drawn in the object's space.
    Runtime rt;
    SceneObject* ground = rt.scene().createObject("Ground");
    auto* terrain = ground->addComponent<TerrainCollider>();
    // The collider takes over the grid at once: rows and heights are read back without a step of
    // the runtime in between.
    terrain->setHeightmap(map);
    EXPECT_EQ(terrain->rows, 4);
    EXPECT_EQ(terrain->heights, map->heights);
    for (glm::vec3 p : mesh.positions) {
        // The points include the outer edge, x = 30 and z = 45, so the edge itself must still
        // count as ground. An empty result has to be caught before the height is read from it.
        auto h = terrain->heightAt(p);
        ASSERT_TRUE(h.has_value());
        EXPECT_NEAR(*h, p.y, 1e-4f) << "grid point " << p.x << ", " << p.z;
    }
    // Inside each triangle too, which holds only when both split a cell along the same diagonal.
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        // In the first cell, with heights 0 and 2 above 1 and 7, a triangle of 0, 2 and 1 has its
        // centroid at height 1. Split along the other diagonal, the ground at that same spot would
        // stand at 7 / 3, about 2.33.
        glm::vec3 c = centroid(mesh, t);
        EXPECT_NEAR(*terrain->heightAt(c), c.y, 1e-4f) << "triangle " << t / 3;
    }
}

// A terrain comes in square parts of cells, row by row, which together hold every triangle once,
// each within its part's box; a grid that does not divide evenly ends in narrower parts. After
// them come the parts' coarse runs: the same ground in fewer triangles, with the fine rim, so that
// neighbours meet without a crack at either level. A part with an odd number of cells has none.
TEST(Geometry, TerrainComesInPartsWithCoarseRunsThatMeetTheirNeighbours) {
    Heightmap map;
    map.rows = 2 * kTerrainPartCells + 4;  // 35 rows of cells: three parts down, the last of three
    map.columns = kTerrainPartCells + 1;   // one part across, exactly
    map.size = {160, 20, 350};
    // Along a row the height changes by +3 or -8 and down a column by +7 or -4, so neighbouring
    // points never share a height. A rim point that the coarse run left out or moved cannot be
    // hidden by level ground.
    for (int r = 0; r < map.rows; ++r)
        for (int c = 0; c < map.columns; ++c)
            map.heights.push_back(static_cast<float>((r * 7 + c * 3) % 11));
    Mesh mesh;
    makeTerrain(mesh, map, {});
    ASSERT_EQ(mesh.parts.size(), 3u);
    // Takes a place in the index list, not a vertex number, so a part's first index and count can
    // be walked directly.
    auto corner = [&](std::uint32_t i) { return mesh.positions[mesh.indices[i]]; };
    auto area = [&](std::uint32_t first, std::uint32_t count) {  // seen from above
        // The y of the cross product is twice the triangle's area on the ground, with a minus sign
        // when it faces down. A fold and an overlap could therefore cancel out in the sum, which
        // is why the coarse triangles are also measured one at a time below.
        float sum = 0;
        for (std::uint32_t i = first; i < first + count; i += 3)
            sum += glm::cross(corner(i + 1) - corner(i), corner(i + 2) - corner(i)).y * 0.5f;
        return sum;
    };
    // These numbers, and the 160 units from part to part, hold for a kTerrainPartCells of 16 and
    // must change along with it.
    const std::uint32_t cellsDown[] = {16, 16, 3};
    // Where the next run has to begin. It is carried through the fine runs and on through the
    // coarse ones, so a gap or an overlap anywhere in the index list breaks one of the checks.
    std::uint32_t next = 0;
    for (size_t p = 0; p < mesh.parts.size(); ++p) {
        const Mesh::Part& part = mesh.parts[p];
        EXPECT_EQ(part.firstIndex, next) << "part " << p;
        // 16 x 16 cells give 1536 indices in each of the first two parts, and 3 x 16 cells give
        // 288 in the last.
        EXPECT_EQ(part.indexCount, cellsDown[p] * kTerrainPartCells * 2 * 3) << "part " << p;
        next += part.indexCount;
        // The comparison has no tolerance: a part's box must enclose the stored positions exactly,
        // heights included.
        for (std::uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i)
            ASSERT_TRUE(glm::all(glm::greaterThanEqual(corner(i), part.bounds.min)) &&
                        glm::all(glm::lessThanEqual(corner(i), part.bounds.max)))
                << "part " << p << ", index " << i;
        // The parts follow each other down the grid, 10 units to a cell.
        EXPECT_NEAR(part.bounds.min.z, 160.0f * static_cast<float>(p), 1e-3f) << "part " << p;
    }
    EXPECT_EQ(mesh.parts[2].coarseIndexCount, 0u) << "three cells down have no coarse run";
    for (size_t p = 0; p < 2; ++p) {
        const Mesh::Part& part = mesh.parts[p];
        // The first coarse run starts at 3360, right after the 1536 + 1536 + 288 fine indices.
        EXPECT_EQ(part.coarseFirstIndex, next) << "part " << p;
        next += part.coarseIndexCount;
        // Less than half of 1536, so under 768 indices or 256 triangles.
        EXPECT_LT(part.coarseIndexCount, part.indexCount / 2) << "part " << p;
        // The same ground, no hole and no fold: as much area, every triangle facing up.
        EXPECT_NEAR(area(part.coarseFirstIndex, part.coarseIndexCount), 160.0f * 160.0f, 1e-2f);
        for (std::uint32_t i = part.coarseFirstIndex; i < part.coarseFirstIndex + part.coarseIndexCount;
             i += 3)
            ASSERT_GT(area(i, 3), 0.0f) << "part " << p << ", coarse triangle " << i / 3;
        // Every fine point on the part's rim is a corner of the coarse run too.
        for (std::uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i) {
            glm::vec3 v = corner(i);
            // The next points inwards are 10 units from the edge, so the small tolerance on z
            // cannot take an inner point for one of the rim.
            bool rim = v.x == part.bounds.min.x || v.x == part.bounds.max.x ||
                       std::abs(v.z - part.bounds.min.z) < 1e-3f || std::abs(v.z - part.bounds.max.z) < 1e-3f;
            if (!rim) continue;
            bool kept = false;
            // Corners are matched by position because the same point can be stored under several
            // indices. The distance covers the height too, so a rim point kept at another height
            // does not count.
            for (std::uint32_t k = part.coarseFirstIndex;
                 k < part.coarseFirstIndex + part.coarseIndexCount && !kept; ++k)
                kept = glm::length(corner(k) - v) < 1e-4f;
            ASSERT_TRUE(kept) << "part " << p << ": the rim point " << v.x << ", " << v.z;
        }
    }
    // With every run added up nothing may be left over, so the list holds the fine and coarse runs
    // and no stray triangle.
    EXPECT_EQ(next, mesh.indices.size());
}

TEST(Geometry, ModelFileIsFlatShadedWithItsMaterialColours) {
    Mesh rock;
    std::string error;
    // Reads the game's own model, so the counts and colours below must be changed together with
    // that file and its materials.
    ASSERT_TRUE(
        loadModel(rock, std::filesystem::path(WILDSHOT_SOURCE_DIR) / "content/models/rock.obj", error))
        << error;
    // 80 triangles with three corners each. As many positions as indices means that no corner is
    // shared, which lets each face keep its own normal and colour.
    EXPECT_EQ(rock.indices.size(), 80u * 3);
    EXPECT_EQ(rock.positions.size(), 80u * 3);
    ASSERT_EQ(rock.colors.size(), rock.positions.size());
    const glm::vec4 stone(0.48f, 0.46f, 0.43f, 1.0f), moss(0.30f, 0.42f, 0.20f, 1.0f);
    size_t stones = 0, mosses = 0;
    for (glm::vec4 c : rock.colors) {
        // Each comparison adds 0 or 1. The two colours lie much further apart than the tolerance,
        // so no vertex counts twice, and a sum equal to the number of colours rules out a third
        // one.
        stones += glm::length(c - stone) < 1e-4f;
        mosses += glm::length(c - moss) < 1e-4f;
    }
    EXPECT_EQ(stones + mosses, rock.colors.size());
    EXPECT_GT(mosses, 0u);
    EXPECT_GT(stones, 0u);
    EXPECT_GE(rock.bounds.min.y, 0.0f);  // it stands on its flat underside
    // The origin will not do as the inside point here: nothing of the rock lies below y = 0, so
    // the origin is not within it. The mean of the vertices is.
    glm::vec3 centre(0.0f);
    for (glm::vec3 p : rock.positions)
        centre += p / static_cast<float>(rock.positions.size());
    expectOutwardFlat(rock, centre, "rock");
}

// ---- The catalogue ------------------------------------------------------------------------------

class MeshCatalogue : public ::testing::Test {
protected:
    std::vector<std::string> errors(const std::string& assets) { return dir.errors(assets); }
    // Has to stay above `dir`: members are initialised in the order they are declared, and `dir`
    // is built from this one.
    std::shared_ptr<const Registry> types = geometryTypes();
    test::CatalogueDir dir{types};
};

TEST_F(MeshCatalogue, BuildsEachMeshOnceForEveryRendererThatNamesIt) {
    // "Hills" names both a heightmap and a mesh made from it; the two sections keep their names
    // apart. Its size has a height of 0 while its heights reach 3, and both are accepted.
    dir.write("assets.json", R"({
        "heightmaps": {"Hills": {"rows": 2, "columns": 2, "size": [10, 0, 10], "heights": [0, 1, 2, 3]}},
        "meshes": {"Crate": {"box": {"size": [1, 2, 3]}}, "Hills": {"terrain": {"heightmap": "Hills"}},
                   "Rock": {"file": "models/rock.obj"}, "Legacy": {}}})");
    // copy_file does not make the folder it copies into.
    std::filesystem::create_directories(dir.path() / "models");
    std::filesystem::copy_file(std::filesystem::path(WILDSHOT_SOURCE_DIR) / "content/models/rock.obj",
                               dir.path() / "models/rock.obj");
    dir.write("scenes/Yard.json", R"({"objects": [
        {"name": "A", "components": [{"type": "MeshRenderer", "mesh": "Crate"}]},
        {"name": "B", "components": [{"type": "MeshRenderer", "mesh": "Crate"}]},
        {"name": "Ground", "components": [{"type": "TerrainCollider", "heightmap": "Hills"},
                                          {"type": "MeshRenderer", "mesh": "Hills"}]}]})");
    dir.write("build.json", R"({"scenes": ["Yard"]})");
    // Comes after all the files are written, because the content is read while the runtime is
    // built.
    Runtime rt(RuntimeOptions{dir.path(), {}, 1, types});
    const Content& content = rt.content();
    // The text after << is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    ASSERT_TRUE(content.errors().empty()) << content.errors().front();
    EXPECT_EQ(content.assets().find<Mesh>("Crate")->indices.size(), 36u);
    // An entry with no shape is a name only: it is found, has no geometry and is no error.
    EXPECT_TRUE(content.assets().find<Mesh>("Legacy")->positions.empty());
    // The rock has no .mtl beside it here: no colours then.
    EXPECT_TRUE(content.assets().find<Mesh>("Rock")->colors.empty());
    EXPECT_EQ(content.assets().find<Mesh>("Rock")->indices.size(), 80u * 3);

    ASSERT_TRUE(rt.loadSceneNow("Yard"));
    auto* a = rt.scene().find("A")->getComponent<MeshRenderer>();
    auto* b = rt.scene().find("B")->getComponent<MeshRenderer>();
    // Checked first because two empty references would be equal as well, and the next line would
    // prove nothing.
    ASSERT_TRUE(a->mesh);
    EXPECT_EQ(a->mesh, b->mesh);
    auto* terrain = rt.scene().find("Ground")->getComponent<TerrainCollider>();
    EXPECT_EQ(terrain->heights, (std::vector<float>{0, 1, 2, 3}));
    // The corner at the full size in x and z is the last of the 2 x 2 heights.
    EXPECT_NEAR(*terrain->heightAt({10, 0, 10}), 3.0f, 1e-5f);
}

TEST_F(MeshCatalogue, TexturePicturesAreFilesInsideTheContentFolderOfTheirOwnSize) {
    // Three by two pixels of four bytes. The 12 passed to stbi_write_png is the length of one row
    // in bytes, 3 x 4.
    const unsigned char rgba[4 * 3 * 2] = {};
    std::filesystem::create_directories(dir.path() / "images");
    ASSERT_TRUE(stbi_write_png((dir.path() / "images/coin.png").string().c_str(), 3, 2, 4, rgba, 12));
    dir.write("assets.json", R"({"textures": {"Coin": {"file": "images/coin.png"}, "Plain": {}}})");
    Content content(dir.path(), *types);
    ASSERT_TRUE(content.errors().empty()) << content.errors().front();
    auto coin = content.assets().find<Texture>("Coin");
    EXPECT_EQ(coin->width, 3);
    EXPECT_EQ(coin->height, 2);
    // The catalogue names the file relative to the content folder, while the texture keeps the
    // joined path.
    EXPECT_EQ(coin->file, dir.path() / "images/coin.png");
    EXPECT_TRUE(content.assets().find<Texture>("Plain")->file.empty());
    std::string at = dir.path().string();
    struct Case {
        const char* assets;
        std::string line;
    } cases[] = {
        {R"({"textures": {"T": {"file": "../coin.png"}}})",
         "textures/T: file: expected a path inside the content folder, relative to it, found "
         "\"../coin.png\""},
        {R"({"textures": {"T": {"file": "images/none.png"}}})",
         "textures/T: file: expected a readable file, found none at " + at + "/images/none.png"},
        {R"({"textures": {"T": {"file": "assets.json"}}})",
         "textures/T: file: expected a PNG, JPEG or other picture up to 4096 pixels a side, found an "
         "unreadable "
         "image at " +
             at + "/assets.json (unknown image type)"},
        {R"({"textures": {"T": {"file": "images/coin.png", "width": 4}}})",
         "textures/T: file: expected a picture \"file\" or a \"width\" and \"height\", found both"},
    };
    // images/coin.png from above is still in place, so the last case fails only for giving a size
    // beside a file. The third names assets.json itself, a file that exists but is no picture.
    for (const Case& c : cases) {
        dir.write("assets.json", c.assets);
        // Kept in a vector of its own because the Content is a temporary and gone after this line.
        std::vector<std::string> errors = Content(dir.path(), *types).errors();
        ASSERT_EQ(errors.size(), 1u) << c.assets;
        EXPECT_EQ(errors.front(), at + "/assets.json: " + c.line);
    }
}

TEST_F(MeshCatalogue, HeightmapImageScalesGreyToTheHeight) {
    const unsigned char grey[6] = {0, 51, 102, 153, 204, 255};  // 3 columns, 2 rows
    std::filesystem::create_directories(dir.path() / "heightmaps");
    ASSERT_TRUE(stbi_write_png((dir.path() / "heightmaps/snow.png").string().c_str(), 3, 2, 1, grey, 3));
    // Neither rows nor columns are given: they come from the picture, 2 and 3.
    dir.write("assets.json",
              R"({"heightmaps": {"Snow": {"size": [50, 20, 50], "image": "heightmaps/snow.png"}}})");
    Content content(dir.path(), *types);
    ASSERT_TRUE(content.errors().empty()) << content.errors().front();
    auto map = content.assets().find<Heightmap>("Snow");
    EXPECT_EQ(map->rows, 2);
    EXPECT_EQ(map->columns, 3);
    ASSERT_EQ(map->heights.size(), 6u);
    // A grey of 51 becomes 51 / 255 x 20 = 4 and white the full 20. The heights keep the order of
    // the pixels, row after row.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(map->heights[i], grey[i] / 255.0f * 20.0f, 1e-3f) << i;
}

TEST_F(MeshCatalogue, ModelMaterialsAreReadOnlyFromBesideTheModel) {
    const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl Red\nf 1 2 3\n";
    const std::string red = "newmtl Red\nKd 1 0 0\n";
    // This copy one folder up makes the climbing and the absolute path point at a file that does
    // exist. No colours there must then come from the rule about places and not from a missing
    // file.
    dir.write("red.mtl", red);
    dir.write("models/red.mtl", red);
    dir.write("models/beside.obj", "mtllib red.mtl\n" + triangle);
    dir.write("models/climbing.obj", "mtllib ../red.mtl\n" + triangle);
    dir.write("models/absolute.obj", "mtllib " + (dir.path() / "red.mtl").string() + "\n" + triangle);
    // Three colours are one for each corner of the triangle. With none, the model still loads and
    // reports success: a material that is passed over is no error.
    const std::vector<std::pair<std::string, size_t>> cases = {
        {"models/beside.obj", 3}, {"models/climbing.obj", 0}, {"models/absolute.obj", 0}};
    for (const auto& [file, colours] : cases) {
        Mesh m;
        std::string error;
        ASSERT_TRUE(loadModel(m, dir.path() / file, error)) << error;
        EXPECT_EQ(m.colors.size(), colours) << file;
    }
}

struct CatalogueCase {
    std::string assets;
    std::string line;  // what follows "assets.json: "
};

TEST_F(MeshCatalogue, EachGeometryProblemIsOneLine) {
    dir.write("models/empty.obj", "# nothing here\n");
    // Used twice: as a picture that cannot be decoded in one of the cases, and as a model that
    // loads at the end.
    dir.write("models/rock.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    // A proper PNG with enough rows but 2000 columns, so only the limit of 1025 is broken.
    const std::vector<unsigned char> wide(2000 * 2, 128);
    std::filesystem::create_directories(dir.path() / "heightmaps");
    ASSERT_TRUE(
        stbi_write_png((dir.path() / "heightmaps/wide.png").string().c_str(), 2000, 2, 1, wide.data(), 2000));
    const std::string at = dir.path().string();
    // Each entry breaks one rule, so a second line would be a fault in itself. Keys that are left
    // out, such as the radius beside "segments": 2, bring no line of their own. The key "heigth"
    // is the unknown key its case is about, and with the usual spelling the entry would hold
    // nothing to report.
    const std::vector<CatalogueCase> cases = {
        {R"({"meshes": {"Crate": {"box": {"size": [0, 1, 1]}}}})",
         "meshes/Crate: box.size: expected sizes above 0, found [0,1,1]"},
        {R"({"meshes": {"Ball": {"sphere": {"radius": -1}}}})",
         "meshes/Ball: sphere.radius: expected a size above 0, found -1"},
        {R"({"meshes": {"Ball": {"sphere": {"segments": 2}}}})",
         "meshes/Ball: sphere.segments: expected a whole number from 3 to 256, found 2"},
        {R"({"meshes": {"Body": {"capsule": {"rings": 300}}}})",
         "meshes/Body: capsule.rings: expected a whole number from 1 to 256, found 300"},
        {R"({"meshes": {"Floor": {"plane": {"segments": [0, 4]}}}})",
         "meshes/Floor: plane.segments: expected two whole numbers from 1 to 256, found [0,4]"},
        {R"({"meshes": {"Trunk": {"cylinder": {"heigth": 3}}}})",
         "meshes/Trunk: cylinder: expected a key of a cylinder (radius, height, segments), found \"heigth\""},
        {R"({"meshes": {"Odd": {"box": {}, "cone": {}}}})",
         "meshes/Odd: expected one shape (box, sphere, cylinder, cone, capsule, plane, terrain or file), "
         "found 2 "
         "of them"},
        {R"({"meshes": {"Rock": {"file": "models/missing.obj"}}})",
         "meshes/Rock: file: expected a readable file, found none at " + at + "/models/missing.obj"},
        {R"({"meshes": {"Rock": {"file": "../outside.obj"}}})",
         "meshes/Rock: file: expected a path inside the content folder, relative to it, found "
         "\"../outside.obj\""},
        {R"({"meshes": {"Rock": {"file": "models/empty.obj"}}})",
         "meshes/Rock: file: expected an OBJ model with at least one face, found no faces in " + at +
             "/models/empty.obj"},
        {R"({"meshes": {"Hills": {"terrain": {"heightmap": "Nowhere"}}}})",
         "meshes/Hills: terrain.heightmap: expected the name of a heightmap in the catalogue's heightmaps, "
         "found "
         "\"Nowhere\""},
        {R"({"heightmaps": {"H": {"rows": 2, "columns": 2, "size": [1, 1, 1], "heights": [0, 1, 2]}}})",
         "heightmaps/H: heights: expected 4 heights (rows x columns), found 3"},
        {R"({"heightmaps": {"H": {"rows": 2, "columns": 2, "size": [0, 1, 1], "heights": [0, 1, 2, 3]}}})",
         "heightmaps/H: size: expected sizes above 0 (the height 0 or more), found [0,1,1]"},
        {R"({"heightmaps": {"H": {"rows": 1, "columns": 2, "size": [1, 1, 1], "heights": [0, 1]}}})",
         "heightmaps/H: rows: expected a whole number from 2 to 1025, found 1"},
        {R"({"heightmaps": {"H": {"size": [1, 1, 1], "image": "heightmaps/none.png"}}})",
         "heightmaps/H: image: expected a readable file, found none at " + at + "/heightmaps/none.png"},
        {R"({"heightmaps": {"H": {"size": [1, 1, 1], "image": "models/rock.obj"}}})",
         "heightmaps/H: image: expected a greyscale image from 2 x 2 to 1025 x 1025 pixels, found an "
         "unreadable "
         "image at " +
             at + "/models/rock.obj (unknown image type)"},
        {R"({"heightmaps": {"H": {"size": [1, 1, 1], "image": "heightmaps/wide.png"}}})",
         "heightmaps/H: image: expected a greyscale image from 2 x 2 to 1025 x 1025 pixels, found an image "
         "of "
         "2000 x 2 pixels at " +
             at + "/heightmaps/wide.png"},
        {R"({"heightmaps": {"H": {"size": [1, 1, 1]}}})",
         "heightmaps/H: expected either \"heights\" or \"image\", found neither"},
    };
    for (const CatalogueCase& c : cases) {
        std::vector<std::string> lines = errors(c.assets);
        // Asserted before lines[0] is read, since an entry that passed would leave the list empty.
        ASSERT_EQ(lines.size(), 1u) << c.assets;
        EXPECT_EQ(lines[0], (dir.path() / "assets.json").string() + ": " + c.line) << c.assets;
    }
    // Names only, and a model file that reads, are fine.
    EXPECT_TRUE(errors(R"({"meshes": ["Legacy", "Other"]})").empty());
    EXPECT_TRUE(errors(R"({"meshes": {"Rock": {"file": "models/rock.obj"}}})").empty());
}

}  // namespace
}  // namespace ws
