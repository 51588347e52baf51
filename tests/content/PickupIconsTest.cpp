// The pickups' icons and their outlines: an outline lies wholly under its icon, so a collected
// pickup drawn over its outline shows as the icon alone, and it is a light rim round a nearly
// clear inside, so a missed pickup reads as an empty place on a dark panel.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/PickupIcons.h"

using namespace velvane;
using PickupIcons::Kind;

namespace {

TEST(PickupIcons, EachOutlineIsALightRimThatItsIconCovers) {
    for (Kind kind : {Kind::Gem, Kind::Crown, Kind::Box}) {
        SCOPED_TRACE(int(kind));
        const auto icon = PickupIcons::Get(kind), outline = PickupIcons::Outline(kind);
        ASSERT_TRUE(icon && outline);
        ASSERT_EQ(outline->width(), icon->width());
        EXPECT_NE(outline, icon);
        EXPECT_EQ(PickupIcons::Outline(kind), outline) << "painted once";
        size_t rim = 0;
        for (int y = 0; y < icon->width(); ++y)
            for (int x = 0; x < icon->width(); ++x) {
                const Color32 o = outline->GetPixel(x, y), i = icon->GetPixel(x, y);
                EXPECT_LE(int(o.a), int(i.a) + 1) << x << ", " << y << ": outside the icon";
                if (o.a < 250) continue;
                ++rim;
                EXPECT_GE(std::min({o.r, o.g, o.b}), 250) << x << ", " << y;
            }
        EXPECT_GT(rim, 60u) << "a rim to see";
        const Color32 middle = outline->GetPixel(icon->width() / 2, icon->width() / 2);
        EXPECT_LT(middle.a, 50) << "the inside stays nearly clear";
    }
}

}  // namespace
