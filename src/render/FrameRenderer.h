// Draws a scene as it stands after a step: the world (SceneRenderer), the camera's image filter
// over it (PostPass), then the UI (UiRenderer). It reads the scene and never changes it. Needs a
// current OpenGL 3.3 core context for its whole life.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "render/PostPass.h"
#include "render/RenderSettings.h"
#include "render/SceneRenderer.h"
#include "render/UiRenderer.h"

namespace ws {

class Scene;

class FrameRenderer {
public:
    FrameRenderer() = default;
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Compiles the shaders and starts the UI renderer; false with one line in `why` when it cannot.
    bool start(std::string& why);
    void draw(const Scene& scene, int width, int height);

    int drawCalls() const { return scene_.drawCalls(); }  // of the last frame, the world only

    RenderSettings settings;

private:
    SceneRenderer scene_;
    PostPass post_;
    UiRenderer ui_;
};

}  // namespace ws
