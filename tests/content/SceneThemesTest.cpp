// The scene's themes: the theme manager gets the game's table and every role filled with the
// scene's own shared materials, so one theme change re-skins every catalogue piece drawn with
// them; the backdrop draws with the themed backdrop materials and keeps pace with the camera.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/Backdrop.h"
#include "content/Prefabs.h"
#include "content/SceneMaterials.h"
#include "content/SceneThemes.h"
#include "content/WorldCatalogue.h"
#include "core/MainValues.h"
#include "objects/FragileTile.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"
#include "platform/RenderSettings.h"

namespace velvane {
namespace {

class SceneThemesTest : public ::testing::Test {
protected:
    SceneThemesTest()
        : prefabs(engine, materials),
          catalogue(LoadCatalogue(prefabs)),
          themes(&AddThemeManager(engine.CreateObject("themes"), materials)) {}

    static std::shared_ptr<Texture> TextureOf(const Ref<SceneObject>& piece) {
        const auto* r = piece->GetComponent<MeshRenderer>();
        return r && r->sharedMaterial ? r->sharedMaterial->GetTexture("_MainTex") : nullptr;
    }
    const ThemeSettings& Theme(int k) const { return themes->ThemesSettings[size_t(k)]; }

    Engine engine;
    SceneMaterials materials;
    PrefabLibrary prefabs;
    WorldCatalogue catalogue;
    ThemeManager* themes;
};

TEST_F(SceneThemesTest, FillsEveryRoleWithTheScenesOwnMaterials) {
    EXPECT_TRUE(themes->MissingSlots().empty());
    EXPECT_FALSE(themes->EnemyT.empty());
    EXPECT_GE(themes->ThemesSettings.size(), 8u);
    ASSERT_EQ(ThemeRoles().size(), 12u);
    for (const ThemeRole& role : ThemeRoles()) {
        SCOPED_TRACE(role.slot);
        std::vector<std::shared_ptr<Material>> expected;
        for (const char* name : role.materials) expected.push_back(materials.Get(name));
        EXPECT_EQ((themes->*role.member).materials(), expected);
    }
}

TEST_F(SceneThemesTest, TheSceneStartsInThemeZero) {
    const RenderSettings& fog = RenderSettings::Current();
    EXPECT_TRUE(fog.fog);
    EXPECT_EQ(fog.fogColor, Theme(0).FogColor);
    EXPECT_EQ(materials.Get("ground")->GetTexture("_MainTex"), Theme(0).General);
    EXPECT_EQ(materials.Get("ball")->GetColor("_ColorD"), Theme(0).BallColorD);
}

TEST_F(SceneThemesTest, OneThemeChangeReskinsEveryCataloguePieceOfItsRoles) {
    ASSERT_TRUE(themes->ChangeTheme(3, false));
    const ThemeSettings& t = Theme(3);
    struct TileCase {
        size_t entry;
        std::shared_ptr<Texture> expected;
    };
    // Plain ground (both looks, every variant and the moving tile), fragile tiles, the floor
    // and the jump pads' base.
    for (const TileCase& c : {TileCase{0, t.General}, TileCase{1, t.General}, TileCase{2, t.Fragile},
                              TileCase{3, t.General}, TileCase{4, t.General}})
        for (const Ref<SceneObject>& tpl : catalogue.tiles[c.entry].tile) {
            SCOPED_TRACE(tpl->name + " of entry " + std::to_string(c.entry));
            EXPECT_EQ(TextureOf(tpl), c.expected);
        }
    const auto* fragile = catalogue.tiles[2].tile[0]->GetComponent<FragileTile>();
    ASSERT_TRUE(fragile);
    EXPECT_EQ(fragile->activeMaterial->GetTexture("_MainTex"), t.FragileActive);

    // Group materials: ground, falling, mover, auto-mover; the falling groups' active look.
    const std::shared_ptr<Texture> groups[] = {t.General, t.Fragile, t.Mover, t.MoverAuto};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(catalogue.materials[i]->GetTexture("_MainTex"), groups[i]) << i;
    EXPECT_EQ(catalogue.activeMaterial->GetTexture("_MainTex"), t.FragileActive);

    // Objects: the gem's body takes the pickup look, a block's body and cap the enemy texture.
    auto rendererMaterials = [](const EnemySet& set) {
        std::map<std::string, std::shared_ptr<Material>> out;
        for (MeshRenderer* r : set.instance->GetComponentsInChildren<MeshRenderer>(true)) out[r->sharedMaterial->name] = r->sharedMaterial;
        return out;
    };
    const auto gem = rendererMaterials(catalogue.objs[100 - 1]);
    ASSERT_TRUE(gem.count("gem"));
    EXPECT_EQ(gem.at("gem")->GetTexture("_MainTex"), t.Fragile);
    EXPECT_EQ(gem.at("gem")->GetColor("_Color"), t.PickUpColor);
    const auto block = rendererMaterials(catalogue.objs[1 - 1]);
    for (const char* name : {"obstacle", "obstacleTop"}) {
        ASSERT_TRUE(block.count(name)) << name;
        EXPECT_EQ(block.at(name)->GetTexture("_MainTex"), t.Enemy) << name;
    }
    EXPECT_EQ(block.at("obstacle")->GetColor("_Color"), t.EnemyReflectionColor);

    ASSERT_TRUE(themes->ChangeTheme(3, true));
    EXPECT_EQ(catalogue.materials[2]->GetTexture("_MainTex"), t.General);
    EXPECT_EQ(catalogue.materials[3]->GetTexture("_MainTex"), t.General);
}

TEST_F(SceneThemesTest, TheBackdropDrawsWithTheThemedMaterials) {
    SceneObject& camera = engine.CreateObject("camera");
    BuildBackdrop(engine, camera, materials);
    ASSERT_TRUE(themes->ChangeTheme(2, false));

    SceneObject* picture = camera.Find("backdrop");
    ASSERT_TRUE(picture);
    EXPECT_EQ(TextureOf(picture), Theme(2).Background);
    const auto strips = engine.FindObjectsOfType<MidGroundStrip>();
    ASSERT_EQ(strips.size(), 2u);
    for (const MidGroundStrip* strip : strips) {
        ASSERT_FALSE(strip->pieces.empty());
        for (const Ref<SceneObject>& piece : strip->pieces) EXPECT_EQ(TextureOf(piece), Theme(2).Fragile);
    }
}

// The blocks with style variants follow level style 0, which theme change records set.
TEST_F(SceneThemesTest, StyledBlocksShowTheLookOfTheLevelStyle) {
    GlobalValues::MainValues::levelStyle = {0, 0, 0, 0};
    std::vector<SceneObject*> blocks;
    for (int id : {1, 3, 8}) blocks.push_back(&engine.Instantiate(*catalogue.objs[size_t(id - 1)].instance));
    auto shown = [](const SceneObject& block) {
        std::vector<std::string> out;
        for (const SceneObject* child : block.children())
            if (child->activeSelf() && child->name != "base" && child->name != "rim") out.push_back(child->name);
        return out;
    };
    struct StyleCase {
        std::vector<LevelDesign> designs;
        const char* look;
    };
    for (const StyleCase& c : {StyleCase{{}, "default"}, StyleCase{{LevelDesign::New(0, 1)}, "style1"},
                               StyleCase{{LevelDesign::New(1, 2), LevelDesign::New(0, 2)}, "style2"},
                               StyleCase{{LevelDesign::New(0, 9)}, "default"}, StyleCase{{}, "default"}}) {
        ThemeCapsule record;
        record.ThemeID = 1;
        record.levelDesign = c.designs;
        themes->CompleteChange(record);
        for (const SceneObject* block : blocks) EXPECT_EQ(shown(*block), std::vector<std::string>{c.look}) << block->name;
    }
    GlobalValues::Reset();
}

/// A strip of `count` pieces following a bare camera object.
struct StripScene {
    explicit StripScene(int count)
        : camera(engine.CreateObject("camera")), strip(engine.CreateObject("strip").AddComponent<MidGroundStrip>()) {
        strip.follow = &camera;
        for (int i = 0; i < count; ++i) strip.pieces.emplace_back(&engine.CreateObject("piece", &strip.gameObject()));
    }
    Engine engine;
    SceneObject& camera;
    MidGroundStrip& strip;
};

// Pieces stay within reach of the camera wherever it goes, and a stretch of track looks the
// same each time the camera comes back to it (restarts, the editor camera moving back).
TEST(MidGroundStrip, KeepsItsPiecesAroundTheCameraAndEachStretchTheSame) {
    StripScene scene(5);
    Engine& engine = scene.engine;
    SceneObject& camera = scene.camera;
    MidGroundStrip& strip = scene.strip;

    auto placed = [&](float z) {
        camera.transform.localPosition.z = z;
        engine.Frame();
        std::map<float, glm::vec3> bySlot;
        for (const Ref<SceneObject>& p : strip.pieces) {
            const glm::vec3 at = p->transform.localPosition;
            EXPECT_GE(at.z, z - strip.behind - strip.spacing);
            EXPECT_LT(at.z, z - strip.behind + 5 * strip.spacing);
            EXPECT_GE(at.x * strip.side, strip.inner);
            EXPECT_LE(at.y + strip.pieceHeight * 0.5f, strip.highTop);
            bySlot[at.z] = at;
        }
        EXPECT_EQ(bySlot.size(), 5u);  // one piece per slot
        return bySlot;
    };
    const auto start = placed(0);
    const auto far = placed(731.5f);
    EXPECT_NE(start, far);
    EXPECT_EQ(placed(0), start);
    EXPECT_EQ(placed(-40), placed(-40));
}

// A level with an absurd speed takes the camera out to where no slot number fits an integer:
// the pieces stay where they were instead of being thrown somewhere.
TEST(MidGroundStrip, ACameraBeyondEverySlotLeavesThePiecesInPlace) {
    StripScene scene(3);
    Engine& engine = scene.engine;
    SceneObject& camera = scene.camera;
    MidGroundStrip& strip = scene.strip;
    engine.Frame();
    auto positions = [&] {
        std::vector<glm::vec3> out;
        for (const Ref<SceneObject>& p : strip.pieces) out.push_back(p->transform.localPosition);
        return out;
    };
    const auto before = positions();
    for (float z : {1e30f, -1e30f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(z);
        camera.transform.localPosition.z = z;
        engine.Frame();
        EXPECT_EQ(positions(), before);
    }
}

}  // namespace
}  // namespace velvane
