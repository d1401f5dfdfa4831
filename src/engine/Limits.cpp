// The checks behind the limits on content files, made in one pass over the text before it is
// parsed, so that nothing later has to guard against a value nested a hundred thousand deep.
#include "engine/Limits.h"

namespace ws::limits {

namespace {

std::string longLine(std::size_t line) {
    return "expected lines of at most " + std::to_string(kContentLineBytes >> 20) +
           " MiB, found a longer one at line " + std::to_string(line);
}

}  // namespace

std::string contentTextProblem(std::string_view text) {
    if (text.size() > kContentFileBytes) return fileSizeProblem(text.size(), kContentFileBytes);
    int depth = 0;
    bool inText = false;
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') {
            if (i - lineStart > kContentLineBytes) return longLine(line);
            ++line;
            lineStart = i + 1;
            inText = false;  // a JSON text never spans lines; the parser reports one that tries
            continue;
        }
        if (inText) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kNesting)
                return "expected at most " + std::to_string(kNesting) +
                       " nested lists and records, found more at line " + std::to_string(line);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    if (text.size() - lineStart > kContentLineBytes) return longLine(line);
    return {};
}

std::string fileSizeProblem(std::uintmax_t bytes, std::size_t limit) {
    if (bytes <= limit) return {};
    return "expected a file of at most " + std::to_string(limit >> 20) + " MiB, found " +
           std::to_string(bytes) + " bytes";
}

std::string nameProblem(std::string_view name) {
    if (name.size() <= kNameBytes) return {};
    return "expected a name of at most " + std::to_string(kNameBytes) + " bytes, found one of " +
           std::to_string(name.size()) + " bytes";
}

}  // namespace ws::limits
