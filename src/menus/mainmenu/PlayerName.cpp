// Cleaning a typed player name.
#include "menus/mainmenu/PlayerName.h"

namespace ws {

namespace {

// The length in bytes of the well-formed UTF-8 character at the start of text, and its code point;
// 0 when the bytes there are not one.
size_t readCharacter(std::string_view text, char32_t& codePoint) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    size_t length = lead < 0x80                    ? 1
                    : lead >= 0xC2 && lead <= 0xDF ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    if (length == 0 || length > text.size()) return 0;
    codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and code points past the last one are not characters.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
        return 0;
    return length;
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

}  // namespace

std::string playerNameAsStored(std::string_view typed) {
    std::string out;
    int characters = 0;
    while (!typed.empty() && characters < kPlayerNameLimit) {
        char32_t c = 0;
        size_t length = readCharacter(typed, c);
        if (length == 0) {
            typed.remove_prefix(1);
            continue;
        }
        if (!isControl(c)) {
            out.append(typed.substr(0, length));
            ++characters;
        }
        typed.remove_prefix(length);
    }
    return out;
}

}  // namespace ws
