// What one frame draws, read from the scene without touching OpenGL: the main camera's view, the
// meshes it sees grouped into instanced batches, the shadow casters, water, transparent meshes far
// to near, the muzzle flashes lit this frame, the world's light and whether night vision filters
// the view.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/Render.h"

namespace ws {

class Scene;
class Mesh;

struct DrawInstance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
};

// A part of a mesh in view, and whether it lies far enough away to be drawn coarse.
struct PartSeen {
    std::uint32_t part = 0;
    bool coarse = false;
};

// One mesh drawn once per instance with one draw call. A mirrored model (a negative scale) turns
// its triangles round, so it has a batch of its own. A mesh in parts (a terrain) is a batch of one
// instance, drawn only where its parts are in view: one draw call for each run of them.
struct DrawBatch {
    std::shared_ptr<Mesh> mesh;
    bool lit = true;
    bool mirrored = false;
    std::vector<DrawInstance> instances;
    std::vector<PartSeen> parts;  // of the mesh's parts, those in view, in order; empty: all
};

struct DrawList {
    bool hasCamera = false;  // without a main camera a scene shows only its UI
    glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    glm::vec3 eye{0.0f}, forward{0.0f, 0.0f, 1.0f};
    bool nightVision = false;  // the main camera's night-vision filter is on
    Sky sky;                   // the light and air of the world

    std::vector<DrawBatch> opaque;       // seen by the camera
    std::vector<DrawBatch> casters;      // opaque and lit, inside the shadow's box
    std::vector<DrawBatch> water;        // translucent, animated surfaces
    std::vector<DrawBatch> transparent;  // one instance each, the farthest first
    std::vector<glm::vec3> flashes;      // muzzle flashes showing this frame, in world space

    int instances() const;
};

inline constexpr float kNearPlane = 0.1f;
inline constexpr float kFarPlane = 3000.0f;
// A part of a mesh wholly farther than this from the eye is drawn coarse where it can be: deep in
// the fog, where its larger facets do not show.
inline constexpr float kCoarseBeyond = 300.0f;

// The light's view-projection of the shadow map: a box of the sun's light round the part of the
// world in front of the eye, snapped to whole texels so that shadows do not crawl as the eye moves.
glm::mat4 shadowViewProjection(glm::vec3 eye, glm::vec3 forward, glm::vec3 towardSun, int mapSize);

// Reads the frame from the scene for a view of the given aspect (width over height).
DrawList collectDrawList(const Scene& scene, float aspect, glm::vec3 towardSun, int shadowMapSize);

}  // namespace ws
