// The UI pass: the laid-out widgets become triangles in window pixels, gathered into batches that
// share a texture and a scissor, blended over the scene.
#include "render/UiRenderer.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/glm.hpp>

#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Ui.h"
#include "ui/TextLines.h"
#include "ui/UiLayout.h"

namespace ws {

// Turns the scene's laid-out widgets into one list of coloured triangles and draws it over
// whatever the bound framebuffer holds. draw() walks the elements in layout order, converts their
// rectangles to window pixels and appends quads and fans through Triangles, which cuts the list
// into batches. flush() then uploads the whole list and makes one draw call for each batch that
// has vertices, so later widgets blend over earlier ones. start() has to succeed first, as the
// program, vertex array and font texture come from it. Pictures are loaded when first drawn and
// stay cached until release().
struct UiRenderer::Vertex {
    glm::vec2 position, uv;
    glm::vec4 color;
};

// A run of triangles drawn with one texture (the font's or a picture's) and one scissor.
struct UiRenderer::Batch {
    unsigned texture = 0;
    // Passed on as uPicture. Glyphs and plain fills both leave it false and use the font texture,
    // so they can share a batch.
    bool picture = false;
    bool clipped = false;
    glm::ivec4 scissor{0};  // x, y from the bottom, width, height, in window pixels
    // Counted in vertices, not triangles: a quad adds 6.
    int first = 0, count = 0;
};

namespace {

using Vertex = UiRenderer::Vertex;
using Batch = UiRenderer::Batch;

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// A sprite without a picture shows its colour dimmed to this.
constexpr float kSpriteStandIn = 0.3f;
// Marks a vertex that has no place in a texture. Real coordinates run from 0 to 1, so a negative
// one tells a solid fill from a glyph within the same batch.
constexpr glm::vec2 kPlain(-1.0f);
constexpr float kPi = 3.14159265358979f;

// A rectangle in window pixels, y down: a is its top-left corner, b its bottom-right.
struct Box {
    glm::vec2 a, b;
    // Gives (0, 0) at a and (1, 1) at b: in a box from x = 100 to 300, x = 150 gives 0.25. The box
    // needs a size on both axes, since it is the divisor.
    glm::vec2 uvAt(glm::vec2 p) const { return (p - a) / (b - a); }
};

// Appends to vectors it only refers to, so they must outlive it. use() has to come before the
// first triangle, which is counted in the last batch.
class Triangles {
public:
    Triangles(std::vector<Vertex>& vertices, std::vector<Batch>& batches) : v_(vertices), b_(batches) {}

    // Later triangles go into a batch of this texture and scissor, a new one when either changes.
    void use(unsigned texture, bool picture, bool clipped, glm::ivec4 scissor) {
        if (!b_.empty()) {
            Batch& last = b_.back();
            bool same = last.texture == texture && last.picture == picture && last.clipped == clipped &&
                        (!clipped || last.scissor == scissor);
            if (same) return;
            // A batch that received no triangles is replaced rather than kept, as when an image
            // turned out to be empty.
            if (last.count == 0) b_.pop_back();
        }
        // The run starts at the current end of the vertex list. Vertices are only ever appended,
        // so each batch stays one unbroken range.
        b_.push_back({texture, picture, clipped, scissor, static_cast<int>(v_.size()), 0});
    }
    void triangle(const Vertex& p, const Vertex& q, const Vertex& r) {
        v_.insert(v_.end(), {p, q, r});
        b_.back().count += 3;
    }
    void quad(glm::vec2 a, glm::vec2 b, glm::vec2 uvA, glm::vec2 uvB, glm::vec4 color) {
        // The corners go round from the top-left by way of the top-right, and the quad is split
        // along the diagonal from a to b.
        Vertex c[4] = {{a, uvA, color},
                       {{b.x, a.y}, {uvB.x, uvA.y}, color},
                       {b, uvB, color},
                       {{a.x, b.y}, {uvA.x, uvB.y}, color}};
        triangle(c[0], c[1], c[2]);
        triangle(c[0], c[2], c[3]);
    }

private:
    std::vector<Vertex>& v_;
    std::vector<Batch>& b_;
};

// Where a box's edge lies along a direction from its centre (y up).
glm::vec2 edgeAt(const Box& box, float angle) {
    // Follows the direction until it meets the nearer pair of edges. In a 200 by 100 box at 45
    // degrees, the sides are about 141 away and the top about 71, so the point lies on the top
    // edge, 50 right of the centre.
    glm::vec2 centre = (box.a + box.b) * 0.5f, half = glm::abs(box.b - box.a) * 0.5f;
    glm::vec2 d(std::cos(angle), std::sin(angle));
    // A direction along one axis never meets the edges parallel to it; infinity lets the other
    // axis decide and avoids a division by zero.
    float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : INFINITY;
    float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : INFINITY;
    float t = std::min(tx, ty);
    // Angles count with y up but window pixels run down, hence the minus.
    return {centre.x + d.x * t, centre.y - d.y * t};
}

// A part of the box swept round its centre like a clock hand: a fan through the box's corners.
void radialFill(Triangles& out, const Box& box, const Image& image, glm::vec2 uvA, glm::vec2 uvB,
                glm::vec4 color) {
    static constexpr float kStarts[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};  // bottom, right, top, left
    float start = kStarts[std::clamp(image.fillOrigin, 0, 3)];
    // Signed angle: positive runs counter-clockwise. A clockwise quarter is -pi/2.
    float sweep = image.fillAmount() * 2.0f * kPi * (image.fillClockwise ? -1.0f : 1.0f);
    glm::vec2 half = glm::abs(box.b - box.a) * 0.5f;
    // The angle of the top-right corner; the other three follow by symmetry.
    float corner = std::atan2(half.y, half.x);
    // The angles the fan passes: its two ends and the corners between them, in the sweep's order.
    std::vector<float> steps{0.0f};
    // Without the corners the fan would cut straight across them. In a square, a clockwise quarter
    // from the bottom passes only the bottom-left corner, giving steps 0, -pi/4 and -pi/2 and so
    // two triangles.
    for (float c : {corner, kPi - corner, kPi + corner, 2.0f * kPi - corner}) {
        // fmod keeps the sign of its first argument, so whole turns are added to make that
        // positive.
        float along = std::fmod(c - start + 4.0f * kPi, 2.0f * kPi);  // counter-clockwise from the start
        // The same corner reached the other way round: 3pi/2 counter-clockwise becomes -pi/2.
        if (sweep < 0.0f) along = along > 0.0f ? along - 2.0f * kPi : 0.0f;
        if (std::abs(along) > 0.0f && std::abs(along) < std::abs(sweep)) steps.push_back(along);
    }
    steps.push_back(sweep);
    // Corners were added counter-clockwise, which is backwards for a clockwise sweep; ordering by
    // size suits both directions.
    std::sort(steps.begin(), steps.end(), [&](float x, float y) { return std::abs(x) < std::abs(y); });
    auto vertex = [&](glm::vec2 p) {
        glm::vec2 t = box.uvAt(p);
        return Vertex{p, uvA.x < 0.0f ? kPlain : uvA + (uvB - uvA) * t, color};
    };
    Vertex centre = vertex((box.a + box.b) * 0.5f);
    for (size_t i = 0; i + 1 < steps.size(); ++i)
        out.triangle(centre, vertex(edgeAt(box, start + steps[i])),
                     vertex(edgeAt(box, start + steps[i + 1])));
}

void drawImage(Triangles& out, const Box& box, const Image& image, glm::vec4 color, bool picture) {
    float f = image.fillAmount();
    // Leaving here adds no triangles, so the batch opened for this image may stay empty.
    if (color.w <= 0.0f || f <= 0.0f) return;
    glm::vec2 uvA = picture ? glm::vec2(0.0f) : kPlain, uvB = picture ? glm::vec2(1.0f) : kPlain;
    Box part = box;
    glm::vec2 size = box.b - box.a;
    // A fill method not handled here leaves the part equal to the whole box.
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            // With a box from x = 100 to 300 and a quarter filled, origin 1 keeps 250 to 300 and
            // any other origin keeps 100 to 150.
            if (image.fillOrigin == 1)
                part.a.x = box.b.x - size.x * f;
            else
                part.b.x = box.a.x + size.x * f;
            break;
        case FillMethod::Vertical:
            if (image.fillOrigin == 1)
                part.b.y = box.a.y + size.y * f;  // from the top down
            else
                part.a.y = box.b.y - size.y * f;
            break;
        case FillMethod::Radial360:
            // A full circle is the whole box, so it falls through to the plain quad.
            if (f < 1.0f) return radialFill(out, box, image, uvA, uvB, color);
            break;
    }
    // Measured against the whole box, so a partial fill cuts the picture instead of squeezing it:
    // the right quarter shows u from 0.75 to 1.
    glm::vec2 partUvA = picture ? box.uvAt(part.a) : kPlain, partUvB = picture ? box.uvAt(part.b) : kPlain;
    out.quad(part.a, part.b, partUvA, partUvB, color);
}

glm::ivec4 scissorOf(const UiRect& clip, const CanvasFit& fit, int height) {
    // Canvas y runs up, so the clip's max.y gives the top edge in the window.
    glm::vec2 a = fit.toWindow({clip.min.x, clip.max.y}), b = fit.toWindow({clip.max.x, clip.min.y});
    // Rounding outwards keeps pixels the clip covers only in part. In a window 720 high, y from
    // 100.4 to 200.2 becomes 100 to 201, so the scissor starts 519 from the bottom and is 101
    // high.
    int x0 = static_cast<int>(std::floor(a.x)), y0 = static_cast<int>(std::floor(a.y));
    int x1 = static_cast<int>(std::ceil(b.x)), y1 = static_cast<int>(std::ceil(b.y));
    // OpenGL rejects a negative scissor size, hence the floor of 0.
    return {x0, height - y1, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

}  // namespace

UiRenderer::~UiRenderer() {
    release();
}

bool UiRenderer::start(unsigned program, std::string& why) {
    // Stored before anything can fail, so release() deletes the program even when the font does
    // not load.
    program_ = program;
    if (!font_.load(kFontFile, why)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Locations 0, 1 and 2 must match the program's inputs, and the offsets must follow Vertex.
    // The vertex array remembers both, along with the buffer bound now.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // Atlas rows are packed bytes, while OpenGL by default expects each row to start on a multiple
    // of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 font_.atlas().data());
    // The default minifying filter needs mipmaps; with none uploaded the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return true;
}

void UiRenderer::release() {
    for (auto& [texture, p] : pictures_)
        if (p.texture) glDeleteTextures(1, &p.texture);
    pictures_.clear();
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    // Zeroed names make a second call harmless.
    program_ = vao_ = vbo_ = fontTexture_ = 0;
}

// A texture's picture read and uploaded the first time it is drawn; one log line when it cannot be.
unsigned UiRenderer::picture(const std::shared_ptr<Texture>& texture) {
    if (!texture || texture->file.empty()) return 0;
    auto found = pictures_.find(texture.get());
    // Failed pictures are cached too, with texture 0, so a bad file is tried and logged once
    // rather than every frame.
    if (found != pictures_.end()) return found->second.texture;
    Picture p;
    p.keep = texture;
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, matching the upload below.
    unsigned char* pixels = stbi_load(texture->file.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        log::warn("Texture \"" + texture->name() + "\": expected a picture at " + texture->file.string() +
                  ", found none that could be read; drawn in its colour");
    } else {
        glGenTextures(1, &p.texture);
        glBindTexture(GL_TEXTURE_2D, p.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Repeating, the default, would let linear filtering bleed the opposite edge into the
        // border.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        stbi_image_free(pixels);
    }
    return pictures_.emplace(texture.get(), std::move(p)).first->second.texture;
}

void UiRenderer::draw(const Scene& scene, int width, int height) {
    drawCalls_ = 0;
    CanvasFit fit = CanvasFit::into(width, height);
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
    Triangles out(vertices, batches);
    // The text of the focused field, to put the caret in.
    const Text* caretText = nullptr;
    size_t caretAt = 0;
    bool caretShown = false;
    for (const UiElement& e : layoutUi(scene, canvasArea(width, height))) {
        if (e.clipped && e.clip.empty()) continue;  // hidden whole by its masks
        glm::ivec4 scissor = e.clipped ? scissorOf(e.clip, fit, height) : glm::ivec4(0);
        const SceneObject& o = *e.object;
        Box box{fit.toWindow({e.rect.min.x, e.rect.max.y}), fit.toWindow({e.rect.max.x, e.rect.min.y})};
        // The field only notes which text gets the caret; it is drawn when the loop reaches that
        // text, so the field must not come after it in layout order.
        if (const InputField* field = o.getComponent<InputField>(); field && field->isFocused()) {
            caretText = field->textComponent.get();
            caretAt = field->caretPosition();
            caretShown = field->caretShown();
        }
        const Image* image = o.getComponent<Image>();
        const Mask* mask = o.getComponent<Mask>();
        // Only the image is skipped; a text on the same object is still drawn.
        bool hiddenByMask = mask && mask->enabled() && !mask->showMaskGraphic;
        if (image && image->enabled() && !hiddenByMask) {
            glm::vec4 color = image->color;
            unsigned texture = image->sprite ? picture(image->sprite->texture) : 0;
            // Dims the colour but keeps its alpha: (1, 0.5, 0, 0.8) becomes (0.3, 0.15, 0, 0.8).
            // An image with no sprite at all keeps its full colour.
            if (image->sprite && !texture) color = glm::vec4(glm::vec3(color) * kSpriteStandIn, color.w);
            if (const Button* button = o.getComponent<Button>()) color *= button->currentColor();
            out.use(texture ? texture : fontTexture_, texture != 0, e.clipped, scissor);
            drawImage(out, box, *image, color, texture != 0);
        }
        const Text* text = o.getComponent<Text>();
        // Empty text is skipped unless it belongs to the focused field, which still needs its
        // caret.
        if (!text || !text->enabled() || (text->text.empty() && text != caretText)) continue;
        out.use(fontTexture_, false, e.clipped, scissor);
        float pixels = static_cast<float>(text->fontSize) * fit.scale;
        // Wrapping measures with the same layout call that places the glyphs, so the two agree on
        // widths.
        auto measure = [&](std::string_view s) {
            float w = 0.0f;
            font_.layout(std::string(s), pixels, w);
            return w;
        };
        std::vector<std::string> lines = textLines(text->text, box.b.x - box.a.x, text->wrap, measure);
        float lineHeight = font_.lineHeight(pixels);
        // Alignment counts row by row, three to a row: 5 gives across 2 and down 1, the right side
        // at middle height.
        int across = static_cast<int>(text->alignment) % 3, down = static_cast<int>(text->alignment) / 3;
        float total = lineHeight * static_cast<float>(lines.size());
        // Text taller than its box overflows at both ends when centred and past the top when
        // aligned to the bottom.
        float top = down == 0 ? box.a.y : down == 1 ? (box.a.y + box.b.y - total) * 0.5f : box.b.y - total;
        float lineStart = box.a.x;
        for (size_t i = 0; i < lines.size(); ++i) {
            float lineWidth = 0.0f;
            std::vector<Font::Glyph> glyphs = font_.layout(lines[i], pixels, lineWidth);
            float x = across == 0   ? box.a.x
                      : across == 1 ? (box.a.x + box.b.x - lineWidth) * 0.5f
                                    : box.b.x - lineWidth;
            if (i == 0) lineStart = x;
            // The pen sits on the baseline, one ascent below the top of the line.
            glm::vec2 pen(x, top + lineHeight * static_cast<float>(i) + font_.ascent(pixels));
            for (const Font::Glyph& g : glyphs)
                out.quad(pen + g.min, pen + g.max, g.uvMin, g.uvMax, text->color);
        }
        // A field holds one line: the caret stands after the text before it on that line.
        if (text == caretText && caretShown) {
            // caretAt must not exceed the text's length, or substr throws.
            float x = lineStart + measure(std::string_view(text->text).substr(0, caretAt));
            // Scales with the canvas but never thinner than a pixel: a scale of 0.4 gives 1, a
            // scale of 1.5 gives 3.
            float w = std::max(1.0f, 2.0f * fit.scale);
            out.quad({x, top}, {x + w, top + lineHeight}, kPlain, kPlain, text->color);
        }
    }
    flush(vertices, batches, width, height);
}

void UiRenderer::flush(const std::vector<Vertex>& vertices, const std::vector<Batch>& batches, int width,
                       int height) {
    if (vertices.empty()) return;
    // Depth testing, culling and blending stay as set here on return, so a later pass must set its
    // own.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // the canvas's y runs down the window, which turns every triangle over
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(glGetUniformLocation(program_, "uWindowSize"), static_cast<float>(width),
                static_cast<float>(height));
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    int pictureAt = glGetUniformLocation(program_, "uPicture");
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // A vertex array does not record this binding, and glBufferData writes to whatever is bound
    // here.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    for (const Batch& b : batches) {
        // The last batch can be empty, since use() drops one only when another follows.
        if (b.count == 0) continue;
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(b.scissor.x, b.scissor.y, b.scissor.z, b.scissor.w);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glUniform1i(pictureAt, b.picture ? 1 : 0);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++drawCalls_;
    }
    // Left on, it would also cut later draws and clears.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace ws
