// The kit using the layers below it: allowed.
#include "kit/Aim.h"
#include "engine/Scene.h"
#include "platform/AimHighlight.h"
