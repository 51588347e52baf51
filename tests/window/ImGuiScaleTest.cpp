// The size of ImGui's own widgets from the display's density: desktop displays keep them as they
// are, dense ones enlarge them, and a system that scales points to pixels itself is not doubled.
#include <gtest/gtest.h>

#include "platform/backends/imguiScale.h"

using namespace velvane;

TEST(ImGuiScale, WidgetsGrowWithTheDotsPerInchOfAPoint) {
    const struct {
        float dpi, pixelsPerPoint, scale;
    } cases[] = {
        {96, 1, 1},      {72, 1, 1},       // a desktop display; never smaller
        {192, 1, 2},     {400, 1, 4.25f},  // dense displays drawn a pixel a point: a phone's
        {120, 1, 1.25f}, {100, 1, 1},      // quarter steps, so a near-desktop density changes nothing
        {192, 2, 1},     {288, 2, 1.5f},   // the system scales points already
        {0, 1, 1},       {-3, 1, 1},      {96, 0, 1},  // unknown
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(WidgetScale(c.dpi, c.pixelsPerPoint), c.scale) << c.dpi << " dpi, " << c.pixelsPerPoint;
}
