// The camera image filter as a full-screen pass: while a filter is on, or while the world is drawn
// smaller than the window, the world is drawn into an offscreen target, then copied onto the whole
// window, smoothly scaled, through the filter's tint (night vision's green, or its colour-blind-safe
// tint) or none.
#pragma once

#include <string>

namespace ws {

enum class ImageTint {
    None = 0,
    NightVision = 1,
    NightVisionColourBlind = 2
};  // as post_frag.glsl reads them

class PostPass {
public:
    PostPass() = default;
    ~PostPass();
    PostPass(const PostPass&) = delete;
    PostPass& operator=(const PostPass&) = delete;

    bool start(std::string& why);
    // The framebuffer to draw the world into, of the given size (made again when that changes).
    unsigned target(int width, int height);
    // Draws the target over the whole of the window's framebuffer, of the given size, through the tint.
    void finish(ImageTint tint, int width, int height);

private:
    void release();
    void releaseTarget();

    unsigned program_ = 0, vao_ = 0;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace ws
