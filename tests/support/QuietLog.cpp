// Test programs keep the log in memory only, so their output shows just the test results.
#include "engine/Log.h"

namespace {
const bool quiet = [] {
    ws::log::setEcho(false);
    return true;
}();
}  // namespace
