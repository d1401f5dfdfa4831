// The platform's component tables, for a runtime of a test.
#pragma once

#include "engine/Registry.h"
#include "platform/PlatformTypes.h"

namespace ws::test {

inline std::shared_ptr<const Registry> platformTypes() {
    auto r = std::make_shared<Registry>();
    registerPlatformTypes(*r);
    return r;
}

}  // namespace ws::test
