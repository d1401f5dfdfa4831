// The player's choices about how the world is drawn, handed to the renderer by the host.
#pragma once

#include <string_view>

namespace ws {

inline constexpr float kLeastResolutionScale = 0.25f;

struct RenderSettings {
    // Night vision shows a blue world with amber animals in place of its green.
    bool colourBlindSafe = false;
    // The world is drawn at this share of the window's width and height (0.25 to 1) and scaled up
    // to it; the UI is always drawn at the window's own size.
    float resolutionScale = 1.0f;
    bool shadows = true;  // the sun's shadows
};

// Mesa's software renderers (llvmpipe, softpipe, swrast, the "Software Rasterizer") name
// themselves in GL_RENDERER; they do a graphics card's work on the processor.
bool isSoftwareRenderer(std::string_view glRenderer);

}  // namespace ws
