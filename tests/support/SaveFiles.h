// Helpers of the save tests: a file's bytes, and how many kept log lines name a text.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Log.h"

namespace ws::test {

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline int linesNaming(const std::string& text) {
    int count = 0;
    for (const auto& line : log::lines())
        count += line.find(text) != std::string::npos;
    return count;
}

}  // namespace ws::test
