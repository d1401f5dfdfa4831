// Line breaking for texts that wrap.
#include "ui/TextLines.h"

namespace ws {
namespace {

// Splits text at newlines in textLines, then, when wrapping, fills lines word by word in
// wrapParagraph, which cuts an overwide line where fittingPrefix says. Cuts fall only where
// startsCharacter holds, since UTF-8 continuation bytes begin with the bits 10.
bool startsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// The longest start of `word` that fits, at least one character so that every line holds some.
size_t fittingPrefix(const std::string& word, float maxWidth, const TextWidth& width) {
    size_t best = 0;
    for (size_t i = 1; i <= word.size(); ++i) {
        if (i < word.size() && !startsCharacter(word[i])) continue;
        // The first character is taken unmeasured, so a non-empty word yields at least 1 and the
        // caller's loop advances.
        if (best > 0 && width(std::string_view(word).substr(0, i)) > maxWidth) break;
        best = i;
    }
    return best;
}

void wrapParagraph(const std::string& paragraph, float maxWidth, const TextWidth& width,
                   std::vector<std::string>& out) {
    std::string line;
    size_t from = 0;
    while (from <= paragraph.size()) {
        size_t space = paragraph.find(' ', from);
        if (space == std::string::npos) space = paragraph.size();
        std::string word = paragraph.substr(from, space - from);
        from = space + 1;
        std::string joined = line.empty() ? word : line + " " + word;
        if (line.empty() || width(joined) <= maxWidth) {
            line = std::move(joined);
        } else {
            out.push_back(line);
            line = std::move(word);
        }
        // With one unit per character and a width of 3, "cdefg" puts out "cde" and keeps "fg",
        // which the next word may still join.
        while (width(line) > maxWidth && line.size() > 1) {
            size_t cut = fittingPrefix(line, maxWidth, width);
            // A single multi-byte character wider than the line stays whole.
            if (cut >= line.size()) break;
            out.push_back(line.substr(0, cut));
            line = line.substr(cut);
        }
    }
    out.push_back(line);
}

}  // namespace

std::vector<std::string> textLines(const std::string& text, float maxWidth, bool wrap,
                                   const TextWidth& width) {
    std::vector<std::string> out;
    size_t from = 0;
    while (true) {
        size_t end = text.find('\n', from);
        std::string paragraph = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (wrap)
            wrapParagraph(paragraph, maxWidth, width, out);
        else
            out.push_back(paragraph);
        // Checked after the piece is added, so empty text gives one empty line and "a\n" gives "a"
        // and an empty one.
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return out;
}

}  // namespace ws
