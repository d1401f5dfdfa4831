// The offscreen target keeps an alpha channel: the world's passes write it only where night
// vision's animals glow, and the filter reads it back.
#include "render/PostPass.h"

#include <epoxy/gl.h>

#include "render/GlProgram.h"
#include "render/ShaderSources.h"

namespace ws {

// Deletes GL objects, so the context must still be current here.
PostPass::~PostPass() {
    release();
}

bool PostPass::start(std::string& why) {
    program_ = linkProgram(kShader_fullscreen_vert, "fullscreen_vert", kShader_post_frag, "post_frag", why);
    if (!program_) return false;
    // Holds no attributes: a core profile refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &vao_);
    return true;
}

// Names go back to 0 once deleted, so a second call does nothing.
void PostPass::release() {
    releaseTarget();
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    vao_ = program_ = 0;
}

void PostPass::releaseTarget() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

// Keeps the same framebuffer while the size holds, so calling it every frame costs nothing. A new
// size deletes the old objects first, and a framebuffer name kept from an earlier call is then no
// longer valid.
unsigned PostPass::target(int width, int height) {
    if (fbo_ && width == width_ && height == height_) return fbo_;
    releaseTarget();
    width_ = width;
    height_ = height;
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    // Allocates storage only; the pixels are undefined until the world pass clears them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Smoothly scaled up to the window; at the window's own size each pixel is read as it is.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // The new framebuffer is returned unbound; whoever draws into it binds it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return fbo_;
}

// Call after target() and the world's drawing, as it samples that colour texture. The viewport is
// the window's, not the target's, which does the scaling: a 960 by 540 world fills a 1920 by 1080
// window.
void PostPass::finish(ImageTint tint, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(program_);
    // Sampler 0 matches the texture unit made active below.
    glUniform1i(uniformAt(program_, "uWorld"), 0);
    glUniform1i(uniformAt(program_, "uTint"), static_cast<int>(tint));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindVertexArray(vao_);
    // Three vertices with no buffer behind them: the vertex shader has to place them itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace ws
