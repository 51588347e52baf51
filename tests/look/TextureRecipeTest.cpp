// Texture recipes: each pattern puts its paints where it says, paints nest, the noise wraps
// without a seam, and a bad recipe is refused with the place of the fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "look/TextureRecipe.h"

namespace velvane {
namespace {

using nlohmann::json;

// Malformed JSON throws the parser's own exception before BuildTexture is reached, so a typing
// error in a recipe does not look like a refused recipe.
std::shared_ptr<Texture> Build(const char* text) { return BuildTexture(json::parse(text)); }

// The parse result is dereferenced without a check, so the expected strings must be valid colours.
// The result is a Color32, the form in which GetPixel's result is compared.
Color32 Hex(const char* hex) { return Color32::FromColor(*ParseHex(hex)); }

struct PixelCase {
    const char* what;
    const char* recipe;
    // Row 0 is the bottom of the texture: the gradient starts there, and y = 60 of 64 is in the
    // top border.
    int x, y;
    const char* expected;
};

TEST(TextureRecipe, PatternsPutTheirPaintsWhereTheySay) {
    // Rows without a size use 64 pixels. Four checker cells are then 16 pixels wide, so (16, 0) is
    // in the second cell. A border of 0.125 covers 8 pixels: 7 is edge, 8 is fill. Four stripe
    // pairs take 16 pixels each, a first and b from the eighth. Gradients are sampled at pixel
    // centres: at size 2 these lie at 0.25 and 0.75, giving 64 (40) and 191 (BF), and at size 64
    // row 32 lies just past the middle stop, hence FB and not FF.
    const PixelCase cases[] = {
        {"solid", R"({"solid": {"color": "#102030"}})", 5, 60, "#102030"},
        {"solid as a bare colour", R"({"solid": "#10203040"})", 0, 0, "#10203040"},
        {"checker starts with a", R"({"checker": {"cells": 4, "a": "#FF0000", "b": "#0000FF"}})", 0, 0, "#FF0000"},
        {"checker next cell is b", R"({"checker": {"cells": 4, "a": "#FF0000", "b": "#0000FF"}})", 16, 0, "#0000FF"},
        {"checker diagonal cell is a", R"({"checker": {"cells": 4, "a": "#FF0000", "b": "#0000FF"}})", 16, 16, "#FF0000"},
        {"bordered edge", R"({"bordered": {"border": 0.125, "fill": "#FFFFFF", "edge": "#000000"}})", 7, 32, "#000000"},
        {"bordered top edge", R"({"bordered": {"border": 0.125, "fill": "#FFFFFF", "edge": "#000000"}})", 32, 60, "#000000"},
        {"bordered fill", R"({"bordered": {"border": 0.125, "fill": "#FFFFFF", "edge": "#000000"}})", 8, 32, "#FFFFFF"},
        {"gradient bottom", R"({"gradient": {"stops": ["#000000", "#FFFFFF"]}, "size": 2})", 0, 0, "#404040"},
        {"gradient top", R"({"gradient": {"stops": ["#000000", "#FFFFFF"]}, "size": 2})", 1, 1, "#BFBFBF"},
        {"gradient middle stop", R"({"gradient": {"stops": ["#000000", "#FF0000", "#000000"]}, "size": 64})", 3, 32, "#FB0000"},
        {"horizontal gradient", R"({"gradient": {"stops": ["#000000", "#FFFFFF"], "direction": "horizontal"}, "size": 2})", 1, 0, "#BFBFBF"},
        {"horizontal stripes: a first", R"({"stripes": {"count": 4, "a": "#FF0000", "b": "#00FF00"}})", 40, 0, "#FF0000"},
        {"horizontal stripes: then b", R"({"stripes": {"count": 4, "a": "#FF0000", "b": "#00FF00"}})", 40, 8, "#00FF00"},
        {"vertical stripes", R"({"stripes": {"count": 4, "a": "#FF0000", "b": "#00FF00", "direction": "vertical"}})", 8, 40, "#00FF00"},
        {"stripe width", R"({"stripes": {"count": 1, "a": "#FF0000", "b": "#00FF00", "width": 0.25}})", 0, 20, "#00FF00"},
        {"nested paint", R"({"bordered": {"border": 0.25, "edge": "#000000",
                             "fill": {"checker": {"cells": 2, "a": "#FF0000", "b": "#0000FF"}}}})", 40, 20, "#0000FF"},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto t = Build(c.recipe);
        EXPECT_EQ(t->GetPixel(c.x, c.y), Hex(c.expected));
    }
}

TEST(TextureRecipe, SizeAndFilteringComeFromTheRecipe) {
    const auto plain = Build(R"({"solid": "#FFFFFF"})");
    // The pixel positions in the table above rely on this default of 64.
    EXPECT_EQ(plain->width(), 64);
    EXPECT_TRUE(plain->smooth);
    const auto small = Build(R"({"solid": "#FFFFFF", "size": 8, "smooth": false})");
    EXPECT_EQ(small->width(), 8);
    EXPECT_EQ(small->height(), 8);
    EXPECT_FALSE(small->smooth);
}

// The theme textures repeat across tiles and pillars: the noise must continue over the edge
// (the last column next to the first) as smoothly as it runs inside, and stay between its paints.
TEST(TextureRecipe, NoiseWrapsWithoutASeamAndStaysBetweenItsPaints) {
    const auto t = Build(R"({"noise": {"scale": 4, "a": "#000000", "b": "#FFFFFF", "seed": 3}})");
    // Adding 64 before the remainder keeps an index of -1 valid. Reading red alone is enough, as
    // both paints are grey.
    auto grey = [&](int x, int y) { return int(t->GetPixel((x + 64) % 64, (y + 64) % 64).r); };
    int inside = 0, across = 0, lo = 255, hi = 0;
    for (int y = 0; y < 64; ++y) {
        // The largest step between neighbours inside the texture. Swapping the arguments in the
        // second term covers the vertical pairs, and x ends at 62 so that the pair over the edge
        // is left to the lines below.
        for (int x = 0; x < 63; ++x) inside = std::max({inside, std::abs(grey(x, y) - grey(x + 1, y)), std::abs(grey(y, x) - grey(y, x + 1))});
        across = std::max(across, std::abs(grey(63, y) - grey(0, y)));
        across = std::max(across, std::abs(grey(y, 63) - grey(y, 0)));
        for (int x = 0; x < 64; ++x) {
            lo = std::min(lo, grey(x, y));
            hi = std::max(hi, grey(x, y));
        }
    }
    // The step over the edge may exceed the largest inner step by two grey levels at most.
    EXPECT_LE(across, inside + 2);
    EXPECT_LT(lo, 100);  // the pattern is not flat
    EXPECT_GT(hi, 155);
    const auto other = Build(R"({"noise": {"scale": 4, "a": "#000000", "b": "#FFFFFF", "seed": 4}})");
    // The two recipes differ only in their seed, so equal pixels would mean that the seed is
    // ignored.
    EXPECT_NE(t->pixels(), other->pixels());
}

struct ErrorCase {
    const char* recipe;
    // A fragment that has to occur somewhere in the error text, so the wording around it may
    // change.
    const char* message;
};

TEST(TextureRecipe, ABadRecipeNamesThePlaceOfTheFault) {
    // Places are written as a path: nested keys are joined by dots and list entries carry an
    // index, as in bordered.fill.stripes.b and gradient.stops[1]. The order of the checks matters
    // too: a recipe with both solid and an empty checker must complain about two patterns, not
    // about the keys the checker lacks.
    const ErrorCase cases[] = {
        {R"("#FFFFFF")", "must be an object"},
        {R"({})", "names no pattern"},
        {R"({"plaid": {}})", "unknown key \"plaid\""},
        {R"({"solid": "#FFF", "checker": {}})", "names two patterns"},
        {R"({"solid": "#GGGGGG"})", "solid: \"#GGGGGG\" is not a colour"},
        {R"({"checker": {"cells": 0, "a": "#FFFFFF", "b": "#000000"}})", "checker.cells: must be a whole number from 1"},
        {R"({"checker": {"cells": 2, "a": "#FFFFFF"}})", "checker: missing \"b\""},
        {R"({"checker": {"cells": 2, "a": "#FFFFFF", "b": "#000000", "c": 1}})", "checker: unknown key \"c\""},
        {R"({"bordered": {"border": 0.7, "fill": "#FFFFFF", "edge": "#000000"}})", "bordered.border: must be a number from 0 to 0.5"},
        {R"({"bordered": {"border": 0.1, "edge": "#000000", "fill": {"stripes": {"count": 2, "a": "#FFFFFF", "b": 3}}}})",
         "bordered.fill.stripes.b: is neither a colour nor a pattern"},
        {R"({"bordered": {"border": 0.1, "edge": "#000000", "fill": {"solid": "#FFFFFF", "size": 8}}})",
         "bordered.fill: \"size\" belongs to the whole texture"},
        {R"({"gradient": {"stops": ["#000000"]}})", "gradient.stops: must list at least two colours"},
        {R"({"gradient": {"stops": ["#000000", "red"]}})", "gradient.stops[1]: is not a colour"},
        {R"({"stripes": {"count": 2, "a": "#FFFFFF", "b": "#000000", "direction": "up"}})",
         "stripes.direction: must be one of \"horizontal\", \"vertical\", \"diagonal\""},
        {R"({"noise": {"scale": 0.5, "a": "#FFFFFF", "b": "#000000"}})", "noise.scale: must be a number from 1 to 64"},
        {R"({"solid": "#FFFFFF", "size": 0})", "size: must be a whole number from 1 to 1024"},
        {R"({"solid": "#FFFFFF", "smooth": 1})", "smooth: must be true or false"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.recipe);
        try {
            BuildTexture(json::parse(c.recipe));
            // Reached only if no exception was thrown. The failure is not fatal, so the remaining
            // recipes are still tried; an exception of another type is not caught here and fails
            // the test.
            ADD_FAILURE() << "accepted";
        } catch (const TextureRecipeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace velvane
