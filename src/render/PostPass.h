// The camera image filter as a full-screen pass: while a filter is on, the world is drawn into an
// offscreen target of the window's size, then copied onto the window through the filter's tint
// (night vision's green, or its colour-blind-safe tint).
#pragma once

#include <string>

namespace ws {

enum class ImageTint { NightVision = 1, NightVisionColourBlind = 2 };  // as post_frag.glsl reads them

class PostPass {
public:
    PostPass() = default;
    ~PostPass();
    PostPass(const PostPass&) = delete;
    PostPass& operator=(const PostPass&) = delete;

    bool start(std::string& why);
    // The framebuffer to draw the world into, sized to the window (made again when that changes).
    unsigned target(int width, int height);
    // Draws the target onto the window's framebuffer through the tint.
    void finish(ImageTint tint);

private:
    void release();
    void releaseTarget();

    unsigned program_ = 0, vao_ = 0;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace ws
