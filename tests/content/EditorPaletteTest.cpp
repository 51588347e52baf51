// The editor palette's catalogue: it lists every tile ID world generation builds and every
// object ID of the world catalogue, each once, with still copies of the prefabs as visuals.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "content/AssetPath.h"
#include "content/EditorPalette.h"
#include "platform/MeshRenderer.h"
#include "world/WorldFixture.h"

using namespace velvane;

namespace {

// The palette is loaded anew for each test from the prefabs of the base fixture, while the tests
// judge it against the base fixture's catalogue and a real TileGenerator.
class EditorPalette : public test::WorldFixture {
protected:
    std::shared_ptr<const PaletteCatalogue> palette = LoadEditorPalette(prefabs);

    // Flattens a section's groups into one set, so count(id) is 0 or 1 and the tests can compare
    // it with a bool or add it up across sections.
    std::set<int> IDs(int section) const {
        std::set<int> ids;
        for (const Capsules& g : palette->Section(section).capsules)
            for (const Selection& s : g.selections) ids.insert(s.ID);
        return ids;
    }
    // Counts the whole subtree below the object but not the object itself: a host with two
    // children, one of which has a child of its own, gives 3.
    static int Descendants(const SceneObject& o) {
        int n = 0;
        for (const SceneObject* c : o.children()) n += 1 + Descendants(*c);
        return n;
    }
    /// The objects a fresh generator builds for three ground rows and then three rows whose
    /// first cell holds `id` (0: holes).
    int BuiltFor(int id) {
        // Each call gets a host of its own, so nothing built for one ID is counted for the next.
        SceneObject& host = engine.CreateObject("generator " + std::to_string(id));
        auto& world = host.AddComponent<TileGenerator>();
        catalogue.ApplyTo(world);
        // Three full ground rows come first and are the same for every ID, so two results differ
        // only by what the last three rows add.
        LevelMemory grid = LevelData::DecodeForEditor(test::Repeat("1 1 1 1 1", 3) + "\n" +
                                                      test::Repeat(std::to_string(id) + " 0 0 0 0", 3));
        // 6 is the number of rows in the text above, three of ground and three with the ID.
        world.SetValues(std::move(grid), 6);
        // The count must be taken before the next line, which destroys the host that the reference
        // points to.
        const int n = Descendants(host);
        engine.DestroyImmediate(&host);
        return n;
    }
    // More objects than the same grid with holes means that the ID itself built something, so no
    // list of expected pieces is needed.
    bool WorldBuilds(int id) { return BuiltFor(id) > holes; }
    // The baseline is measured while the fixture is constructed. BuiltFor may run that early
    // because it uses only the engine and the catalogue, which belong to the base class.
    int holes = BuiltFor(0);
};

TEST_F(EditorPalette, ListsEveryTileIDWorldGenerationBuilds) {
    const std::set<int> listed = IDs(kGroundSection);
    // Starts at 1 because 0 is the hole that the baseline is made of.
    for (int id = 1; id < 256; ++id) {
        const bool built = WorldBuilds(id);
        // Comparing for equality checks both directions at once: a built tile that is not listed
        // fails, and so does a listed tile that builds nothing.
        EXPECT_EQ(listed.count(id) == 1, built) << "tile " << id << (built ? " is built but not listed" : " is listed but builds nothing");
    }
}

TEST_F(EditorPalette, ListsEveryObjectOfTheWorldCatalogueInOneSection) {
    const std::set<int> enemies = IDs(kEnemySection), items = IDs(kItemSection);
    std::set<int> catalogued;
    for (const EnemySet& e : catalogue.objs)
        if (e.ID > 0 && !e.name.empty()) catalogued.insert(e.ID);  // the gaps between IDs have no name
    // The sum must be exactly 1: 0 means the object is in neither section, 2 that it is in both.
    for (int id : catalogued) EXPECT_EQ(enemies.count(id) + items.count(id), 1u) << "object " << id;
    // The two loops from here check the reverse direction, that the palette offers no ID unknown
    // to the catalogue.
    for (int id : enemies) EXPECT_TRUE(catalogued.count(id)) << "enemy " << id << " is not in the world catalogue";
    for (int id : items) EXPECT_TRUE(catalogued.count(id)) << "item " << id << " is not in the world catalogue";
    for (int id : {100, 102, 123}) EXPECT_TRUE(items.count(id)) << "the counted pickups are items";
}

TEST_F(EditorPalette, EntriesAreNamedByTheirIDAndShowStillCopies) {
    const Selection* ground = palette->Find(kGroundSection, 1);
    const Selection* gem = palette->Find(kItemSection, 100);
    ASSERT_TRUE(ground && gem);
    EXPECT_EQ(PaletteCatalogue::EntryLabel(kGroundSection, *ground), "ground (tile 1)");
    EXPECT_EQ(PaletteCatalogue::EntryLabel(kItemSection, *gem), "gem (object 100)");
    // Find looks only in the section it is given, so the gem's ID yields null among the enemies.
    EXPECT_EQ(palette->Find(kEnemySection, 100), nullptr);
    ASSERT_TRUE(ground->visual);
    EXPECT_TRUE(ground->visual->isTemplate());
    // Only meshes: none of the piece's behaviour comes along into the editor.
    std::function<void(const SceneObject&)> check = [&](const SceneObject& o) {
        // The cast gives null for any component that is not a MeshRenderer or derived from it, so
        // a single script or collider on a visual fails here.
        for (const auto& c : o.Components()) EXPECT_NE(dynamic_cast<MeshRenderer*>(c.get()), nullptr) << o.name;
        for (const SceneObject* child : o.children()) check(*child);
    };
    for (int section = 0; section < kPaletteSections; ++section)
        for (const Capsules& g : palette->Section(section).capsules)
            for (const Selection& s : g.selections) check(*s.visual);
}

TEST_F(EditorPalette, ABrokenPaletteNamesTheEntry) {
    using json = nlohmann::json;
    // Wraps one entry in an otherwise complete palette, so the entry is the only thing wrong and
    // its path is always ground[0].entries[0].
    const auto entry = [](json e) { return json{{"ground", json::array({{{"group", "G"}, {"entries", json::array({e})}}})},
                                               {"enemies", json::array()}, {"items", json::array()}}; };
    struct Case {
        json palette;
        const char* names;
    };
    // The four cases are an unknown prefab, the ID 0, a key that entries do not have, and a
    // palette without its enemies section.
    for (const Case& c : {Case{entry({{"ID", 1}, {"name", "x"}, {"prefab", "no.such"}}), "ground[0].entries[0].prefab"},
                          Case{entry({{"ID", 0}, {"name", "x"}, {"prefab", "ground.spare"}}), "ground[0].entries[0].ID"},
                          Case{entry({{"ID", 1}, {"name", "x"}, {"prefab", "ground.spare"}, {"tint", "red"}}), "tint"},
                          Case{json{{"ground", json::array()}}, "enemies"}}) {
        try {
            ReadEditorPalette(c.palette, prefabs);
            ADD_FAILURE() << c.palette.dump();
        } catch (const CatalogueError& e) {
            // Only the name has to occur in the message, so its wording can change freely.
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
    }
}

}  // namespace

#include "content/EditorTables.h"
#include "platform/Files.h"
#include "objects/ArgText.h"

namespace {

// The editor's other tables name what exists: themes of the theme table, pieces of the palette
// (in the section their kind says); and a configurable piece starts with a text it can read.
TEST_F(EditorPalette, TheDesignOptionsAndTheFanMadeMapNameWhatTheGameHas) {
    const std::vector<DesignCategory> designs = LoadDesignCategories();
    ASSERT_FALSE(designs.empty());
    // The number of themes is the upper bound for the theme indices below.
    const size_t themes = nlohmann::json::parse(Files::ReadText(AssetPath::File("themes.json")))["themes"].size();
    for (const DesignCategory& c : designs)
        for (const DesignCapsule& o : c.settings.options) {
            EXPECT_GT(o.DesignID, 0) << o.capsuleName << ": style 0 is the \"Default\" the window offers itself";
            // The cast turns a negative index into a huge number, so -1 fails this check as well.
            for (int t : o.allowedThemes) EXPECT_LT(size_t(t), themes) << o.capsuleName;
        }
    for (const TileIDSet& e : LoadFanmadeMap()) {
        if (e.ground) {
            EXPECT_NE(palette->Find(kGroundSection, e.ground), nullptr) << "code " << e.id;
        }
        if (e.enemy) {
            // The collect flag decides which section must hold the piece, and 0 in either field
            // means that the code places none.
            EXPECT_NE(palette->Find(e.collect ? kItemSection : kEnemySection, e.enemy), nullptr) << "code " << e.id;
        }
    }
}

TEST_F(EditorPalette, ConfigurablePiecesStartWithATextTheyCanRead) {
    // Records a failure for a missing piece and hands back an empty text, since ASSERT cannot be
    // used in a lambda that returns a value.
    const auto read = [&](int id) {
        const Selection* s = palette->Find(kEnemySection, id);
        EXPECT_NE(s, nullptr) << id;
        return s ? s->args : std::string();
    };
    EXPECT_TRUE(ArgText::ReadTurret(read(64)));
    EXPECT_TRUE(ArgText::ReadButton(read(65)));
    EXPECT_TRUE(ArgText::ReadButton(read(238)));
    EXPECT_TRUE(ArgText::ReadLaser(read(66)));
    EXPECT_TRUE(ArgText::ReadGate(read(67)));
    EXPECT_TRUE(ArgText::ReadGate(read(224)));
    // A sub-menu's piece keeps the text of its group's first piece: a configurable piece shares
    // its group with pieces of its own grammar only.
    const std::set<int> configurable{64, 65, 66, 67, 224, 238, 242};
    for (const Capsules& g : palette->Section(kEnemySection).capsules)
        for (const Selection& s : g.selections)
            if (configurable.count(s.ID)) {
                // Comparing with the first piece is enough to show that all configurable pieces of
                // a group start with the same text.
                EXPECT_EQ(s.args, g.selections.front().args) << g.name << ": " << s.name;
            }
}

}  // namespace
