// `velvane edit` and a level made in the editor from nothing: painted (ground rows, a hole, a
// block, more gems than the cap), saved, read back by `velvane info`, and opened again looking
// the same.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/ProgramRun.h"
#include "content/EditorScene.h"
#include "core/GlobalsGuard.h"
#include "core/MainValues.h"
#include "core/TempDataFolder.h"
#include "editor/Editor1.h"
#include "platform/Engine.h"
#include "platform/Services.h"

using namespace velvane;
using GlobalValues::MainValues;

namespace {

// Checks level editing from two sides: the built program is run for its exit codes and messages,
// and the editor scene is driven directly inside the test process. The two meet in one saved file.
// MainValues::levelPath is set before the scene loads and read back once the new level is open;
// that path then goes to `info` in a separate process and to a second engine, whose grid must
// match the first.
class EditCommand : public testutil::TempDataFolder {
protected:
    testutil::GlobalsGuard globals;
    testutil::ProgramRun Velvane(std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", dir.string()});
        return testutil::RunProgram(VELVANE_BINARY, args);
    }
    // The path has to be in MainValues before LoadSceneNow, as no argument carries it to the
    // scene. Two frames at a fixed 1/60 s step run before the engine is handed over, so the caller
    // never works on a scene that has had no frame.
    std::unique_ptr<Engine> OpenEditor(const std::string& path) {
        MainValues::levelPath = path;
        auto engine = std::make_unique<Engine>();
        engine->SetFixedStep(1.0f / 60);
        engine->RegisterScene(2, BuildEditorScene);
        engine->LoadSceneNow(2);
        for (int i = 0; i < 2; ++i) engine->Frame();
        return engine;
    }
};

TEST_F(EditCommand, RefusesWhatItCannotOpen) {
    const std::string text = (dir / "fanmade.txt").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // program starts. The last case can then be refused only for naming a level beside the import,
    // not for a missing file.
    std::ofstream(text) << "data:1,1,1,1,1";
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    for (const Case& c : {Case{{"edit", (dir / "missing.vlx").string()}, "no level file"},
                          Case{{"edit", "--headless"}, "needs a window"},
                          Case{{"edit", "--screen", "100", "x"}, "--screen"},
                          Case{{"edit", "--import-fanmade", (dir / "missing.txt").string()}, "no fan-made level text"},
                          Case{{"edit", text, "--import-fanmade", text}, "give no LEVEL"}}) {
        const testutil::ProgramRun run = Velvane(c.args);
        EXPECT_EQ(run.code, 2) << c.args[1];
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

TEST_F(EditCommand, ALevelPaintedFromNothingIsSavedAsInfoReportsAndOpensTheSame) {
    std::string path, painted;
    {
        // The block ends this engine before the file is read by anyone else, so what follows
        // depends on the saved level and not on a live editor.
        auto engine = OpenEditor("new");
        Editor1* e = engine->FindObjectOfType<Editor1>();
        path = MainValues::levelPath;
        e->SetEditor(Editor1::kGround, 1, "n");
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 5; ++x)
                if (!(y == 7 && x == 2)) e->PressCell(x, y);  // a hole at (2, 7)
        e->SetEditor(Editor1::kEnemies, 1, "n");
        e->PressCell(2, 9);
        e->SetEditor(Editor1::kItems, 100, "n");
        // With five presses to a row, rows 0 to 5 are enough for 30 gems (6 x 5), so the cap is
        // met before the hole's row and the block's row.
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 5; ++x)
                if (y != 9 || x != 2) e->PressCell(x, y);  // 58 cells: the cap keeps 30
        ASSERT_TRUE(e->SaveLevel(Editor1::kStay));
        // Taken from the editor's memory, in the same cell order and "ID:enemyID" form as the
        // later reading, so one string comparison covers all 60 cells.
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 5; ++x)
                painted += std::to_string(e->CellAt(x, y).ID) + ":" + std::to_string(e->CellAt(x, y).enemyID) + " ";
    }
    const testutil::ProgramRun info = Velvane({"info", path});
    ASSERT_EQ(info.code, 0) << info.err;
    const nlohmann::json j = nlohmann::json::parse(info.out);
    EXPECT_EQ(j["length"], 12.0);
    EXPECT_EQ(j["gems"], 30);
    EXPECT_EQ(j["crowns"], 0);
    EXPECT_EQ(j["rows"], 12);

    auto engine = OpenEditor(path);
    Editor1* e = engine->FindObjectOfType<Editor1>();
    std::string reopened;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 5; ++x)
            reopened += std::to_string(e->CellAt(x, y).ID) + ":" + std::to_string(e->CellAt(x, y).enemyID) + " ";
    EXPECT_EQ(reopened, painted);
    EXPECT_EQ(e->gems, 30);
    EXPECT_FALSE(e->HasGround(2, 7));
}

}  // namespace
