// The theme table: the game's own table loads whole and its themes look different from each
// other; a bad entry is refused with the theme and the field at fault.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "look/ThemeTable.h"

namespace velvane {
namespace {

using nlohmann::json;

json GameTable() {
    // The assets folder sits beside the tests folder in the source tree.
    std::ifstream in(std::string(VELVANE_FIXTURES) + "/../../assets/themes.json");
    // ASSERT cannot be used in a function that returns a value, so this check only records the
    // reason. With no file open, the parse below then throws and ends the test.
    EXPECT_TRUE(in) << "assets/themes.json not found";
    return json::parse(in);
}

/// A complete record; tests take fields away or spoil them.
json Record(const std::string& name) {
    // FogStart, FogEnd, Specular, Gloss and PickUpReflectionColor are left out on purpose: the
    // reader accepts a record without them.
    json r = {{"name", name}};
    for (const char* c : {"FogColor", "BallColorD", "BallColorDA", "BallColorS", "BallColorSA", "PickUpColor",
                          "EnemyReflectionColor"})
        r[c] = "#336699";
    for (const char* t : {"General", "Fragile", "FragileActive", "Mover", "MoverAuto", "Enemy", "Background"})
        r[t] = {{"solid", "#FFFFFF"}, {"size", 2}};
    return r;
}

TEST(ThemeTable, TheGameTableLoadsWithEightOrMoreDistinctThemes) {
    const auto themes = ReadThemeTable(GameTable());
    // Stops the test here if the table is short; with no themes at all, the loops below would pass
    // without checking anything.
    ASSERT_GE(themes.size(), 8u);
    std::set<std::string> names;
    for (const ThemeSettings& t : themes) {
        SCOPED_TRACE(t.name);
        EXPECT_TRUE(names.insert(t.name).second) << "two themes share a name";
        // Fatal on a null texture, because the pair comparison further down dereferences General,
        // Enemy and Background.
        for (const auto* tex : {&t.General, &t.Fragile, &t.FragileActive, &t.Mover, &t.MoverAuto, &t.Enemy, &t.Background})
            ASSERT_TRUE(*tex);
        EXPECT_LT(t.FogStart, t.FogEnd);
    }
    // Clearly different: every pair differs in fog, ball, pickup and in its tile, enemy and backdrop pictures.
    for (size_t i = 0; i < themes.size(); ++i)
        for (size_t j = i + 1; j < themes.size(); ++j) {
            // j starts after i, so each pair is compared once and no theme meets itself: eight
            // themes make 28 pairs.
            const ThemeSettings &a = themes[i], &b = themes[j];
            SCOPED_TRACE(a.name + " / " + b.name);
            EXPECT_NE(a.FogColor, b.FogColor);
            EXPECT_NE(a.BallColorD, b.BallColorD);
            EXPECT_NE(a.PickUpColor, b.PickUpColor);
            // Compares the pixels rather than the pointers, so two separately built but identical
            // pictures count as the same.
            EXPECT_NE(a.General->pixels(), b.General->pixels());
            EXPECT_NE(a.Enemy->pixels(), b.Enemy->pixels());
            EXPECT_NE(a.Background->pixels(), b.Background->pixels());
        }
}

TEST(ThemeTable, ReadsEveryFieldAndLeavesOutNumbersAtTheirNewRecordValues) {
    json r = Record("Plain");
    // One colour has eight digits and the other six, so both the form with alpha and the one
    // without are read.
    r["FogColor"] = "#FF000080";
    r["BallColorSA"] = "#00FF00";
    r["FogEnd"] = 40;
    r["Gloss"] = 0.75;
    r["General"] = {{"solid", "#123456"}, {"size", 4}};
    const auto themes = ReadThemeTable({{"themes", {r}}});
    ASSERT_EQ(themes.size(), 1u);
    const ThemeSettings& t = themes[0];
    EXPECT_EQ(t.name, "Plain");
    // The expected value goes through ParseHex too, so this line checks that the field is carried
    // over, not how the digits are decoded. The comparison with Color::green below does not depend
    // on ParseHex.
    EXPECT_EQ(t.FogColor, *ParseHex("#FF000080"));
    EXPECT_EQ(t.BallColorSA, Color::green);
    EXPECT_EQ(t.FogEnd, 40.0f);
    EXPECT_EQ(t.Gloss, 0.75f);
    // FogStart, Specular and PickUpReflectionColor are absent from the record, so these are the
    // values a new ThemeSettings starts with. Changing those defaults means changing them here.
    EXPECT_EQ(t.FogStart, 12.5f);
    EXPECT_EQ(t.Specular, 0.1f);
    EXPECT_EQ(t.PickUpReflectionColor, Color::clear);
    EXPECT_EQ(t.General->width(), 4);
    EXPECT_EQ(t.General->GetPixel(1, 1), Color32::FromColor(*ParseHex("#123456")));
    EXPECT_EQ(t.General->name, "Plain/General");
}

// The message is only a part that must occur in the error text, so a row can pin down the theme,
// the field or the reason without repeating the whole sentence.
struct BadCase {
    const char* what;
    json table;
    const char* message;
};

// The spoiled record follows a good one, so the error must give index 1, which a reader that
// always reported the first theme would get wrong.
json With(const char* field, json value) {
    json r = Record("Broken");
    // A null value means that the field is taken away, so this helper cannot build a record that
    // holds an explicit null.
    if (value.is_null()) r.erase(field);
    else r[field] = std::move(value);
    return {{"themes", {Record("Fine"), r}}};
}

TEST(ThemeTable, ABadEntryNamesTheThemeAndTheField) {
    // "Fogcolor" differs from the real field only in case, and the correct FogColor is still
    // present, so the stray name is the record's only fault. The bad recipe expects the path
    // inside it, bordered.fill, after the field name.
    const BadCase cases[] = {
        {"no list", json::object(), "no \"themes\" list"},
        {"empty list", {{"themes", json::array()}}, "at least one theme"},
        {"not an object", {{"themes", {Record("Fine"), 3}}}, "theme 1 is not an object"},
        {"unknown field", With("Fogcolor", "#FFFFFF"), "theme 1 (\"Broken\") has an unknown field \"Fogcolor\""},
        {"missing colour", With("BallColorD", nullptr), "theme 1 (\"Broken\"), field \"BallColorD\": is missing"},
        {"bad colour", With("PickUpColor", "blue"), "field \"PickUpColor\": \"blue\" is not a colour"},
        {"number as text", With("FogStart", "12"), "field \"FogStart\": \"12\" is not a number"},
        {"missing texture", With("Background", nullptr), "field \"Background\": is missing"},
        {"bad recipe", With("Mover", {{"bordered", {{"border", 0.1}, {"fill", "#FFF"}, {"edge", "#000000"}}}}),
         "theme 1 (\"Broken\"), field \"Mover\": bordered.fill: \"#FFF\" is not a colour"},
        {"name not text", With("name", 7), "field \"name\": must be a text"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ReadThemeTable(c.table);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // rows still run; an exception of another type is not caught here and ends the test.
            ADD_FAILURE() << "accepted";
        } catch (const ThemeTableError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace velvane
