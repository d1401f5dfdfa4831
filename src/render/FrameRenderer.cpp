// A frame: the world, the image filter over it, then the UI.
#include "render/FrameRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "render/GlProgram.h"
#include "render/ShaderSources.h"
#include "ui/UiLayout.h"

namespace ws {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A sprite's picture is not loaded yet: an image with a sprite shows its colour dimmed to this.
constexpr float kSpriteStandIn = 0.3f;

struct UiVertex {
    glm::vec2 position, uv;
    glm::vec4 color;
};

void quad(std::vector<UiVertex>& out, glm::vec2 a, glm::vec2 b, glm::vec2 uvA, glm::vec2 uvB,
          glm::vec4 color) {
    UiVertex v[4] = {{a, uvA, color},
                     {{b.x, a.y}, {uvB.x, uvA.y}, color},
                     {b, uvB, color},
                     {{a.x, b.y}, {uvA.x, uvB.y}, color}};
    for (int i : {0, 1, 2, 0, 2, 3})
        out.push_back(v[i]);
}

}  // namespace

FrameRenderer::~FrameRenderer() {
    release();
}

bool FrameRenderer::start(std::string& why) {
    if (!scene_.start(why) || !post_.start(why)) return false;
    uiProgram_ = linkProgram(kShader_ui_vert, "ui_vert", kShader_ui_frag, "ui_frag", why);
    if (!uiProgram_ || !font_.load(kFontFile, why)) return false;
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 font_.atlas().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return true;
}

void FrameRenderer::release() {
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    if (uiVbo_) glDeleteBuffers(1, &uiVbo_);
    if (uiVao_) glDeleteVertexArrays(1, &uiVao_);
    if (uiProgram_) glDeleteProgram(uiProgram_);
    fontTexture_ = uiVbo_ = uiVao_ = uiProgram_ = 0;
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
    drawUi(scene, width, height);
}

void FrameRenderer::drawUi(const Scene& scene, int width, int height) {
    CanvasFit fit = CanvasFit::into(width, height);
    std::vector<UiVertex> vertices;
    const glm::vec2 plain(-1.0f);
    for (SceneObject* o : uiDrawOrder(scene)) {
        const RectTransform* rect = rectFor(*o);
        if (!rect) continue;
        UiRect r = rectOf(*rect);
        // Window pixels, y down: the rectangle's top-left and bottom-right.
        glm::vec2 a = fit.toWindow({r.min.x, r.max.y}), b = fit.toWindow({r.max.x, r.min.y});
        const Image* image = o->getComponent<Image>();
        if (image && image->enabled()) {
            glm::vec4 color = image->color;
            if (image->sprite) color = glm::vec4(glm::vec3(color) * kSpriteStandIn, color.w);
            if (const Button* button = o->getComponent<Button>()) color *= button->currentColor();
            glm::vec2 end(a.x + (b.x - a.x) * image->fillAmount(), b.y);  // filled from the left
            if (color.w > 0.0f && image->fillAmount() > 0.0f) quad(vertices, a, end, plain, plain, color);
        }
        const Text* text = o->getComponent<Text>();
        if (text && text->enabled() && !text->text.empty()) {
            float pixels = static_cast<float>(text->fontSize) * fit.scale;
            float lineWidth = 0.0f;
            std::vector<Font::Glyph> glyphs = font_.layout(text->text, pixels, lineWidth);
            // Centred in its rectangle, across and down.
            glm::vec2 pen((a.x + b.x - lineWidth) * 0.5f,
                          (a.y + b.y - font_.lineHeight(pixels)) * 0.5f + font_.ascent(pixels));
            for (const Font::Glyph& g : glyphs)
                quad(vertices, pen + g.min, pen + g.max, g.uvMin, g.uvMax, text->color);
        }
    }
    if (vertices.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(uiProgram_);
    glUniform2f(uniformAt(uiProgram_, "uWindowSize"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(uniformAt(uiProgram_, "uFont"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<int>(vertices.size()));
}

}  // namespace ws
