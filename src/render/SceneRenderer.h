// Draws the world of a scene as it stands after a step, from the main camera: the sun's shadow map,
// the sky, opaque meshes lit by the sun, the sky and the ground, water, transparent meshes and the
// muzzle flash. It reads the scene and never changes it. Needs a current OpenGL 3.3 core context for
// its whole life; meshes are uploaded once per mesh asset.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/DrawList.h"

namespace ws {

class Scene;
class Mesh;

class SceneRenderer {
public:
    // Towards the sun (or the moon), in every world.
    static constexpr glm::vec3 kTowardSun{0.35f, 0.8f, 0.25f};
    // Texels a side of the sun's shadow map, which spans the player's surroundings.
    static constexpr int kShadowMapSize = 1024;

    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders and makes the shadow map; false with one line in `why` when it cannot.
    bool start(std::string& why);
    // Reads what the frame will draw from the scene, for a view of the given size; without
    // shadows the sun lights everything it faces.
    void read(const Scene& scene, int width, int height, bool shadows = true);
    // Clears `framebuffer` and draws the world read last into it; a scene without a main camera
    // leaves the clear colour.
    void draw(unsigned framebuffer, int width, int height);

    // Night vision filters the frame read last.
    bool nightVision() const { return list_.nightVision; }
    // The frame read last has a camera, so there is a world to draw.
    bool hasWorld() const { return list_.hasCamera; }
    int drawCalls() const { return drawCalls_; }  // of the last frame

private:
    struct VertexRun {
        int first = 0, count = 0;
    };
    struct GpuPart {
        VertexRun fine, coarse;  // a coarse run of no vertices: the part has none
    };
    struct GpuMesh {
        unsigned vao = 0, vbo = 0;
        int vertices = 0;
        std::vector<GpuPart> parts;        // as the mesh's
        std::shared_ptr<const Mesh> keep;  // so the address is not reused while uploaded
    };
    const GpuMesh& upload(const std::shared_ptr<Mesh>& mesh);
    void uploadInstances(const DrawList& list);
    void drawBatches(const std::vector<DrawBatch>& batches, unsigned program, size_t& next);
    void drawParts(const GpuMesh& gpu, const DrawBatch& batch);
    void drawShadowMap(const DrawList& list, const glm::mat4& sunViewProjection, size_t& next);
    void drawSky(const DrawList& list);
    void useWorldProgram(const DrawList& list, const glm::mat4& sunViewProjection, float time);
    void drawFlashes(const DrawList& list, int height);
    void release();

    unsigned worldProgram_ = 0, skyProgram_ = 0, shadowProgram_ = 0, flashProgram_ = 0;
    unsigned emptyVao_ = 0, instanceVbo_ = 0;
    unsigned shadowFbo_ = 0, shadowMap_ = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    DrawList list_;
    float time_ = 0.0f;                    // of the game, for the water's waves
    bool shadows_ = true;                  // the frame read last casts the sun's shadows
    std::vector<DrawInstance> instances_;  // this frame's, in the order they are drawn
    int drawCalls_ = 0;
};

}  // namespace ws
