// Texts broken into lines: at their own breaks, and when they wrap, between words within the width,
// a word too long for a line broken between its characters.
#include <gtest/gtest.h>

#include "ui/TextLines.h"

namespace ws {
namespace {

// Every character is 10 wide, whatever its bytes.
float tenEach(std::string_view s) {
    float w = 0;
    for (char c : s)
        w += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 10.0f : 0.0f;
    return w;
}

TEST(TextLines, WrapBetweenWordsWithinTheWidth) {
    struct Case {
        const char* text;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    } cases[] = {
        {"Hunt the deer", 60, false, {"Hunt the deer"}},
        {"Hunt the deer", 80, true, {"Hunt the", "deer"}},
        {"Hunt the deer", 130, true, {"Hunt the deer"}},
        {"Hunt the deer", 40, true, {"Hunt", "the", "deer"}},
        {"Two\nlines", 500, false, {"Two", "lines"}},
        {"A long\nday out", 40, true, {"A", "long", "day", "out"}},
        {"Tyrannosaurus", 50, true, {"Tyran", "nosau", "rus"}},
        {"ÄÖÜäöü", 30, true, {"ÄÖÜ", "äöü"}},  // never inside a character
        {"x", 5, true, {"x"}},                 // one character stays, too wide or not
        {"", 50, true, {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textLines(c.text, c.width, c.wrap, tenEach), c.lines) << c.text << " in " << c.width;
}

}  // namespace
}  // namespace ws
