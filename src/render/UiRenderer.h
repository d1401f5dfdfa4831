// Draws the UI over the scene: every widget's rectangle on the reference canvas fitted into the
// window, images as coloured quads and texts from the baked font. It reads the scene and never
// changes it. Needs a current OpenGL 3.3 core context for its whole life.
#pragma once

#include <string>

#include "render/Font.h"

namespace ws {

class Scene;

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Takes the linked UI program (it owns it from then on) and bakes the font; false with one
    // line in `why` when it cannot.
    bool start(unsigned program, std::string& why);
    void draw(const Scene& scene, int width, int height);

private:
    void release();

    unsigned program_ = 0, vao_ = 0, vbo_ = 0, fontTexture_ = 0;
    Font font_;
};

}  // namespace ws
