// Registers the platform's component tables once for the tests of this program.
#pragma once

#include "engine/Registry.h"
#include "platform/PlatformTypes.h"

namespace ws::test {

inline void registerPlatformTypesOnce() {
    static bool done = [] {
        registerPlatformTypes(Registry::global());
        return true;
    }();
    (void)done;
}

}  // namespace ws::test
