// A TrueType font baked once into a coverage atlas with stb_truetype, and texts laid out in it.
#pragma once

#include <stb_truetype.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace ws {

class Font {
public:
    static constexpr int kAtlasSize = 1024;
    static constexpr float kBakedPixels = 48.0f;  // glyphs are baked at this size and scaled

    // Reads and bakes the font; false with `why` filled when it cannot.
    bool load(const std::filesystem::path& file, std::string& why);

    struct Glyph {
        glm::vec2 min, max;      // in pixels at `pixels` size, y down from the baseline's top line
        glm::vec2 uvMin, uvMax;  // in the atlas
    };
    // The quads of a line of Latin-1 text at the given size, from a pen at (0, 0) on the baseline;
    // `width` is the advance of the whole line.
    std::vector<Glyph> layout(const std::string& text, float pixels, float& width) const;
    // From the top of a line to its baseline, at the given size.
    float ascent(float pixels) const { return ascent_ * pixels / kBakedPixels; }
    float lineHeight(float pixels) const { return (ascent_ - descent_) * pixels / kBakedPixels; }

    const std::vector<unsigned char>& atlas() const { return atlas_; }

private:
    std::vector<unsigned char> atlas_;
    std::vector<stbtt_bakedchar> chars_;
    float ascent_ = 0.0f, descent_ = 0.0f;
};

}  // namespace ws
