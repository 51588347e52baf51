// Style-aware pieces: which variant shows for each level style (the general pieces' special
// cases for 0 and negative styles), the subscription that lives exactly as long as the piece
// (copies subscribe themselves), and the reset to default by a theme change without designs.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/MainValues.h"
#include "look/EnemyDesign.h"
#include "look/ThemeManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace velvane {
namespace {

using GlobalValues::MainValues;
using Styles = std::array<std::int16_t, 4>;

/// The children of a test piece: "default" and one object per variant.
constexpr const char* kParts[] = {"default", "s0", "s1", "s2a", "s2b", "sNeg"};

class EnemyDesignTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The level style is global to the process, so it is reset before each test as well as
        // after: a style left behind would decide what a new piece shows.
        GlobalValues::Reset();
        errors = Log::MessageReceived().Subscribe([this](const std::string& m, const std::string&, LogType type) {
            if (type == LogType::Error) loggedErrors.push_back(m);
        });
    }
    void TearDown() override { GlobalValues::Reset(); }

    /// A piece (inactive until `Wake`) with variants for styles 0, 1, 2 (two settings), -1 and a default.
    SceneObject& Piece(bool geralType, std::int16_t type, bool asTemplate = false) {
        SceneObject& root = asTemplate ? engine.CreateTemplate("piece") : engine.CreateObject("piece");
        // Switched off before the component is added, so the design goes live only when a test
        // activates the root, by which time its type and styles are filled in.
        root.SetActive(false);
        std::map<std::string, SceneObject*> part;
        for (const char* name : kParts) part[name] = asTemplate ? &engine.CreateTemplate(name, &root) : &engine.CreateObject(name, &root);
        auto& design = root.AddComponent<EnemyDesign>();
        design.geralType = geralType;
        design.type = type;
        design.defaultStyle = {part["default"]};
        // Style 2 has two separate settings, to show that the search doesn't stop at the first
        // match.
        design.styles = {{0, {part["s0"]}}, {1, {part["s1"]}}, {2, {part["s2a"]}}, {2, {part["s2b"]}}, {-1, {part["sNeg"]}}};
        return root;
    }

    /// The names of the piece's children that are active.
    static std::vector<std::string> Shown(const SceneObject& piece) {
        // Reads each child's own flag, so the answer holds even while the root is inactive. Names
        // come in the order of the children, which is why the expectations list s2a before s2b.
        std::vector<std::string> out;
        for (const SceneObject* child : piece.children())
            if (child->activeSelf()) out.push_back(child->name);
        return out;
    }

    static void ShowOnly(SceneObject& piece, const std::string& name) {
        for (SceneObject* child : piece.children()) child->SetActive(child->name == name);
    }

    // Members are destroyed in reverse order, so `errors` goes before the vector its callback
    // writes to, and the engine goes last.
    Engine engine;
    std::vector<std::string> loggedErrors;
    Subscription errors;
};

// A general piece reads entry 0 of the level style whatever its type; a typed one reads the entry
// its type names. With type 3, {1, 0, 0, 0} gives s1 to a general piece, and {0, 0, 0, 1} gives s1
// to a typed one.
struct ChangeCase {
    const char* what;
    bool geralType;
    std::int16_t type;
    Styles levelStyle;
    std::vector<std::string> shown;
};

TEST_F(EnemyDesignTest, ShowsTheVariantOfTheCurrentStyle) {
    const ChangeCase cases[] = {
        {"general, style 0: default, even with a style-0 variant", true, 3, {0, 1, 1, 1}, {"default"}},
        {"general, style 1", true, 3, {1, 0, 0, 0}, {"s1"}},
        {"general, two settings for style 2 both show", true, 0, {2, 0, 0, 0}, {"s2a", "s2b"}},
        {"general, a style without variant: default", true, 0, {7, 0, 0, 0}, {"default"}},
        {"typed, style 0 is an ordinary style", false, 2, {1, 1, 0, 1}, {"s0"}},
        {"typed, a negative style is an ordinary style", false, 1, {0, -1, 0, 0}, {"sNeg"}},
        {"typed, follows its own entry", false, 3, {0, 0, 0, 1}, {"s1"}},
        {"typed, no variant: default", false, 1, {0, 5, 0, 0}, {"default"}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& piece = Piece(c.geralType, c.type);
        ShowOnly(piece, "sNeg");  // whatever it showed before must not matter
        MainValues::levelStyle = c.levelStyle;
        // Called directly because the piece is never activated here, and an inactive piece isn't
        // subscribed to the event.
        piece.GetComponent<EnemyDesign>()->OnChange();
        EXPECT_EQ(Shown(piece), c.shown);
    }
}

TEST_F(EnemyDesignTest, AGeneralPieceKeepsItsLookUnderANegativeStyle) {
    SceneObject& piece = Piece(true, 0);
    piece.SetActive(true);
    // Must follow the activation, which applies the current style and would overwrite s1. The
    // piece does have a variant for -1, so s1 staying on shows that negative styles are ignored,
    // not merely unmatched.
    ShowOnly(piece, "s1");
    MainValues::levelStyle = {-1, 2, 2, 2};
    EnemyDesign::events.Invoke();
    EXPECT_EQ(Shown(piece), (std::vector<std::string>{"s1"}));
}

TEST_F(EnemyDesignTest, ShowsTheRightVariantAsSoonAsItIsCreated) {
    MainValues::levelStyle = {1, 0, 0, 0};
    // The event is shared by all pieces, so the tests compare its count with an earlier one, not
    // with a fixed number.
    const size_t before = EnemyDesign::events.Count();
    SceneObject& piece = Piece(true, 0);
    EXPECT_EQ(EnemyDesign::events.Count(), before);  // not live yet
    // Activation alone must both subscribe the piece and apply the style; the event isn't raised
    // until later.
    piece.SetActive(true);
    EXPECT_EQ(EnemyDesign::events.Count(), before + 1);
    EXPECT_EQ(Shown(piece), (std::vector<std::string>{"s1"}));

    MainValues::levelStyle = {2, 0, 0, 0};
    EnemyDesign::events.Invoke();
    EXPECT_EQ(Shown(piece), (std::vector<std::string>{"s2a", "s2b"}));
}

TEST_F(EnemyDesignTest, ADestroyedPieceNoLongerListens) {
    SceneObject& piece = Piece(true, 0);
    piece.SetActive(true);
    const size_t withPiece = EnemyDesign::events.Count();
    engine.Destroy(&piece);
    // The count is read after a frame, by which time the destruction must have taken effect.
    engine.Frame();
    EXPECT_EQ(EnemyDesign::events.Count(), withPiece - 1);
    MainValues::levelStyle = {1, 0, 0, 0};
    EnemyDesign::events.Invoke();  // must not reach the destroyed piece
}

TEST_F(EnemyDesignTest, CopiesSubscribeThemselvesAndSwitchTheirOwnParts) {
    SceneObject& original = Piece(true, 0, /*asTemplate=*/true);
    original.SetActive(true);
    // Taken after the template is activated, so the two extra listeners can only be the copies.
    const size_t before = EnemyDesign::events.Count();
    SceneObject& a = engine.Instantiate(original);
    SceneObject& b = engine.Instantiate(original);
    EXPECT_EQ(EnemyDesign::events.Count(), before + 2);
    EXPECT_EQ(Shown(a), (std::vector<std::string>{"default"}));

    MainValues::levelStyle = {1, 0, 0, 0};
    EnemyDesign::events.Invoke();
    EXPECT_EQ(Shown(a), (std::vector<std::string>{"s1"}));
    EXPECT_EQ(Shown(b), (std::vector<std::string>{"s1"}));
    // All six parts are still on. A copy that kept pointing at the template's parts would have
    // switched them here.
    EXPECT_EQ(Shown(original).size(), std::size(kParts));  // the template's parts are untouched
}

TEST_F(EnemyDesignTest, AThemeChangeWithoutDesignsResetsGeneralPiecesToDefault) {
    ThemeManager& themes = engine.CreateObject("themes").AddComponent<ThemeManager>();
    themes.ThemesSettings.resize(1);
    for (auto* slot : {&themes.Ball, &themes.General, &themes.FragileA, &themes.FragileB, &themes.MoverA, &themes.MoverB,
                       &themes.Pickup, &themes.EnemyA, &themes.EnemyB, &themes.MidGround, &themes.BackGround})
        slot->Add(std::make_shared<Material>());
    // The typed piece reads entry 1, so it starts on style 1 and the general one on style 2. Both
    // therefore have to change when the styles go back to 0.
    MainValues::levelStyle = {2, 1, 1, 1};
    SceneObject& general = Piece(true, 0);
    SceneObject& typed = Piece(false, 1);
    general.SetActive(true);
    typed.SetActive(true);
    ASSERT_EQ(Shown(general), (std::vector<std::string>{"s2a", "s2b"}));

    ThemeCapsule record;
    record.levelDesign.clear();
    // The test doesn't raise the event itself: the theme change has to reach both pieces. Style 0
    // then means the default for the general piece, but the s0 variant for the typed one.
    themes.CompleteChange(record);
    EXPECT_EQ(MainValues::levelStyle, (Styles{0, 0, 0, 0}));
    EXPECT_EQ(Shown(general), (std::vector<std::string>{"default"}));
    EXPECT_EQ(Shown(typed), (std::vector<std::string>{"s0"}));
}

TEST_F(EnemyDesignTest, ATypeOutsideTheLevelStyleChangesNothingAndSaysSo) {
    // The level style has entries 0 to 3, so type 4 is the first one past the end.
    SceneObject& piece = Piece(false, 4);
    ShowOnly(piece, "s2a");
    piece.SetActive(true);
    EXPECT_EQ(Shown(piece), (std::vector<std::string>{"s2a"}));
    ASSERT_EQ(loggedErrors.size(), 1u);
    EXPECT_NE(loggedErrors[0].find("level style 4"), std::string::npos) << loggedErrors[0];
}

TEST_F(EnemyDesignTest, MissingPartsAreSkipped) {
    SceneObject& piece = Piece(true, 0);
    piece.SetActive(true);
    // Only the object goes; the setting for style 1 stays in the list and still counts as a match.
    // A style with no setting at all, such as 7, would bring up the default instead.
    engine.Destroy(piece.Find("s1"));
    engine.Frame();
    MainValues::levelStyle = {1, 0, 0, 0};
    EnemyDesign::events.Invoke();
    EXPECT_TRUE(Shown(piece).empty());  // the default went off for the matching, vanished variant
}

}  // namespace
}  // namespace velvane
