// The shapes the game draws, built as low-poly, flat-shaded triangles: primitives centred on the
// object's origin, the surface of a height field, and model files. Each face has its own vertices
// with the face's normal, so the light reads the facets.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/Assets.h"
#include "engine/Render.h"

namespace ws {

// A grid of heights shared by a terrain collider and the terrain mesh drawn over it: rows x
// columns heights in units (row-major, rows along Z), spread over size.x by size.z units along
// +X and +Z from the object's position.
class Heightmap : public Asset {
public:
    static constexpr const char* kKind = "heightmaps";
    int rows = 0;
    int columns = 0;
    glm::vec3 size{0.0f};
    std::vector<float> heights;

    float at(int row, int column) const {
        return heights[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)];
    }
};

// A colour from a height upwards; between two bands the colour blends.
struct HeightBand {
    float height = 0.0f;
    glm::vec4 color{1.0f};
};

// The ranges segments and rings may take, wide enough for any low-poly shape.
constexpr int kMinAround = 3;
constexpr int kMaxSegments = 256;
constexpr int kMaxGrid = 1025;         // rows or columns of a height field
constexpr int kTerrainPartCells = 16;  // cells a side of each part of a terrain's mesh

// Each spans its size around the origin. Cylinders, cones and capsules stand on Y; a capsule's
// height includes both caps; a plane lies in XZ facing +Y.
void makeBox(Mesh& mesh, glm::vec3 size);
void makeSphere(Mesh& mesh, float radius, int segments, int rings);
void makeCylinder(Mesh& mesh, float radius, float height, int segments);
void makeCone(Mesh& mesh, float radius, float height, int segments);
void makeCapsule(Mesh& mesh, float radius, float height, int segments, int rings);
void makePlane(Mesh& mesh, glm::vec2 size, glm::ivec2 segments);
// The height field's surface from (0, 0) to (size.x, size.z), split into the same triangles as
// the terrain collider's, coloured by the bands (sorted by height) when there are any.
void makeTerrain(Mesh& mesh, const Heightmap& map, const std::vector<HeightBand>& bands);
// Reads an OBJ model (with its MTL diffuse colours as vertex colours); faces without normals are
// flat-shaded. False when the file cannot be read or has no faces, with what was found in error.
bool loadModel(Mesh& mesh, const std::filesystem::path& file, std::string& error);
// Reads a greyscale image (2 x 2 to kMaxGrid x kMaxGrid pixels) as heights, white at size.y:
// columns from its width, rows from its height. False with what was found in error.
bool loadHeightImage(Heightmap& map, const std::filesystem::path& file, std::string& error);

constexpr int kMaxPicture = 4096;  // pixels a side of a texture's picture
// The size of a picture (1 to kMaxPicture pixels a side) without decoding it; false with `error`
// saying what was found.
bool readImageSize(const std::filesystem::path& file, int& width, int& height, std::string& error);

// The colour of a height among bands sorted by height.
glm::vec4 bandColor(const std::vector<HeightBand>& bands, float height);

}  // namespace ws
