// Draws the playtest map into an RGB buffer and writes it with stb_image_write.
#include "app/PlaytestMap.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Physics.h"
#include "engine/Scene.h"

namespace ws {
namespace {

// Pixels lie row by row from the top left, three bytes each with no padding between rows, which is
// the layout the PNG writer is told to expect.
class Canvas {
public:
    Canvas() : pixels_(static_cast<size_t>(kMapSize * kMapSize * 3), 0) {}

    // Points off the picture are dropped here, so line and square do no clipping of their own and
    // callers may pass any pixel.
    void put(int x, int y, const unsigned char* c) {
        if (x < 0 || y < 0 || x >= kMapSize || y >= kMapSize) return;
        unsigned char* p = &pixels_[static_cast<size_t>((y * kMapSize + x) * 3)];
        p[0] = c[0], p[1] = c[1], p[2] = c[2];
    }
    // Takes one step per pixel of the longer axis, so the line has no gaps: (0,0) to (4,2) takes
    // four steps and paints (0,0), (1,1), (2,1), (3,2), (4,2). When both ends coincide, steps is 0
    // and t stays 0, which paints the one pixel without dividing by zero.
    void line(glm::ivec2 a, glm::ivec2 b, const unsigned char* c) {
        int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
        for (int i = 0; i <= steps; ++i) {
            float t = steps ? static_cast<float>(i) / static_cast<float>(steps) : 0.0f;
            put(static_cast<int>(std::lround(a.x + (b.x - a.x) * t)),
                static_cast<int>(std::lround(a.y + (b.y - a.y) * t)), c);
        }
    }
    // A filled square of side 2r + 1, or only its rim of the given thickness.
    void square(glm::ivec2 at, int r, const unsigned char* c, int rim = 0) {
        // With r = 6 and rim = 2, only offsets whose larger part is 5 or 6 pass, leaving a 9 by 9
        // hole in the middle.
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (rim == 0 || std::max(std::abs(dx), std::abs(dy)) > r - rim) put(at.x + dx, at.y + dy, c);
    }
    const unsigned char* data() const { return pixels_.data(); }

private:
    std::vector<unsigned char> pixels_;
};

std::vector<TerrainCollider*> terrains(const Scene& scene) {
    return scene.findObjectsOfType<TerrainCollider>();
}

// The inverse of mapPixel, taken at the pixel's centre. Rows run down while world z runs up, so
// row 0 lies at the far z edge; the two functions must keep the same flip.
glm::vec3 worldAt(const MapArea& area, int x, int y) {
    float wx = area.min.x + (static_cast<float>(x) + 0.5f) / kMapSize * area.span;
    float wz = area.min.y + area.span - (static_cast<float>(y) + 0.5f) / kMapSize * area.span;
    return {wx, 0.0f, wz};
}

void shadeGround(Canvas& canvas, const MapArea& area, const Scene& scene) {
    std::vector<TerrainCollider*> ground = terrains(scene);
    // NAN marks a pixel that no terrain covers. The shades depend on the lowest and highest ground
    // in the whole picture, so all heights are gathered before any pixel is painted.
    std::vector<float> heights(static_cast<size_t>(kMapSize * kMapSize), NAN);
    float low = INFINITY, high = -INFINITY;
    for (int y = 0; y < kMapSize; ++y)
        for (int x = 0; x < kMapSize; ++x) {
            glm::vec3 w = worldAt(area, x, y);
            for (TerrainCollider* t : ground)
                if (std::optional<float> h = t->heightAt(w)) {
                    heights[static_cast<size_t>(y * kMapSize + x)] = *h;
                    low = std::min(low, *h), high = std::max(high, *h);
                    // Where terrains overlap, the first one in the list that gives a height wins.
                    break;
                }
        }
    const unsigned char none[3] = {205, 200, 185};
    for (int y = 0; y < kMapSize; ++y)
        for (int x = 0; x < kMapSize; ++x) {
            float h = heights[static_cast<size_t>(y * kMapSize + x)];
            if (std::isnan(h)) {
                canvas.put(x, y, none);
                continue;
            }
            // Low ground dark green, high ground pale: heights read at a glance.
            float t = high > low ? (h - low) / (high - low) : 0.5f;
            // With t from 0 to 1 the channels peak at 190, 230 and 170, so none overflows its
            // byte. Level ground takes t = 0.5, which gives 115, 155, 105.
            const unsigned char c[3] = {static_cast<unsigned char>(40 + 150 * t),
                                        static_cast<unsigned char>(80 + 150 * t),
                                        static_cast<unsigned char>(40 + 130 * t)};
            canvas.put(x, y, c);
        }
}

void path(Canvas& canvas, const MapArea& area, const std::vector<glm::vec3>& points, const unsigned char* c) {
    for (size_t i = 1; i < points.size(); ++i)
        canvas.line(mapPixel(area, points[i - 1]), mapPixel(area, points[i]), c);
    // A single point makes no segment, so it is painted by itself.
    if (points.size() == 1) canvas.put(mapPixel(area, points[0]).x, mapPixel(area, points[0]).y, c);
}

}  // namespace

// Terrain alone sets the area when there is any; the trace counts only in a scene without it.
// Trace points beyond the terrain therefore fall off the picture.
MapArea mapArea(const Scene& scene, const PlaytestTrace& trace) {
    glm::vec2 low(INFINITY), high(-INFINITY);
    auto take = [&](glm::vec3 p) {
        low = glm::min(low, glm::vec2(p.x, p.z));
        high = glm::max(high, glm::vec2(p.x, p.z));
    };
    for (TerrainCollider* t : terrains(scene)) {
        glm::vec3 corner = t->transform().position() + t->center;
        take(corner);
        take(corner + glm::vec3(t->size.x, 0.0f, t->size.z));
    }
    // The infinities keep low above high until a first point is taken, so this holds only when no
    // terrain was found.
    if (!(low.x <= high.x)) {
        for (glm::vec3 p : trace.playerPath)
            take(p);
        for (const auto& creature : trace.creaturePaths)
            for (glm::vec3 p : creature)
                take(p);
        for (glm::vec3 p : trace.shots)
            take(p);
        // With an empty trace too, the area becomes the 20 by 20 square around the origin, once
        // the margin is added.
        if (!(low.x <= high.x)) low = high = glm::vec2(0.0f);
        // A tenth of the longer side, at least 10: a trace 300 by 50 gets 30 on each side and a
        // span of 360.
        glm::vec2 margin = glm::vec2(std::max(10.0f, 0.1f * std::max(high.x - low.x, high.y - low.y)));
        low -= margin, high += margin;
    }
    float span = std::max(high.x - low.x, high.y - low.y);
    glm::vec2 centre = (low + high) * 0.5f;
    // The shorter side is padded equally at both ends to make a square: x 0 to 200 with z 0 to 100
    // gives min (0, -50) and span 200. The minimum span of 1 keeps mapPixel from dividing by zero.
    return {centre - glm::vec2(span * 0.5f), std::max(span, 1.0f)};
}

// Rounds down rather than toward zero, so a point just left of or above the area gets -1 and is
// dropped instead of showing on the edge.
glm::ivec2 mapPixel(const MapArea& area, glm::vec3 world) {
    float x = (world.x - area.min.x) / area.span * kMapSize;
    float y = (area.min.y + area.span - world.z) / area.span * kMapSize;
    return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

// Later layers cover earlier ones: ground, creatures, player, shots, then kills.
bool writePlaytestMap(const std::filesystem::path& file, const Scene& scene, const PlaytestTrace& trace) {
    MapArea area = mapArea(scene, trace);
    Canvas canvas;
    shadeGround(canvas, area, scene);
    // A creature that never moved still shows where it stood.
    for (const auto& creature : trace.creaturePaths) {
        path(canvas, area, creature, kCreatureColour);
        if (!creature.empty()) canvas.square(mapPixel(area, creature.front()), 1, kCreatureColour);
    }
    path(canvas, area, trace.playerPath, kPlayerColour);
    for (glm::vec3 shot : trace.shots)
        canvas.square(mapPixel(area, shot), 2, kShotColour);
    // A kill is a ring, so that the shot that made it still shows inside.
    for (glm::vec3 kill : trace.kills)
        canvas.square(mapPixel(area, kill), 6, kKillColour, 2);
    return stbi_write_png(file.string().c_str(), kMapSize, kMapSize, 3, canvas.data(), kMapSize * 3) != 0;
}

}  // namespace ws
