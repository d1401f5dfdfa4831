// Telling a software renderer by its name.
#include "render/RenderSettings.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace ws {

// Matches anywhere in the name and in either case, so a version or other detail after the driver's
// name does no harm.
bool isSoftwareRenderer(std::string_view glRenderer) {
    std::string name(glRenderer);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Must stay lower case, like the name they are sought in.
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

}  // namespace ws
