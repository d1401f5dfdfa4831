// Bakes the printable Latin-1 range of a font into one atlas.
#include "render/Font.h"

#include <fstream>
#include <iterator>

namespace ws {

namespace {
constexpr int kFirstChar = 32;
constexpr int kCharCount = 224;  // 32..255
}  // namespace

bool Font::load(const std::filesystem::path& file, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as no bytes at all, so a missing and an empty file both
    // end here.
    if (ttf.empty()) {
        why = "expected a TrueType font at " + file.string() + ", found none (install fonts-dejavu-core)";
        return false;
    }
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        why = "expected a TrueType font at " + file.string() + ", found a file that is not one";
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // The scale maps ascent minus descent, in font units, to 48 pixels. The descent is negative
    // below the baseline, so lineHeight subtracts it and gives back the size asked for.
    float scale = stbtt_ScaleForPixelHeight(&info, kBakedPixels);
    ascent_ = ascent * scale;
    descent_ = descent * scale;
    atlas_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    chars_.resize(kCharCount);
    if (stbtt_BakeFontBitmap(ttf.data(), 0, kBakedPixels, atlas_.data(), kAtlasSize, kAtlasSize, kFirstChar,
                             kCharCount, chars_.data()) == 0) {
        why = "expected the font " + file.string() + " to fit its atlas, found it did not";
        return false;
    }
    return true;
}

// Needs a successful load first, since each character indexes the baked table. The pen moves in
// output pixels, so at a size of 24 every baked measure is halved.
std::vector<Font::Glyph> Font::layout(const std::string& text, float pixels, float& width) const {
    std::vector<Glyph> out;
    float k = pixels / kBakedPixels;
    float x = 0.0f;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned int c = static_cast<unsigned char>(text[i]);
        // Two-byte UTF-8 reaches the Latin-1 letters; anything else shows as a question mark.
        if (c >= 0xC2 && c <= 0xC3 && i + 1 < text.size())
            c = ((c & 0x1F) << 6) | (text[++i] & 0x3F);
        else if (c >= 0x80) {
            // Skips the continuation bytes, so one long character gives one question mark, not
            // three for the three bytes of a euro sign.
            while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80)
                ++i;
            c = '?';
        }
        // Control characters, line breaks among them, take no width; without this test the index
        // below would wrap round. An é (C3 A9) has become 233 by now and reads entry 201.
        if (c < kFirstChar) continue;
        const stbtt_bakedchar& b = chars_[c - kFirstChar];
        Glyph g;
        g.min = glm::vec2(x + b.xoff * k, b.yoff * k);
        g.max = g.min + glm::vec2(b.x1 - b.x0, b.y1 - b.y0) * k;
        g.uvMin = glm::vec2(b.x0, b.y0) / static_cast<float>(kAtlasSize);
        g.uvMax = glm::vec2(b.x1, b.y1) / static_cast<float>(kAtlasSize);
        // A space adds no quad but still moves the pen.
        if (c != ' ') out.push_back(g);
        x += b.xadvance * k;
    }
    width = x;
    return out;
}

}  // namespace ws
