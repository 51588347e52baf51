// Theme changes: every field of a record lands in its material property, the fog and the shader
// globals; a later theme overwrites everything an earlier one wrote; the mover mode picks the
// mover textures; faults (a number outside the table, a required role without material) change
// nothing and say why.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/MainValues.h"
#include "look/EnemyDesign.h"
#include "look/ThemeManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/RenderSettings.h"

namespace velvane {
namespace {

using GlobalValues::MainValues;

/// A record whose every value tells which theme it came from.
ThemeSettings MakeTheme(int k) {
    // The tag is 0.1 for theme 0, 0.2 for theme 1 and 0.3 for theme 2. Adding 1 keeps theme 0 from
    // carrying a plain zero.
    const float f = float(k + 1) / 10.0f;
    ThemeSettings t;
    t.name = "theme" + std::to_string(k);
    // The first channel names the theme and the second names the field, so both a value left from
    // another theme and two swapped colours fail the comparison.
    t.FogColor = {f, 0.11f, 0.12f, 1};
    t.BallColorD = {f, 0.21f, 0, 1};
    t.BallColorDA = {f, 0.22f, 0, 1};
    // The two S colours and the pickup colour carry an alpha below 1, so a write that dropped or
    // forced alpha would show.
    t.BallColorS = {f, 0.23f, 0, 0.5f};
    t.BallColorSA = {f, 0.24f, 0, 0.25f};
    t.PickUpColor = {f, 0.31f, 0, 0.9f};
    t.PickUpReflectionColor = {f, 0.32f, 0, 1};
    t.EnemyReflectionColor = {f, 0.41f, 0, 1};
    // The offsets keep the four numbers apart: theme 1 gets 1.2, 2.2, 10.2 and 20.2, so none can
    // stand in for another.
    t.Specular = f + 1;
    t.Gloss = f + 2;
    t.FogStart = f + 10;
    t.FogEnd = f + 20;
    // It captures t by reference and reads t.name, so the name must be set before the first call.
    // Each call makes a new Texture, and since the checks compare shared pointers, it is the
    // object's identity that counts, not its pixels.
    auto texture = [&](const char* field) {
        auto tex = std::make_shared<Texture>(2, 2);
        tex->name = t.name + "/" + field;
        return tex;
    };
    t.General = texture("General");
    t.Fragile = texture("Fragile");
    t.FragileActive = texture("FragileActive");
    t.Mover = texture("Mover");
    t.MoverAuto = texture("MoverAuto");
    t.Enemy = texture("Enemy");
    t.Background = texture("Background");
    return t;
}

std::shared_ptr<Material> NewMaterial(const std::string& name) { return std::make_shared<Material>("Standard", name); }

class ThemeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests here write MainValues::levelStyle, which is static and outlives the fixture, so
        // the globals are reset before the manager is built.
        GlobalValues::Reset();
        manager = &engine.CreateObject("themes").AddComponent<ThemeManager>();
        Fill(*manager, "");
        // Only messages of type Error are kept, so the counts the tests assert on ignore other log
        // types. The subscription comes after Fill, so nothing logged during the filling is
        // counted.
        errors = Log::MessageReceived().Subscribe([this](const std::string& m, const std::string&, LogType type) {
            if (type == LogType::Error) loggedErrors.push_back(m);
        });
    }

    /// One material per role, two for General (a role may hold a family).
    static void Fill(ThemeManager& m, const std::string& prefix) {
        // Three records make 0 to 2 the valid numbers and 3 the first one outside. Fill appends,
        // so calling it twice on one manager would double the table.
        for (int k = 0; k < 3; ++k) m.ThemesSettings.push_back(MakeTheme(k));
        for (auto* slot : {&m.Ball, &m.FragileA, &m.FragileB, &m.MoverA, &m.MoverB, &m.Pickup, &m.EnemyA, &m.EnemyB,
                           &m.EnemyT, &m.MidGround, &m.BackGround})
            slot->Add(NewMaterial(prefix + "member"));
        m.General.Add(NewMaterial(prefix + "ground"));
        m.General.Add(NewMaterial(prefix + "groundAlt"));
    }

    // The slot must hold at least one material, because front() on an empty vector is undefined.
    // For General it would look at the first of two only, which is why the texture checks loop
    // over materials() instead.
    static const Material& Only(const MaterialSlot& slot) { return *slot.materials().front(); }

    /// Every value theme k writes, checked where it should be.
    void ExpectTheme(int k, bool borderless) {
        // The index is not checked here, so k must lie within the table. Tests call this only
        // after a change that is expected to succeed.
        const ThemeSettings& t = manager->ThemesSettings[size_t(k)];
        const RenderSettings& fog = RenderSettings::Current();
        EXPECT_TRUE(fog.fog);
        EXPECT_EQ(fog.fogColor, t.FogColor);
        EXPECT_EQ(fog.fogStartDistance, t.FogStart);
        EXPECT_EQ(fog.fogEndDistance, t.FogEnd);

        struct ColorCase {
            const MaterialSlot* slot;
            const char* property;
            Color expected;
        };
        // The property name is kept beside the slot because Ball appears four times and Pickup
        // twice; it is printed on failure to tell the rows apart.
        const ColorCase colors[] = {
            {&manager->Ball, "_ColorD", t.BallColorD},       {&manager->Ball, "_ColorDa", t.BallColorDA},
            {&manager->Ball, "_ColorS", t.BallColorS},       {&manager->Ball, "_ColorSa", t.BallColorSA},
            {&manager->Pickup, "_Color", t.PickUpColor},     {&manager->Pickup, "_RefColor", t.PickUpColor},
            {&manager->EnemyA, "_Color", t.EnemyReflectionColor},
        };
        for (const ColorCase& c : colors) EXPECT_EQ(Only(*c.slot).GetColor(c.property), c.expected) << c.property;
        EXPECT_EQ(Only(manager->EnemyA).GetFloat("_Gloss"), t.Gloss);
        EXPECT_EQ(Only(manager->EnemyA).GetFloat("_Specular"), t.Specular);

        struct TextureCase {
            const MaterialSlot* slot;
            std::shared_ptr<Texture> expected;
        };
        // Several roles share one picture: Pickup and MidGround show Fragile, and the three enemy
        // roles show Enemy. With borderless set, both mover roles expect General in place of Mover
        // and MoverAuto.
        const TextureCase textures[] = {
            {&manager->General, t.General},
            {&manager->FragileA, t.Fragile},
            {&manager->FragileB, t.FragileActive},
            {&manager->MoverA, borderless ? t.General : t.Mover},
            {&manager->MoverB, borderless ? t.General : t.MoverAuto},
            {&manager->Pickup, t.Fragile},
            {&manager->EnemyA, t.Enemy},
            {&manager->EnemyB, t.Enemy},
            {&manager->EnemyT, t.Enemy},
            {&manager->MidGround, t.Fragile},
            {&manager->BackGround, t.Background},
        };
        // The inner loop visits each material of the slot, so the second General material is
        // checked as well as the first.
        for (const TextureCase& c : textures)
            for (const auto& m : c.slot->materials())
                EXPECT_EQ(m->GetTexture("_MainTex"), c.expected) << m->name << " should show " << c.expected->name;

        // The background is expected twice, in the BackGround material and as a shader global, so
        // a change that wrote only one of them fails.
        EXPECT_EQ(Shader::GetGlobalTexture("_Background"), t.Background);
        EXPECT_EQ(Shader::GetGlobalFloat("_FogStart"), t.FogStart);
        EXPECT_EQ(Shader::GetGlobalFloat("_FogEnd"), t.FogEnd);
    }

    /// Every material's change counter, to prove that nothing was written.
    std::vector<uint64_t> Versions() const {
        // Two results compare entry by entry, so a test must not add or empty slots between the
        // two calls. The fog settings are not counted here; tests check those separately.
        std::vector<uint64_t> v;
        for (const auto* slot : {&manager->Ball, &manager->General, &manager->FragileA, &manager->FragileB, &manager->MoverA,
                                 &manager->MoverB, &manager->Pickup, &manager->EnemyA, &manager->EnemyB, &manager->EnemyT,
                                 &manager->MidGround, &manager->BackGround})
            for (const auto& m : slot->materials()) v.push_back(m->version());
        v.push_back(Shader::Globals().version());
        return v;
    }

    Engine engine;
    ThemeManager* manager = nullptr;
    std::vector<std::string> loggedErrors;
    // Declared last, so it is destroyed before loggedErrors, the vector its listener writes to.
    Subscription errors;
};

TEST_F(ThemeManagerTest, WritesEveryFieldOfTheRecordWhereItBelongs) {
    ASSERT_TRUE(manager->ChangeTheme(1, false));
    ExpectTheme(1, false);
    EXPECT_TRUE(loggedErrors.empty());
}

TEST_F(ThemeManagerTest, BorderlessMoversTakeThePlainTileTexture) {
    // Going borderless, bordered and borderless again on the same theme shows that each mode
    // replaces the textures the other one set.
    for (bool borderless : {true, false, true}) {
        SCOPED_TRACE(borderless);
        ASSERT_TRUE(manager->ChangeTheme(2, borderless));
        ExpectTheme(2, borderless);
    }
}

// A second manager that only ever saw theme 0 is the reference: after 2 then 0 every material
// must hold exactly what it holds, property by property, with nothing left over from theme 2.
TEST_F(ThemeManagerTest, ThemeTwoThenZeroLeavesExactlyThemeZero) {
    // The first theme is borderless and the second is not, so the mover textures must also come
    // back from General to their own.
    ASSERT_TRUE(manager->ChangeTheme(2, true));
    ASSERT_TRUE(manager->ChangeTheme(0, false));
    ExpectTheme(0, false);

    ThemeManager& reference = engine.CreateObject("reference").AddComponent<ThemeManager>();
    Fill(reference, "");
    // Fill gave the reference its own Texture objects. Copying the records makes both managers
    // point at the same textures, so the properties can be compared directly.
    reference.ThemesSettings = manager->ThemesSettings;
    ASSERT_TRUE(reference.ChangeTheme(0, false));
    auto slots = [](ThemeManager& m) {
        return std::vector<MaterialSlot*>{&m.Ball,   &m.General, &m.FragileA, &m.FragileB, &m.MoverA,    &m.MoverB,
                                          &m.Pickup, &m.EnemyA,  &m.EnemyB,   &m.EnemyT,   &m.MidGround, &m.BackGround};
    };
    // Both lists come from the same lambda, so index s means the same role in each. The inner loop
    // also relies on Fill having put equally many materials in both managers.
    const auto mine = slots(*manager), theirs = slots(reference);
    for (size_t s = 0; s < mine.size(); ++s)
        for (size_t i = 0; i < mine[s]->materials().size(); ++i)
            EXPECT_EQ(mine[s]->materials()[i]->All(), theirs[s]->materials()[i]->All()) << "slot " << s;
}

TEST_F(ThemeManagerTest, AnEmptyEnemyTIsSkipped) {
    // Unlike General or Pickup, an empty EnemyT is not reported by MissingSlots, and the other
    // enemy roles must still get their texture.
    manager->EnemyT = MaterialSlot();
    EXPECT_TRUE(manager->MissingSlots().empty());
    ASSERT_TRUE(manager->ChangeTheme(1, false));
    EXPECT_EQ(Only(manager->EnemyB).GetTexture("_MainTex"), manager->ThemesSettings[1].Enemy);
    EXPECT_TRUE(loggedErrors.empty());
}

TEST_F(ThemeManagerTest, ANumberOutsideTheTableChangesNothingAndSaysSo) {
    // A successful change first gives the materials, globals and fog known values that a refused
    // change could disturb.
    ASSERT_TRUE(manager->ChangeTheme(1, false));
    MainValues::levelStyle = {3, 2, 1, 0};
    const auto before = Versions();
    const Color fogBefore = RenderSettings::Current().fogColor;
    int raised = 0;
    Subscription listener = EnemyDesign::events.Subscribe([&] { ++raised; });

    // 3 is one past the last theme, 255 is the largest value the record's 8-bit number can carry,
    // and -1 checks the lower bound.
    for (int number : {3, 255, -1}) {
        SCOPED_TRACE(number);
        loggedErrors.clear();
        EXPECT_FALSE(manager->ChangeTheme(number, false));
        ThemeCapsule record;
        // The cast turns -1 into 255, so the record's error may name another number than the loop
        // does. That is why only the first message, from ChangeTheme, is searched for the number.
        record.ThemeID = std::uint8_t(number);
        manager->CompleteChange(record);
        ASSERT_EQ(loggedErrors.size(), 2u);
        EXPECT_NE(loggedErrors[0].find("theme " + std::to_string(number)), std::string::npos) << loggedErrors[0];
        EXPECT_NE(loggedErrors[0].find("3 themes (0 to 2)"), std::string::npos) << loggedErrors[0];
    }
    EXPECT_EQ(Versions(), before);
    EXPECT_EQ(RenderSettings::Current().fogColor, fogBefore);
    EXPECT_EQ(MainValues::levelStyle, (std::array<std::int16_t, 4>{3, 2, 1, 0}));
    EXPECT_EQ(raised, 0);
}

TEST_F(ThemeManagerTest, AnEmptyTableNamesItsSize) {
    manager->ThemesSettings.clear();
    EXPECT_FALSE(manager->ChangeTheme(0, false));
    ASSERT_EQ(loggedErrors.size(), 1u);
    EXPECT_NE(loggedErrors[0].find("holds 0 themes"), std::string::npos) << loggedErrors[0];
    // A successful change turns the fog on, so finding it off shows that the refusal came before
    // the fog was written.
    EXPECT_FALSE(RenderSettings::Current().fog);
}

TEST_F(ThemeManagerTest, ARequiredRoleWithoutMaterialChangesNothing) {
    manager->General = MaterialSlot();
    manager->Pickup = MaterialSlot();
    EXPECT_EQ(manager->MissingSlots(), (std::vector<std::string>{"General", "Pickup"}));
    // Taken after the two slots were emptied; counters read earlier would include their materials
    // and give a longer list.
    const auto before = Versions();
    EXPECT_FALSE(manager->ChangeTheme(0, false));
    EXPECT_EQ(Versions(), before);
    EXPECT_FALSE(RenderSettings::Current().fog);
    // Both missing roles must be gathered into one message rather than logged one by one.
    ASSERT_EQ(loggedErrors.size(), 1u);
    EXPECT_NE(loggedErrors[0].find("General, Pickup"), std::string::npos) << loggedErrors[0];
}

TEST_F(ThemeManagerTest, ARecordAppliesItsThemeThenItsStylesThenTellsThePieces) {
    // No entry of the expected result is 9, so any 9 left over would reveal an entry the record
    // failed to reset.
    MainValues::levelStyle = {9, 9, 9, 9};
    std::vector<std::array<std::int16_t, 4>> seen;  // the level style each listener call saw
    Subscription listener = EnemyDesign::events.Subscribe([&] { seen.push_back(MainValues::levelStyle); });

    ThemeCapsule record;
    record.ThemeID = 2;
    record.borderlessMovers = true;
    // The first number picks the entry and the second is its style. Entry 1 gets 4 and then 5, so
    // the later one wins; entry 3 gets 2; entries 0 and 2 are not named and end at 0, giving {0,
    // 5, 0, 2}.
    record.levelDesign = {LevelDesign::New(1, 4), LevelDesign::New(3, 2), LevelDesign::New(1, 5)};
    manager->CompleteChange(record);

    ExpectTheme(2, true);
    EXPECT_EQ(MainValues::levelStyle, (std::array<std::int16_t, 4>{0, 5, 0, 2}));
    // One call that already saw the final styles proves the event is raised once, after the styles
    // are written.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], MainValues::levelStyle);
}

TEST(MaterialSlot, HoldsEachMaterialOnceAndIgnoresNull) {
    auto a = NewMaterial("a"), b = NewMaterial("b");
    // The null is dropped and the second a is not added again, so the slot keeps a and b in order
    // of first appearance.
    MaterialSlot slot{a, nullptr, b, a};
    EXPECT_EQ(slot.materials(), (std::vector<std::shared_ptr<Material>>{a, b}));
    slot.SetFloat("_Gloss", 0.5f);
    EXPECT_EQ(a->GetFloat("_Gloss"), 0.5f);
    EXPECT_EQ(b->GetFloat("_Gloss"), 0.5f);
}

}  // namespace
}  // namespace velvane
