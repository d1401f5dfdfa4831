// An image filter on a camera (the night-vision look): a named effect that the camera applies while
// the component is enabled on an active object. The game only switches it on and off.
#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace ws {

class CameraImageFilter : public Behaviour {
public:
    std::string filterName = "NightVision";

    bool applied() const { return isActiveAndEnabled(); }
};

}  // namespace ws
