// A frame: the world, the image filter over it, then the UI.
#include "render/FrameRenderer.h"

#include "render/GlProgram.h"
#include "render/ShaderSources.h"

namespace ws {

bool FrameRenderer::start(std::string& why) {
    if (!scene_.start(why) || !post_.start(why)) return false;
    unsigned uiProgram = linkProgram(kShader_ui_vert, "ui_vert", kShader_ui_frag, "ui_frag", why);
    return uiProgram && ui_.start(uiProgram, why);
}

void FrameRenderer::draw(const Scene& scene, int width, int height) {
    // Through the offscreen target only while a filter is on: the plain view goes straight to
    // the window, which saves the software renderer a full-screen copy.
    scene_.read(scene, width, height);
    if (scene_.nightVision()) {
        scene_.draw(post_.target(width, height), width, height);
        post_.finish(settings.colourBlindSafe ? ImageTint::NightVisionColourBlind : ImageTint::NightVision);
    } else {
        scene_.draw(0, width, height);
    }
    ui_.draw(scene, width, height);
}

}  // namespace ws
