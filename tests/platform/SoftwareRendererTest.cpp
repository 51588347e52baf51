// Which GL renderers draw on the processor: the automatic anti-aliasing and the priority of the
// renderer's threads follow it, so a hardware driver must never be taken for one.
#include <gtest/gtest.h>

#include "platform/SoftwareRenderer.h"

using namespace velvane;

namespace {

TEST(SoftwareRenderer, NamesTheRenderersThatDrawOnTheProcessorOnly) {
    struct Case {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
        {"LLVMPIPE", true},
        {"softpipe", true},
        {"Mesa swrast", true},
        {"Mesa X11 Software Rasterizer", true},
        {"Google SwiftShader", true},
        // A hardware driver built with LLVM names it too, but not the software renderer.
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.42, 5.10.0)", false},
        {"Mali-G52", false},
        {"Adreno (TM) 610", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"?", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SoftwareRenderer(c.renderer), c.software) << c.renderer;
}

}  // namespace
