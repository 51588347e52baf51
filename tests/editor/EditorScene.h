#pragma once
// The real editor scene, headless: built from the game's palette and prefabs on an engine with
// a fixed step, driven by a scripted pointer (press, drag, release over grid cells) and a
// scripted file picker, in a data folder of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/EditorScene.h"
#include "content/PlayScene.h"
#include "core/GlobalsGuard.h"
#include "core/MainValues.h"
#include "core/TempDataFolder.h"
#include "editor/Editor1.h"
#include "editor/EditorAutosave.h"
#include "editor/EditorCameraManager.h"
#include "editor/EditorFilterSettings.h"
#include "editor/EditorThemeSettings.h"
#include "editor/FilterValueEditor.h"
#include "editor/EditorSelectionMenu.h"
#include "editor/LevelSettingsManager.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace velvane::testutil {

class EditorSceneTest : public TempDataFolder {
public:
    GlobalsGuard globals;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<ScriptedInput> input;
    Editor1* editor = nullptr;
    std::vector<std::string> log;
    Subscription logging;
    int playLoads = 0;

    EditorSceneTest() { Editor1::KeptChoice() = {}; }  // the tool of an earlier test's editor

    /// Test plays go to the real play scene instead of a stand-in that only counts them.
    bool realPlay = false;

    /// Opens the editor on `levelPath` ("new" for a new level) and runs its first frames.
    void Open(const std::string& levelPath = "new") {
        GlobalValues::MainValues::levelPath = levelPath;
        logging = Log::MessageReceived().Subscribe(
            [this](const std::string& m, const std::string&, LogType) { log.push_back(m); });
        engine.reset();  // the editor of an earlier visit goes first, as a scene change does
        engine = std::make_unique<Engine>();
        engine->SetFixedStep(1.0f / 60);
        Services& services = Services::Of(*engine);
        services.filePicker.scripted = true;
        input = std::make_shared<ScriptedInput>();
        services.SetInputSource(input);
        if (realPlay) RegisterPlayScene(*engine);
        else
            engine->RegisterScene(1, [this](Engine& e) {
                ++playLoads;
                e.CreateObject("play scene stand-in");
            });
        engine->RegisterScene(2, BuildEditorScene);
        engine->LoadSceneNow(2);
        Frames(2);
        editor = engine->FindObjectOfType<Editor1>();
        ASSERT_NE(editor, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame();
    }
    double Now() const { return engine->time.unscaledTime; }

    /// The screen point of a cell's centre (the cell must be in view).
    glm::vec2 At(int x, int y) {
        auto p = editor->ScreenOfCell(x, y);
        EXPECT_TRUE(p.has_value()) << "cell " << x << ", " << y << " is not on screen";
        return p.value_or(glm::vec2(0));
    }
    /// Presses on the first cell, drags over the others (one frame each) and lets go.
    void Stroke(const std::vector<glm::ivec2>& cells) {
        double t = Now() + 0.001;
        input->MoveTo(t, At(cells[0].x, cells[0].y)).Press(t);
        for (size_t i = 1; i < cells.size(); ++i) input->MoveTo(t + double(i) / 60, At(cells[i].x, cells[i].y));
        input->Release(t + double(cells.size()) / 60);
        Frames(int(cells.size()) + 2);
    }
    void Tap(int x, int y) { Stroke({{x, y}}); }
    /// Chooses a tool as the palette does: mode, ID, argument text.
    void Tool(std::uint8_t mode, int id, std::string args = "n") { editor->SetEditor(mode, id, std::move(args)); }
    void Key(KeyCode k, bool control = false) {
        const double t = Now() + 0.001;
        if (control) input->HoldKey(t, KeyCode::Control, true);
        input->KeyPress(t, k);
        if (control) input->HoldKey(t + 1.0 / 60, KeyCode::Control, false);
        Frames(3);
    }
    // Through the editor's references: a closed window is an inactive object.
    EditorThemeSettings& ThemeWindow() { return *dynamic_cast<EditorThemeSettings*>(editor->themeEditor.Get()); }
    EditorFilterSettings& FilterWindow() { return *dynamic_cast<EditorFilterSettings*>(editor->filterEditor.Get()); }
    /// The filter window's sub-window of a kind.
    FilterValueEditor& SubWindow(FilterKind kind) {
        for (const Ref<FilterValueEditor>& s : FilterWindow().subWindows)
            if (s && s->kind == kind) return *s.Get();
        ADD_FAILURE() << "no sub-window for the kind";
        return *FilterWindow().subWindows.front().Get();
    }
    bool Logged(const std::string& text) const {
        for (const std::string& m : log)
            if (m.find(text) != std::string::npos) return true;
        return false;
    }
    /// The grid as text (rows 0 .. rows - 1), to compare whole grids.
    std::string Grid(int rows = 40) const {
        std::string out;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < Editor1::kColumns; ++x) {
                const dataCapsule& c = editor->CellAt(x, y);
                out += std::to_string(c.ID) + ":" + std::to_string(c.enemyID) + ":" + c.Args + ":" + c.enemyArgs +
                       (x == 4 ? "\n" : ",");
            }
        return out;
    }
};

}  // namespace velvane::testutil
