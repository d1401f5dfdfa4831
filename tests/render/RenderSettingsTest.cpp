// Telling a software renderer from a graphics card by the name the driver gives.
#include <gtest/gtest.h>

#include "render/RenderSettings.h"

namespace ws {
namespace {

TEST(RenderSettings, MesasSoftwareRenderersAreKnownByTheirNames) {
    struct Case {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa swrast", true},
        {"Software Rasterizer", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSoftwareRenderer(c.name), c.software) << c.name;
}

}  // namespace
}  // namespace ws
