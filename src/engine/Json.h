// Content's values in memory: nlohmann's JSON under the runtime's own short name. The loader, the
// codecs and the call machinery include it; the model headers stay plain data without it.
#pragma once

#include <nlohmann/json.hpp>

namespace ws {

using Json = nlohmann::json;

}  // namespace ws
