/*
 * Checks how the antialiasing setting is read from a word and settled for a given renderer. Names
 * must survive a round trip through the parser; then a table pairs the wanted mode, renderer name
 * and sample limit with the mode expected.
 */
#include <gtest/gtest.h>

#include "platform/Antialiasing.h"

using namespace velvane;

TEST(Antialiasing, ModesReadAndNameTheirFourWordsOnly) {
    for (Antialiasing mode : {Antialiasing::Off, Antialiasing::Fxaa, Antialiasing::Msaa, Antialiasing::Auto})
        EXPECT_EQ(ParseAntialiasing(AntialiasingName(mode)), mode) << AntialiasingName(mode);
    // Matching is exact: case, a trailing space and the empty word each make parsing fail.
    for (const char* word : {"", "on", "MSAA", "fxaa ", "4x"}) EXPECT_FALSE(ParseAntialiasing(word)) << word;
}

TEST(Antialiasing, AutoSamplesOnAGpuAndLeavesASoftwareRendererAlone) {
    // Auto looks at the renderer first: a software one gets Off even with 0 samples, where a GPU
    // would get Fxaa. The name may sit inside a longer one, as with zink. A limit of 0 or 1 turns
    // Msaa into Fxaa, whether asked for or chosen by Auto.
    struct Case {
        Antialiasing wanted;
        const char* renderer;
        int maxSamples;
        Antialiasing expected;
    } cases[] = {
        {Antialiasing::Auto, "llvmpipe (LLVM 15.0.6, 256 bits)", 4, Antialiasing::Off},
        {Antialiasing::Auto, "zink (llvmpipe (LLVM 15.0.6, 256 bits))", 4, Antialiasing::Off},
        {Antialiasing::Auto, "softpipe", 4, Antialiasing::Off},
        {Antialiasing::Auto, "Google SwiftShader", 4, Antialiasing::Off},
        {Antialiasing::Auto, "Mesa X11 Software Rasterizer", 0, Antialiasing::Off},
        {Antialiasing::Auto, "Mali-G52", 16, Antialiasing::Msaa},
        {Antialiasing::Auto, "Adreno (TM) 610", 4, Antialiasing::Msaa},
        {Antialiasing::Auto, "Mali-400 MP", 1, Antialiasing::Fxaa},  // no samples to have
        {Antialiasing::Msaa, "llvmpipe (LLVM 15.0.6, 256 bits)", 4, Antialiasing::Msaa},  // asked for: kept
        {Antialiasing::Msaa, "Some GPU", 0, Antialiasing::Fxaa},
        {Antialiasing::Fxaa, "Mali-G52", 16, Antialiasing::Fxaa},
        {Antialiasing::Off, "Mali-G52", 16, Antialiasing::Off},
        {Antialiasing::Off, "llvmpipe", 4, Antialiasing::Off},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveAntialiasing(c.wanted, c.renderer, c.maxSamples), c.expected)
            << AntialiasingName(c.wanted) << " on " << c.renderer;
}
