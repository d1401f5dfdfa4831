// A text broken into the lines it shows in a rectangle: at its own line breaks, and where it wraps,
// between words so that each line stays within the width. A word wider than a whole line is broken
// between its characters. The width of a piece of text comes from the font that draws it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

using TextWidth = std::function<float(std::string_view)>;

std::vector<std::string> textLines(const std::string& text, float maxWidth, bool wrap,
                                   const TextWidth& width);

}  // namespace ws
