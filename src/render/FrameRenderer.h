// Draws a scene as it stands after a step: the world (SceneRenderer), the camera's image filter
// over it (PostPass), then the UI. It reads the scene and never changes it. Needs a current OpenGL
// 3.3 core context for its whole life.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "render/Font.h"
#include "render/PostPass.h"
#include "render/RenderSettings.h"
#include "render/SceneRenderer.h"

namespace ws {

class Scene;

class FrameRenderer {
public:
    FrameRenderer() = default;
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Compiles the shaders and bakes the font; false with one line in `why` when it cannot.
    bool start(std::string& why);
    void draw(const Scene& scene, int width, int height);

    int drawCalls() const { return scene_.drawCalls(); }  // of the last frame, the world only

    RenderSettings settings;

private:
    void drawUi(const Scene& scene, int width, int height);
    void release();

    SceneRenderer scene_;
    PostPass post_;
    unsigned uiProgram_ = 0, uiVao_ = 0, uiVbo_ = 0, fontTexture_ = 0;
    Font font_;
};

}  // namespace ws
