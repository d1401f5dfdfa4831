// Draws a scene as it stands after a step: the sky, every active mesh renderer from the main
// camera, and the UI over it. It reads the scene and never changes it. Needs a current OpenGL 3.3
// core context for its whole life; meshes are uploaded once per mesh asset.
//
// Not yet: instancing of meshes drawn many times, the shadow map, water, night vision's pass.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>

#include "render/UiRenderer.h"

namespace ws {

class Scene;
class Mesh;

class FrameRenderer {
public:
    FrameRenderer() = default;
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Compiles the shaders and starts the UI renderer; false with one line in `why` when it cannot.
    bool start(std::string& why);
    void draw(const Scene& scene, int width, int height);

    int drawCalls() const { return drawCalls_; }  // of the last frame, meshes only

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0;
        int vertices = 0;
        std::shared_ptr<const Mesh> keep;  // so the address is not reused while uploaded
    };
    const GpuMesh& upload(const std::shared_ptr<Mesh>& mesh);
    void drawScene(const Scene& scene, int width, int height);
    void release();

    unsigned sceneProgram_ = 0, skyProgram_ = 0;
    unsigned emptyVao_ = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    UiRenderer ui_;
    int drawCalls_ = 0;
};

}  // namespace ws
