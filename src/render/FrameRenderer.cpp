// A frame: the world, the image filter over it, then the UI.
#include "render/FrameRenderer.h"

#include <algorithm>
#include <cmath>

#include "render/GlProgram.h"
#include "render/ShaderSources.h"

namespace ws {

bool FrameRenderer::start(std::string& why) {
    if (!scene_.start(why) || !post_.start(why)) return false;
    unsigned uiProgram = linkProgram(kShader_ui_vert, "ui_vert", kShader_ui_frag, "ui_frag", why);
    return uiProgram && ui_.start(uiProgram, why);
}

void FrameRenderer::draw(const Scene& scene, int width, int height) {
    // The world goes through the offscreen target only while a filter is on or it is drawn smaller
    // than the window: the plain view goes straight to the window, which saves the software
    // renderer a full-screen copy. A smaller world spares it most of its pixels, and the UI over it
    // is drawn at the window's size so that its text stays sharp.
    scene_.read(scene, width, height, settings.shadows);
    const float scale = std::clamp(settings.resolutionScale, kLeastResolutionScale, 1.0f);
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    const bool scaled = scene_.hasWorld() && (w != width || h != height);
    if (scene_.nightVision() || scaled) {
        scene_.draw(post_.target(w, h), w, h);
        ImageTint tint = !scene_.nightVision()      ? ImageTint::None
                         : settings.colourBlindSafe ? ImageTint::NightVisionColourBlind
                                                    : ImageTint::NightVision;
        post_.finish(tint, width, height);
    } else {
        scene_.draw(0, width, height);
    }
    ui_.draw(scene, width, height);
}

}  // namespace ws
