// Draws the UI over the scene: every widget laid out on the reference canvas fitted into the
// window, anchored to what the window shows. Images draw their sprite's picture (or a stand-in
// colour while a sprite has none) in their colour, filled across, up or round; texts are aligned
// and wrapped in their rectangles; buttons tint with their state; a focused input field shows its
// caret; masks clip what lies below them by scissor. It reads the scene and never changes it.
// Needs a current OpenGL 3.3 core context for its whole life; pictures are uploaded once each.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/Font.h"

namespace ws {

class Scene;
class Texture;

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

    int drawCalls() const { return drawCalls_; }  // of the last frame

    struct Vertex;
    struct Batch;

private:
    struct Picture {
        unsigned texture = 0;                 // 0: it could not be read
        std::shared_ptr<const Texture> keep;  // so the address is not reused while uploaded
    };
    unsigned picture(const std::shared_ptr<Texture>& texture);
    void flush(const std::vector<Vertex>& vertices, const std::vector<Batch>& batches, int width, int height);
    void release();

    unsigned program_ = 0, vao_ = 0, vbo_ = 0, fontTexture_ = 0;
    Font font_;
    std::unordered_map<const Texture*, Picture> pictures_;
    int drawCalls_ = 0;
};

}  // namespace ws
