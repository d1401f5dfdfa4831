// The top-down picture of a played mission: the ground shaded by height, the paths walked, each shot
// and each kill. North (+z) is up, east (+x) to the right.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <vector>

namespace ws {

class Scene;

struct PlaytestTrace {
    std::vector<glm::vec3> playerPath;
    std::vector<std::vector<glm::vec3>> creaturePaths;
    std::vector<glm::vec3> shots;  // where each shot landed (or where it was aimed, on a miss)
    std::vector<glm::vec3> kills;
};

struct MapArea {
    glm::vec2 min{0.0f};  // world x, z of the picture's west and south edges
    float span = 1.0f;    // world units across the square picture
};

inline constexpr int kMapSize = 512;  // pixels on each side

// The terrains of the scene when there are any, else the traced points with a margin.
MapArea mapArea(const Scene& scene, const PlaytestTrace& trace);
// The pixel (column, row from the top) of a world point.
glm::ivec2 mapPixel(const MapArea& area, glm::vec3 world);

// Writes the picture as a PNG; false when the file cannot be written.
bool writePlaytestMap(const std::filesystem::path& file, const Scene& scene, const PlaytestTrace& trace);

// The colours of the marks, for readers of the picture.
inline constexpr unsigned char kShotColour[3] = {230, 20, 20};
inline constexpr unsigned char kKillColour[3] = {255, 0, 255};
inline constexpr unsigned char kPlayerColour[3] = {30, 90, 255};
inline constexpr unsigned char kCreatureColour[3] = {255, 170, 0};

}  // namespace ws
