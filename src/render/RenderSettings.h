// The player's choices about how the world is drawn, handed to the renderer by the host.
#pragma once

namespace ws {

struct RenderSettings {
    // Night vision shows a blue world with amber animals in place of its green.
    bool colourBlindSafe = false;
};

}  // namespace ws
