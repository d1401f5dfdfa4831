// Builds the triangles of primitives, height fields and model files. Round shapes are surfaces of
// revolution: a profile from the top down, swept around Y, each band of quads flat.
#include "engine/Geometry.h"

#include <stb_image.h>
#include <tiny_obj_loader.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

namespace ws {
namespace {

constexpr float kPi = 3.14159265358979f;

void addVertex(Mesh& mesh, glm::vec3 p, glm::vec3 n) {
    mesh.positions.push_back(p);
    mesh.normals.push_back(n);
}

void finish(Mesh& mesh) {
    if (mesh.positions.empty()) {
        mesh.bounds = {};
        return;
    }
    mesh.bounds = {mesh.positions[0], mesh.positions[0]};
    for (glm::vec3 p : mesh.positions) {
        mesh.bounds.min = glm::min(mesh.bounds.min, p);
        mesh.bounds.max = glm::max(mesh.bounds.max, p);
    }
}

// The box round the corners of a part's triangles (it has at least one).
Bounds boundsOf(const Mesh& mesh, const Mesh::Part& part) {
    Bounds b{mesh.positions[mesh.indices[part.firstIndex]], mesh.positions[mesh.indices[part.firstIndex]]};
    for (std::uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i) {
        b.min = glm::min(b.min, mesh.positions[mesh.indices[i]]);
        b.max = glm::max(b.max, mesh.positions[mesh.indices[i]]);
    }
    return b;
}

void clear(Mesh& mesh) {
    mesh.positions.clear();
    mesh.normals.clear();
    mesh.colors.clear();
    mesh.indices.clear();
    mesh.parts.clear();
    mesh.bounds = {};
}

// A triangle counter-clockwise seen from the front; one that has no area (at a pole or an apex)
// is left out.
void addTriangle(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 n = glm::cross(b - a, c - a);
    float area = glm::length(n);
    if (!(area > 1e-12f)) return;
    n /= area;
    auto first = static_cast<std::uint32_t>(mesh.positions.size());
    addVertex(mesh, a, n);
    addVertex(mesh, b, n);
    addVertex(mesh, c, n);
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2});
}

// A flat quad a, b, c, d counter-clockwise seen from the front, four vertices for two triangles;
// one that narrows to a point on one side is a triangle.
void addQuad(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    constexpr float kSame = 1e-6f;
    if (glm::length(b - a) < kSame) return addTriangle(mesh, a, c, d);
    if (glm::length(d - c) < kSame) return addTriangle(mesh, a, b, c);
    glm::vec3 n = glm::cross(c - a, d - b);
    float area = glm::length(n);
    if (!(area > 1e-12f)) return;
    n /= area;
    auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (glm::vec3 p : {a, b, c, d})
        addVertex(mesh, p, n);
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// One point of a profile: its distance from the Y axis and its height.
struct ProfilePoint {
    float radius;
    float y;
};

// Sweeps the profile (from the top down) around Y. The quads face outwards: around the sweep
// goes from +X towards +Z, so that "around" crossed with "down the profile" points away from the
// axis.
void revolve(Mesh& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    auto at = [segments](ProfilePoint p, int s) {
        float phi = 2.0f * kPi * static_cast<float>(s % segments) / static_cast<float>(segments);
        return glm::vec3(p.radius * std::cos(phi), p.y, p.radius * std::sin(phi));
    };
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        // Two points in one place (the equators of a capsule with no straight part) make no band.
        if (std::abs(profile[k].radius - profile[k + 1].radius) < 1e-6f &&
            std::abs(profile[k].y - profile[k + 1].y) < 1e-6f)
            continue;
        for (int s = 0; s < segments; ++s)
            addQuad(mesh, at(profile[k], s), at(profile[k], s + 1), at(profile[k + 1], s + 1),
                    at(profile[k + 1], s));
    }
}

// A quarter circle of `rings` steps, from the pole (at centreY + sign * radius) to the equator.
void hemisphere(std::vector<ProfilePoint>& profile, float radius, float centreY, int rings, bool top) {
    for (int i = 0; i <= rings; ++i) {
        float theta = 0.5f * kPi * static_cast<float>(top ? i : rings - i) / static_cast<float>(rings);
        bool equator = (top ? i : rings - i) == rings;
        float y = equator ? 0.0f : radius * std::cos(theta);
        profile.push_back({equator ? radius : radius * std::sin(theta), top ? centreY + y : centreY - y});
    }
}

// Reads a model's material files from beside it, and only from there or below: a material
// library named by an absolute path or one that climbs out with ".." is not read, so that a model
// file cannot make the game read files outside the content folder.
class ModelMaterials : public tinyobj::MaterialReader {
public:
    explicit ModelMaterials(std::filesystem::path folder) : folder_(std::move(folder)) {}
    bool operator()(const std::string& name, std::vector<tinyobj::material_t>* materials,
                    std::map<std::string, int>* names, std::string* warning, std::string* error) override {
        std::filesystem::path relative(name);
        bool inside = relative.is_relative() && !relative.has_root_name();
        for (const auto& part : relative)
            inside = inside && part != "..";
        if (!inside) {
            if (warning) *warning += "material library \"" + name + "\" is outside the model's folder\n";
            return false;
        }
        tinyobj::MaterialFileReader reader(folder_.string());
        return reader(name, materials, names, warning, error);
    }

private:
    std::filesystem::path folder_;
};

}  // namespace

void makeBox(Mesh& mesh, glm::vec3 size) {
    clear(mesh);
    glm::vec3 h = size * 0.5f;
    // Each face by its normal and two edges whose cross product is that normal.
    const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    const glm::vec3 faces[6][3] = {{X, Y, Z}, {-X, Z, Y}, {Y, Z, X}, {-Y, X, Z}, {Z, X, Y}, {-Z, Y, X}};
    for (const auto& f : faces) {
        glm::vec3 c = f[0] * h, u = f[1] * h, v = f[2] * h;
        addQuad(mesh, c - u - v, c + u - v, c + u + v, c - u + v);
    }
    finish(mesh);
}

void makeSphere(Mesh& mesh, float radius, int segments, int rings) {
    clear(mesh);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        float theta = kPi * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({radius * std::sin(theta), radius * std::cos(theta)});
    }
    profile.front().radius = profile.back().radius = 0.0f;  // exact poles
    revolve(mesh, profile, segments);
    finish(mesh);
}

void makeCylinder(Mesh& mesh, float radius, float height, int segments) {
    clear(mesh);
    float h = height * 0.5f;
    revolve(mesh, {{0.0f, h}, {radius, h}, {radius, -h}, {0.0f, -h}}, segments);
    finish(mesh);
}

void makeCone(Mesh& mesh, float radius, float height, int segments) {
    clear(mesh);
    float h = height * 0.5f;
    revolve(mesh, {{0.0f, h}, {radius, -h}, {0.0f, -h}}, segments);
    finish(mesh);
}

void makeCapsule(Mesh& mesh, float radius, float height, int segments, int rings) {
    clear(mesh);
    // The straight part between the caps; a capsule shorter than its width is a sphere.
    float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<ProfilePoint> profile;
    hemisphere(profile, radius, half, rings, true);
    hemisphere(profile, radius, -half, rings, false);
    profile.front().radius = profile.back().radius = 0.0f;
    revolve(mesh, profile, segments);
    finish(mesh);
}

void makePlane(Mesh& mesh, glm::vec2 size, glm::ivec2 segments) {
    clear(mesh);
    for (int r = 0; r < segments.y; ++r)
        for (int c = 0; c < segments.x; ++c) {
            float x0 = size.x * (static_cast<float>(c) / static_cast<float>(segments.x) - 0.5f);
            float x1 = size.x * (static_cast<float>(c + 1) / static_cast<float>(segments.x) - 0.5f);
            float z0 = size.y * (static_cast<float>(r) / static_cast<float>(segments.y) - 0.5f);
            float z1 = size.y * (static_cast<float>(r + 1) / static_cast<float>(segments.y) - 0.5f);
            // Up the Z edge first, so that the quad faces +Y.
            addQuad(mesh, {x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0});
        }
    finish(mesh);
}

glm::vec4 bandColor(const std::vector<HeightBand>& bands, float height) {
    if (bands.empty()) return glm::vec4(1.0f);
    if (height <= bands.front().height) return bands.front().color;
    for (size_t i = 1; i < bands.size(); ++i) {
        const HeightBand& lo = bands[i - 1];
        const HeightBand& hi = bands[i];
        if (height > hi.height) continue;
        float span = hi.height - lo.height;
        float t = span > 0.0f ? (height - lo.height) / span : 1.0f;
        return glm::mix(lo.color, hi.color, t);
    }
    return bands.back().color;
}

namespace {

// The height field's point at a row and column; a height that is not a number lies at 0.
glm::vec3 terrainPoint(const Heightmap& map, int r, int c) {
    float h = map.at(r, c);
    return glm::vec3(map.size.x * static_cast<float>(c) / static_cast<float>(map.columns - 1),
                     std::isfinite(h) ? h : 0.0f,
                     map.size.z * static_cast<float>(r) / static_cast<float>(map.rows - 1));
}

// The cells of one part of a terrain: rows from r0, columns from c0.
struct CellBlock {
    int r0 = 0, c0 = 0, rows = 0, columns = 0;
};

// A part's ground in cells of 2 x 2, for far away. Inside, each is two triangles split along the
// same diagonal as the fine cells; along the part's rim a cell keeps the fine points of its rim
// edges, as a fan round its middle, so that it meets a neighbour's rim without a crack whether
// that neighbour is fine or coarse. A part with an odd number of cells a side has no coarse run.
void addCoarsePart(Mesh& mesh, Mesh::Part& part, const Heightmap& map, const CellBlock& b) {
    if (b.rows < 2 || b.columns < 2 || b.rows % 2 != 0 || b.columns % 2 != 0) return;
    auto point = [&map](int r, int c) { return terrainPoint(map, r, c); };
    part.coarseFirstIndex = static_cast<std::uint32_t>(mesh.indices.size());
    for (int r = b.r0; r < b.r0 + b.rows; r += 2)
        for (int c = b.c0; c < b.c0 + b.columns; c += 2) {
            const bool low = r == b.r0, high = r + 2 == b.r0 + b.rows;
            const bool left = c == b.c0, right = c + 2 == b.c0 + b.columns;
            if (!low && !high && !left && !right) {
                addTriangle(mesh, point(r, c), point(r + 2, c), point(r, c + 2));
                addTriangle(mesh, point(r + 2, c + 2), point(r, c + 2), point(r + 2, c));
                continue;
            }
            // Round the middle from +z towards +x, which faces the fan up.
            std::vector<glm::vec3> rim;
            if (high) rim.push_back(point(r + 2, c + 1));
            rim.push_back(point(r + 2, c + 2));
            if (right) rim.push_back(point(r + 1, c + 2));
            rim.push_back(point(r, c + 2));
            if (low) rim.push_back(point(r, c + 1));
            rim.push_back(point(r, c));
            if (left) rim.push_back(point(r + 1, c));
            rim.push_back(point(r + 2, c));
            const glm::vec3 middle = point(r + 1, c + 1);
            for (size_t k = 0; k < rim.size(); ++k)
                addTriangle(mesh, middle, rim[k], rim[(k + 1) % rim.size()]);
        }
    part.coarseIndexCount = static_cast<std::uint32_t>(mesh.indices.size()) - part.coarseFirstIndex;
}

}  // namespace

void makeTerrain(Mesh& mesh, const Heightmap& map, const std::vector<HeightBand>& bands) {
    clear(mesh);
    if (map.rows < 2 || map.columns < 2 ||
        map.heights.size() != static_cast<size_t>(map.rows) * static_cast<size_t>(map.columns))
        return;
    // Each cell is split along its diagonal from (column + 1, row) to (column, row + 1), as the
    // collider splits it, so that what is drawn is what is walked on and shot at. The cells go
    // in square parts, row by row, so that a renderer draws only the parts in view and the parts
    // side by side in a row are side by side in the mesh; their coarse runs follow.
    std::vector<CellBlock> blocks;
    for (int r0 = 0; r0 + 1 < map.rows; r0 += kTerrainPartCells)
        for (int c0 = 0; c0 + 1 < map.columns; c0 += kTerrainPartCells) {
            CellBlock block{r0, c0, std::min(kTerrainPartCells, map.rows - 1 - r0),
                            std::min(kTerrainPartCells, map.columns - 1 - c0)};
            Mesh::Part part;
            part.firstIndex = static_cast<std::uint32_t>(mesh.indices.size());
            for (int r = r0; r < r0 + block.rows; ++r)
                for (int c = c0; c < c0 + block.columns; ++c) {
                    glm::vec3 p00 = terrainPoint(map, r, c), p01 = terrainPoint(map, r, c + 1),
                              p10 = terrainPoint(map, r + 1, c), p11 = terrainPoint(map, r + 1, c + 1);
                    addTriangle(mesh, p00, p10, p01);
                    addTriangle(mesh, p11, p01, p10);
                }
            part.indexCount = static_cast<std::uint32_t>(mesh.indices.size()) - part.firstIndex;
            if (part.indexCount == 0) continue;
            part.bounds = boundsOf(mesh, part);
            mesh.parts.push_back(part);
            blocks.push_back(block);
        }
    for (size_t i = 0; i < mesh.parts.size(); ++i)
        addCoarsePart(mesh, mesh.parts[i], map, blocks[i]);
    if (!bands.empty()) {
        mesh.colors.reserve(mesh.positions.size());
        for (glm::vec3 p : mesh.positions)
            mesh.colors.push_back(bandColor(bands, p.y));
    }
    finish(mesh);
}

bool loadModel(Mesh& mesh, const std::filesystem::path& file, std::string& error) {
    clear(mesh);
    std::ifstream in(file);
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warning, why;
    ModelMaterials mtl(file.parent_path());
    if (!in || !tinyobj::LoadObj(&attrib, &shapes, &materials, &warning, &why, &in, &mtl, true, false)) {
        while (!why.empty() && (why.back() == '\n' || why.back() == '\r'))
            why.pop_back();
        error = "an unreadable model at " + file.string() + (why.empty() ? "" : " (" + why + ")");
        return false;
    }
    bool coloured = !materials.empty();
    auto vertexAt = [&attrib](int i) {
        auto k = static_cast<size_t>(i) * 3;
        return glm::vec3(attrib.vertices[k], attrib.vertices[k + 1], attrib.vertices[k + 2]);
    };
    auto normalAt = [&attrib](int i) {
        auto k = static_cast<size_t>(i) * 3;
        return glm::vec3(attrib.normals[k], attrib.normals[k + 1], attrib.normals[k + 2]);
    };
    for (const tinyobj::shape_t& shape : shapes) {
        const auto& idx = shape.mesh.indices;
        for (size_t f = 0; f < shape.mesh.num_face_vertices.size(); ++f) {
            if (shape.mesh.num_face_vertices[f] != 3 || 3 * f + 2 >= idx.size()) continue;
            const tinyobj::index_t corner[3] = {idx[3 * f], idx[3 * f + 1], idx[3 * f + 2]};
            glm::vec3 p[3];
            bool usable = true;
            for (int i = 0; i < 3; ++i) {
                usable = usable && corner[i].vertex_index >= 0 &&
                         static_cast<size_t>(corner[i].vertex_index) * 3 + 2 < attrib.vertices.size();
                if (usable) p[i] = vertexAt(corner[i].vertex_index);
            }
            if (!usable) continue;
            glm::vec3 face = glm::cross(p[1] - p[0], p[2] - p[0]);
            if (!(glm::length(face) > 1e-12f)) continue;
            face = glm::normalize(face);
            auto first = static_cast<std::uint32_t>(mesh.positions.size());
            for (int i = 0; i < 3; ++i) {
                int ni = corner[i].normal_index;
                bool given = ni >= 0 && static_cast<size_t>(ni) * 3 + 2 < attrib.normals.size() &&
                             glm::length(normalAt(ni)) > 1e-6f;
                addVertex(mesh, p[i], given ? glm::normalize(normalAt(ni)) : face);
            }
            mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2});
            if (coloured) {
                int m = f < shape.mesh.material_ids.size() ? shape.mesh.material_ids[f] : -1;
                glm::vec4 color(1.0f);
                if (m >= 0 && static_cast<size_t>(m) < materials.size()) {
                    const auto& d = materials[static_cast<size_t>(m)].diffuse;
                    color = glm::vec4(d[0], d[1], d[2], materials[static_cast<size_t>(m)].dissolve);
                }
                mesh.colors.insert(mesh.colors.end(), 3, color);
            }
        }
    }
    if (mesh.indices.empty()) {
        clear(mesh);
        error = "no faces in " + file.string();
        return false;
    }
    finish(mesh);
    return true;
}

namespace {

bool unreadableImage(const std::filesystem::path& file, std::string& error) {
    const char* why = stbi_failure_reason();
    error = "an unreadable image at " + file.string() + (why ? std::string(" (") + why + ")" : "");
    return false;
}

}  // namespace

bool readImageSize(const std::filesystem::path& file, int& width, int& height, std::string& error) {
    int channels = 0;
    if (!stbi_info(file.string().c_str(), &width, &height, &channels)) return unreadableImage(file, error);
    if (width < 1 || height < 1 || width > kMaxPicture || height > kMaxPicture) {
        error = "an image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels at " +
                file.string();
        return false;
    }
    return true;
}

bool loadHeightImage(Heightmap& map, const std::filesystem::path& file, std::string& error) {
    int width = 0, height = 0, channels = 0;
    auto unreadable = [&file, &error] { return unreadableImage(file, error); };
    // The size is checked before the pixels are decoded, so that a huge image is never held.
    if (!stbi_info(file.string().c_str(), &width, &height, &channels)) return unreadable();
    if (width < 2 || height < 2 || width > kMaxGrid || height > kMaxGrid) {
        error = "an image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels at " +
                file.string();
        return false;
    }
    // 16 bits a pixel whatever the file holds, so that a 16-bit map keeps its fine steps.
    stbi_us* pixels = stbi_load_16(file.string().c_str(), &width, &height, &channels, 1);
    if (!pixels) return unreadable();
    map.columns = width;
    map.rows = height;
    map.heights.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < map.heights.size(); ++i)
        map.heights[i] = static_cast<float>(pixels[i]) / 65535.0f * map.size.y;
    stbi_image_free(pixels);
    return true;
}

}  // namespace ws
