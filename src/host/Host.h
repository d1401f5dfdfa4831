// The window the executable hands to the command line: the game played in it, and the surface
// scripts run with --window draw into.
#pragma once

#include "app/WindowSeam.h"

namespace ws {

const WindowSupport& hostWindow();

}  // namespace ws
