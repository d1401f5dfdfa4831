// Fuzzes one content file: the input is a scene's text, parsed within the limits and built into a
// runtime made once with the fixture content (so its templates and assets can be named), then
// cleared again for the next input.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Content.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<ws::Runtime> runtime = ws::fuzz::quietRuntime(ws::fuzz::fixtures());
    ws::Runtime& rt = *runtime;
    std::string error;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto doc = ws::Content::parseText(text, "Fuzz.json", error)) {
        rt.scene().clearForLoad("Fuzz", -1);
        rt.content().buildScene(rt.scene(), *doc, "Fuzz", error);
        rt.scene().clearForLoad("", -1);
    }
    ws::log::clear();
    return 0;
}
