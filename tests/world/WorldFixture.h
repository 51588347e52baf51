#pragma once
// A play-scene stand-in for world generation tests: a real engine in fixed-step mode, the
// game's catalogue from the assets, a progress marker and a generator; the globals are those of a
// fresh process, before and after.
// Grids are written as rows of cells, "1 1 0:2 1 1" (ID or ID:enemyID:Args:enemyArgs, blanks
// between cells), first row first.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "content/Prefabs.h"
#include "content/SceneMaterials.h"
#include "content/WorldCatalogue.h"
#include "core/GlobalsGuard.h"
#include "core/MainValues.h"
#include "level/LevelData.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "world/TileGenerator.h"

namespace velvane::test {

/// A data text from rows of blank-separated cells.
inline std::string DataText(std::initializer_list<std::string> rows) {
    std::string text;
    bool firstRow = true;
    for (const std::string& row : rows) {
        if (!firstRow) text += '\n';
        firstRow = false;
        bool firstCell = true;
        size_t i = 0;
        while (i < row.size()) {
            while (i < row.size() && row[i] == ' ') ++i;
            if (i >= row.size()) break;
            const size_t end = row.find(' ', i);
            if (!firstCell) text += ',';
            firstCell = false;
            text += row.substr(i, end == std::string::npos ? std::string::npos : end - i);
            i = end == std::string::npos ? row.size() : end;
        }
    }
    return text;
}

/// The same grid repeated: `count` rows of `row`.
inline std::string Repeat(const std::string& row, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i) text += '\n';
        text += DataText({row});
    }
    return text;
}

class WorldFixture : public ::testing::Test {
protected:
    using MV = GlobalValues::MainValues;

    WorldFixture() : prefabs(engine, materials) {
        engine.SetFixedStep(1.0f / 60);
        Random::Seed(7);
        progress = &engine.CreateObject("progress");
        MV::levelProgress = progress;
        catalogue = LoadCatalogue(prefabs);
        generatorObject = &engine.CreateObject("generator");
        generator = &generatorObject->AddComponent<TileGenerator>();
        catalogue.ApplyTo(*generator);
    }

    /// Decodes the text and starts generation with the level length (default: the row count).
    void Start(const std::string& text, int levelLength = -1) {
        LevelMemory grid = LevelData::DecodeForEditor(text);
        if (levelLength < 0) levelLength = grid.Rows() - 1;
        MV::levelLength = float(levelLength);
        generator->SetValues(std::move(grid), levelLength);
    }
    void MoveProgressTo(float z) { progress->transform.localPosition.z = z; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }

    /// Live objects under the generator named `name` (templates are never under it).
    std::vector<SceneObject*> Named(std::string_view name) const {
        std::vector<SceneObject*> out;
        Collect(*generatorObject, name, out);
        return out;
    }
    /// Rows that have a tile in levelVisuals.
    std::vector<int> RowsWithTiles() const {
        std::vector<int> rows;
        for (int r = 0; r < GlobalValues::kMaxRows; ++r)
            for (int c = 0; c < 7; ++c)
                if (generator->levelVisuals(c, r).Tile) {
                    rows.push_back(r);
                    break;
                }
        return rows;
    }
    /// Generated objects standing in row z (world z rounded), direct children of the generator.
    int PiecesInRow(int z) const {
        int n = 0;
        for (SceneObject* c : generatorObject->children())
            if (!c->destroyPending() && int(std::lround(c->transform.position().z)) == z) ++n;
        return n;
    }

    testutil::GlobalsGuard globals;  // first in, last out
    Engine engine;
    SceneMaterials materials;
    PrefabLibrary prefabs;
    WorldCatalogue catalogue;
    SceneObject* progress = nullptr;
    SceneObject* generatorObject = nullptr;
    TileGenerator* generator = nullptr;

private:
    static void Collect(const SceneObject& o, std::string_view name, std::vector<SceneObject*>& out) {
        for (SceneObject* c : o.children()) {
            if (c->destroyPending()) continue;
            if (c->name == name) out.push_back(c);
            Collect(*c, name, out);
        }
    }
};

}  // namespace velvane::test
