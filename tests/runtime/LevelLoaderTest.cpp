// The level loader: the start decision of the play scene and the editor, the hand-over of a
// decoded level to the scene's components, the music, and loads that fail part-way.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MainValues.h"
#include "core/TempDataFolder.h"
#include "core/TinyWav.h"
#include "level/LevelDecompiler.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "runtime/GameEvents.h"
#include "runtime/GameStats.h"
#include "runtime/LevelLoader.h"
#include "runtime/ProgressTracking.h"
#include "runtime/TrackLookRecorder.h"
#include "runtime/TriggerEvents.h"
#include "world/TileGenerator.h"

using namespace velvane;
using GlobalValues::MainValues;

namespace {

// Keeps each call in a list, so a test can tell a name that was set twice from one set once, and
// an empty list shows that the loader handed nothing over.
struct TestDisplay : Component, LevelInfoDisplay {
    std::vector<std::string> names, authors;
    void SetLevelInfo(const std::string& name) override { names.push_back(name); }
    void SetLevelAuthor(const std::string& author) override { authors.push_back(author); }
};

struct TestEditor : Component, LevelEditing {
    int calls = 0;
    LevelMemory grid;
    std::vector<std::string> settings;
    // The number of themes already present when SetData is called. It shows the order: the loader
    // must add its records first, because the editor may use them as soon as the grid arrives.
    size_t themesAtSetData = 0;
    void SetData(const LevelMemory& a, std::vector<std::string> s) override {
        ++calls;
        grid = a;
        settings = std::move(s);
        themesAtSetData = themes.size();
    }
};

using testutil::TinyWav;

// Joins the fields with semicolons. Counted from 0, the name is field 1, speed 4, length 5, gems
// 6, crowns 7, portal 8 and invincible 9; the failure messages use these numbers. All values are
// text, so a test can pass commas, negative numbers or words.
std::string Header(const std::string& name, const std::string& speed, const std::string& length, const std::string& gems,
                   const std::string& crowns, const std::string& portal, const std::string& invincible) {
    return "VLX380-1b;" + name + ";false;null;" + speed + ";" + length + ";" + gems + ";" + crowns + ";" + portal + ";" +
           invincible + ";false;";
}

// Four lines of five columns, one line for each row. The level grid made from them has five rows,
// one more than the lines, while the ground and obstacle maps have four.
const std::string kData = "1,1,1,1,1\n1,1,0,1,1\n1,1,0,1,1\n1,1,1,1,1";  // (2, 2) is a hole
// Semicolons separate three records, and the leading number tells the kind: two themes (1), with
// theme 3 at row -1 and theme 4 at row 2, and one filter (2) at row 1.
const std::string kEvents = "1:-1,3:0,0;1:2,4:0,0;2:1:9,2/0/1";

/// The play scene or the editor scene with the components the loader talks to.
struct Scene {
    explicit Scene(bool editorScene) {
        engine.SetFixedStep(1.0f / 60);
        // With scripted on, the file dialog takes its answer from a queue the test fills, so no
        // real window is needed.
        Services::Of(engine).filePicker.scripted = true;
        ball = &engine.CreateObject("ball");
        ge = &ball->AddComponent<GameEvents>();
        ge->SetEnabled(false);  // game state enables it on the first touch
        SceneObject& rig = engine.CreateObject("rig");
        gs = &rig.AddComponent<GameStats>();
        pt = &rig.AddComponent<ProgressTracking>();
        MainValues::ball = ball;  // as game state publishes it
        tg = &engine.CreateObject("world").AddComponent<TileGenerator>();
        SceneObject& end = engine.CreateTemplate("end");
        tg->ends = {&end};
        te = &engine.CreateObject("triggers").AddComponent<TriggerEvents>();
        look = &engine.CreateObject("look").AddComponent<TrackLookRecorder>();
        // One recorder plays both managers, so theme and filter requests land in a single list in
        // the order they were made.
        te->themeManager = look;
        te->filterManager = look;
        ui = &engine.CreateObject("display").AddComponent<TestDisplay>();
        editor = &engine.CreateObject("editor").AddComponent<TestEditor>();
        portal = &engine.CreateObject("portal");

        SceneObject& level = engine.CreateObject("level");
        ld = &level.AddComponent<LevelDecompiler>();
        ld->ids = {1};
        music = &level.AddComponent<AudioSource>();
        ld->musicPlayer = music;
        loader = &level.AddComponent<LevelLoader>();
        // The flag chooses the loader's branch, and the references below match it: the editor
        // scene links just core1, the play scene the components of a run. The other components
        // exist in both scenes but stay unlinked.
        loader->editor = editorScene;
        loader->ld = ld;
        if (editorScene) {
            loader->core1 = editor;
        } else {
            loader->tg = tg;
            loader->te = te;
            loader->levelTracker = pt;
            loader->gs = gs;
            loader->ge = ge;
            loader->ui = ui;
            loader->portal = portal;
        }
    }
    void Frames(int n) {
        for (int k = 0; k < n; ++k) engine.Frame();
    }
    FilePicker& picker() { return Services::Of(engine).filePicker; }
    /// The end piece world generation placed.
    SceneObject* EndPiece() const {
        // rfind with position 0 tests for a prefix, so a placed copy is found even if its name
        // goes on after "end". The result is null when world generation placed no end piece.
        for (SceneObject* c : tg->gameObject().children())
            if (c->name.rfind("end", 0) == 0) return c;
        return nullptr;
    }

    Engine engine;
    // These pointers borrow objects that belong to the engine, so they must not be used after the
    // Scene has gone.
    SceneObject* ball = nullptr;
    GameEvents* ge = nullptr;
    GameStats* gs = nullptr;
    ProgressTracking* pt = nullptr;
    TileGenerator* tg = nullptr;
    TriggerEvents* te = nullptr;
    TrackLookRecorder* look = nullptr;
    TestDisplay* ui = nullptr;
    TestEditor* editor = nullptr;
    SceneObject* portal = nullptr;
    LevelDecompiler* ld = nullptr;
    AudioSource* music = nullptr;
    LevelLoader* loader = nullptr;
};

class LevelLoaderTest : public testutil::TempDataFolder {
protected:
    void TearDown() override {
        // MainValues is shared by all tests in the process. Without the reset, the path or speed
        // of one test would still be set when the next one starts.
        GlobalValues::Reset();
        TempDataFolder::TearDown();
    }
    /// A level file in the test folder.
    std::string Level(const std::string& name, const std::string& header, const std::string& data = kData,
                      std::vector<uint8_t> music = LevelFile::kNoMusic, const std::string& events = kEvents) {
        LevelDecompiler ld;
        ld.levelHeader = header;
        ld.levelEvents = events;
        ld.levelData = data;
        ld.music = std::move(music);
        const std::string path = (dir / name).string();
        ld.SaveLevel(path);
        return path;
    }
    std::string Plain(const std::string& header) {
        const auto folder = dir / "plain";
        // Loading with decriptedLoad set reads a folder with these three text files in place of a
        // packed level file.
        Files::CreateFolder(folder);
        Files::WriteAtomic(folder / "Header.txt", header);
        Files::WriteAtomic(folder / "Events.txt", kEvents);
        Files::WriteAtomic(folder / "Data.txt", kData);
        return folder.string();
    }
    // Speed 9 differs from the default 8, so the speed tells whether the header has been applied.
    const std::string plainHeader = Header("Plain", "9", "4", "0", "0", "false", "false");
};

// The start depends on the scene, levelPath, plainLoad and, in the editor with "null", the answer
// to the file dialog. "new" and "new_fanmade" choose the name of the next free file and load
// nothing.
TEST_F(LevelLoaderTest, StartDecision) {
    const std::string file = Level("a.vlx", Header("File", "7", "4", "0", "0", "false", "false"));
    const std::string plain = Plain(plainHeader);
    enum Answer { kNoDialog, kConfirm, kCancel };
    struct Case {
        const char* name;
        bool editorScene;
        std::string path;
        bool plainLoad;
        Answer answer;
        bool loads;            // the scene's components receive a level
        std::string pathAfter;  // MainValues::levelPath afterwards
    } cases[] = {
        {"play, null", false, "null", false, kNoDialog, false, "null"},
        {"play, null, plain text", false, "null", true, kNoDialog, true, "null"},
        {"play, file", false, file, false, kNoDialog, true, file},
        {"editor, new", true, "new", false, kNoDialog, false, (dir / "levels" / "level00000").string()},
        {"editor, new_fanmade", true, "new_fanmade", false, kNoDialog, false, (dir / "levels" / "level00000").string()},
        {"editor, null, browsed", true, "null", false, kConfirm, true, file},
        {"editor, null, cancelled", true, "null", false, kCancel, false, "null"},
        {"editor, file", true, file, false, kNoDialog, true, file},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: the reset has to come before the path is set, or it would wipe it,
        // and the path must stand before the first frame, where the loader decides.
        GlobalValues::Reset();
        MainValues::levelPath = c.path;
        Scene scene(c.editorScene);
        scene.ld->decriptedLoad = c.plainLoad;
        scene.ld->arbitraryPath = plain;
        if (c.answer == kConfirm) scene.picker().QueueAnswer(file);
        if (c.answer == kCancel) scene.picker().QueueCancel();
        // After one frame the dialog has been opened and its texts can be checked. The answer,
        // queued beforehand, is worked off in the next two frames, and the dialog has to be closed
        // by then.
        scene.Frames(1);
        if (c.answer != kNoDialog) {
            EXPECT_EQ(scene.picker().title(), "Load Velvane Remake Level");
            EXPECT_EQ(scene.picker().buttonText(), "Load");
            ASSERT_TRUE(scene.picker().filter());
            EXPECT_EQ(scene.picker().filter()->extension, ".vlx");
        } else {
            EXPECT_EQ(scene.picker().title(), "");
        }
        scene.Frames(2);
        EXPECT_FALSE(scene.picker().isOpen());
        EXPECT_EQ(scene.loader->loaded, c.loads);
        EXPECT_EQ(scene.loader->failure, "");
        EXPECT_EQ(MainValues::levelPath, c.pathAfter);
        EXPECT_EQ(MainValues::editor, c.editorScene);
        EXPECT_FALSE(Files::Exists(dir / "levels"));  // naming the next file creates nothing
        if (c.editorScene) {
            // The editor gets its level in exactly one SetData call, and none at all when the user
            // cancels or starts a new level.
            EXPECT_EQ(scene.editor->calls, c.loads ? 1 : 0);
        } else {
            EXPECT_EQ(scene.tg->levelMemory.Rows(), c.loads ? 5 : 0);
            EXPECT_EQ(scene.te->themes.has_value(), c.loads);
            EXPECT_EQ(scene.ge->i.Rows(), c.loads ? 4 : 0);
            EXPECT_EQ(scene.ui->names.size(), c.loads ? 1u : 0u);
        }
    }
}

// Choosing the name creates no folder, so saving has to create "levels" by itself when it is
// missing.
TEST_F(LevelLoaderTest, NewLevelStartedInTheEditorSavesOnAFreshInstall) {
    MainValues::levelPath = "new";
    Scene scene(true);
    scene.Frames(1);
    const std::string named = (dir / "levels" / "level00000").string();
    ASSERT_EQ(MainValues::levelPath, named);
    scene.ld->SetHeader(LevelHeader::Split(LevelHeader::newLevel));
    // The grid has 8192 rows but the level length is 3, so the file must hold just the first three
    // rows.
    scene.ld->CompileData(LevelMemory(8192, dataCapsule{1, 0, "n", "n"}), {}, {}, 3, false);
    LevelDecompiler saved;
    ASSERT_TRUE(saved.LoadLevel(named));
    EXPECT_EQ(saved.levelData, "1,1,1,1,1\n1,1,1,1,1\n1,1,1,1,1");
    EXPECT_EQ(MainValues::levelPath, named);
}

TEST_F(LevelLoaderTest, PlaySceneGetsTheLevel) {
    MainValues::levelPath = Level("a.vlx", Header("My level", "7,5", "12.5", "3", "2", "true", "false"));
    MainValues::invencible = true;  // the start option is overwritten by the header
    Scene scene(false);
    scene.Frames(1);
    ASSERT_TRUE(scene.loader->loaded) << scene.loader->failure;

    // The speed goes to three places: the shared value, progress tracking and game state. If one
    // of them missed it, the ball, the progress and the music position would no longer fit
    // together.
    EXPECT_FLOAT_EQ(MainValues::levelSpeed, 7.5f);  // written with a decimal comma
    EXPECT_FLOAT_EQ(scene.pt->levelSpeed, 7.5f);
    EXPECT_FLOAT_EQ(scene.gs->levelSpeed, 7.5f);
    EXPECT_FLOAT_EQ(MainValues::levelLength, 12.5f);
    ASSERT_NE(scene.EndPiece(), nullptr);
    EXPECT_FLOAT_EQ(scene.EndPiece()->transform.position().z, 12);  // the length rounded, halves to even
    EXPECT_TRUE(MainValues::startPortal);
    EXPECT_TRUE(scene.portal->activeSelf());
    EXPECT_EQ(scene.ge->isJumping, kJump);  // the run begins with the portal's jump
    EXPECT_FALSE(MainValues::invencible);

    EXPECT_EQ(scene.ui->gemsMax, 3);
    EXPECT_EQ(scene.ui->crownMax, 2);
    EXPECT_EQ(scene.ui->names, std::vector<std::string>{"My level"});
    EXPECT_EQ(scene.ui->authors, std::vector<std::string>{"false"});  // the display decides what to show
    // The header has fields for gems and crowns but none for boxes, so the maximum stays 0.
    EXPECT_EQ(scene.ui->boxMax, 0);

    // The triggers caught up with the ball at row 0: the starting theme at row -1 only.
    ASSERT_TRUE(scene.te->filters && scene.te->themes);
    EXPECT_EQ(scene.te->filters->size(), 1u);
    EXPECT_EQ(scene.te->themes->size(), 2u);
    ASSERT_EQ(scene.look->requests.size(), 1u);
    EXPECT_EQ(scene.look->requests[0].theme.ThemeID, 3);

    // Grid and maps: the hole under the ball's first cell is mended in both.
    EXPECT_EQ(scene.tg->levelMemory.Rows(), 5);
    // Row 2 is the ball's first row and the hole there becomes floor; the hole in row 1 lies
    // behind the ball and stays. Column 2 of the grid is column 3 of the ground map, which has a
    // margin column on the left.
    EXPECT_EQ(scene.tg->levelMemory.Cell(2, 2)->ID, 1);
    EXPECT_EQ(scene.tg->levelMemory.Cell(2, 1)->ID, 0);
    EXPECT_EQ(scene.ge->i.Rows(), 4);
    EXPECT_EQ(scene.ge->i(3, 2), 1);
    EXPECT_EQ(scene.ge->i(3, 1), 0);
    EXPECT_EQ(scene.ge->j.Rows(), 4);
}

TEST_F(LevelLoaderTest, HeaderFieldsAsNumbers) {
    // A comma or a point may separate the decimals, so "10,25" gives 10.25. A length below 5,
    // negative ones included, is raised to 5, while other lengths are kept as they are.
    struct Case {
        std::string speed, length;
        float levelSpeed, levelLength;
        std::string portal;
        bool startPortal;
    } cases[] = {
        {"7", "36", 7, 36, "false", false},
        {"7.5", "4.9", 7.5f, 5, "", false},   // too short: at least 5 rows
        {"10,25", "-3", 10.25f, 5, "yes", true},  // any text but "false" and "" switches it on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed + " / " + c.length);
        MainValues::levelPath = Level("n.vlx", Header("n", c.speed, c.length, "0", "0", c.portal, "true"));
        Scene scene(false);
        scene.Frames(1);
        ASSERT_TRUE(scene.loader->loaded) << scene.loader->failure;
        EXPECT_FLOAT_EQ(MainValues::levelSpeed, c.levelSpeed);
        EXPECT_FLOAT_EQ(MainValues::levelLength, c.levelLength);
        EXPECT_EQ(MainValues::startPortal, c.startPortal);
        EXPECT_EQ(scene.portal->activeSelf(), c.startPortal);
        EXPECT_TRUE(MainValues::invencible);
    }
}

TEST_F(LevelLoaderTest, PlaceholderMusicGivesNoFileAndNoClip) {
    MainValues::levelPath = Level("a.vlx", plainHeader);
    Scene scene(false);
    // Three frames are what the loading of real music needs in the next test, so a missing clip
    // here is not just a clip that has not arrived yet.
    scene.Frames(3);
    ASSERT_TRUE(scene.loader->loaded);
    EXPECT_FALSE(Files::Exists(LevelDecompiler::MusicFile()));
    EXPECT_EQ(scene.music->clip, nullptr);
}

TEST_F(LevelLoaderTest, MusicIsWrittenOutAndLoaded) {
    const auto song = TinyWav(8000);
    MainValues::levelPath = Level("a.vlx", plainHeader, kData, song);
    Scene scene(false);
    scene.Frames(1);
    ASSERT_TRUE(scene.loader->loaded);
    // The music is first written out, byte for byte, within the frame that loads the level. The
    // clip is then read from that file and is ready two frames later.
    EXPECT_EQ(Files::ReadBytes(dir / "baseMusic.bm"), song);
    scene.Frames(2);
    ASSERT_NE(scene.music->clip, nullptr);
    EXPECT_TRUE(scene.music->clip->isLoaded());
    EXPECT_FLOAT_EQ(scene.music->clip->length(), 2.0f);
    EXPECT_FALSE(scene.music->isPlaying());  // playing is up to game state
}

TEST_F(LevelLoaderTest, MusicThatCannotBeWrittenOutLeavesALevelThatPlaysWithoutIt) {
    const auto song = TinyWav(8000);
    // block makes the write fail and unblock undoes it. Both are functions because they must run
    // at fixed points around the load.
    struct Case {
        const char* name;
        std::function<void()> block;  // makes "baseMusic.bm" impossible to write
        std::function<void()> unblock;
    } cases[] = {
        {"a folder in its place", [this] { std::filesystem::create_directories(dir / "baseMusic.bm"); },
         [this] { std::filesystem::remove(dir / "baseMusic.bm"); }},
        // The disk fills up half-way (a file size limit works even for root).
        {"full disk",
         [] {
             // Writing past the size limit raises this signal, which ends the process by default.
             // When it is ignored, the write fails with an error instead, and that error is what
             // the loader has to handle.
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit small{};
             getrlimit(RLIMIT_FSIZE, &small);
             // Only the soft limit is lowered. The hard limit stays as it was, so unblock can
             // raise the soft one to it again.
             small.rlim_cur = 4000;
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [] {
             rlimit full{};
             getrlimit(RLIMIT_FSIZE, &full);
             full.rlim_cur = full.rlim_max;
             setrlimit(RLIMIT_FSIZE, &full);
             std::signal(SIGXFSZ, SIG_DFL);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The level file is saved before the block, because the size limit holds for the whole
        // process and would hit this write as well.
        MainValues::levelPath = Level("m.vlx", plainHeader, kData, song);
        std::vector<std::string> errors;
        Log::SetEcho(Log::Echo::None);
        Subscription listening = Log::MessageReceived().Subscribe([&](const std::string& text, const std::string&, LogType type) {
            // Collects everything above a warning. The loader has to report the lost music exactly
            // once, naming both the music and the file.
            if (type != LogType::Message && type != LogType::Warning) errors.push_back(text);
        });
        Scene scene(false);
        c.block();
        scene.Frames(3);
        // The block is lifted before the checks, so that an output file the test run writes to is
        // not cut off as well.
        c.unblock();
        listening = Subscription();
        Log::SetEcho(Log::Echo::Errors);

        EXPECT_TRUE(scene.loader->loaded) << scene.loader->failure;
        EXPECT_EQ(scene.loader->failure, "");
        EXPECT_EQ(scene.tg->levelMemory.Rows(), 5);
        EXPECT_EQ(scene.ge->i.Rows(), 4);
        EXPECT_FLOAT_EQ(scene.gs->levelSpeed, 9);
        EXPECT_EQ(scene.music->clip, nullptr);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("music"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("baseMusic.bm"), std::string::npos) << errors[0];
    }
}

TEST_F(LevelLoaderTest, EditorGetsRecordsThenData) {
    MainValues::levelPath = Level("a.vlx", Header("Edit me", "7,5", "4", "1", "0", "false", "false"));
    Scene scene(true);
    // One theme is there before the load. With the two from the events that makes three, and the
    // loaded ones follow at index 1 and 2.
    scene.editor->themes.push_back(ThemeCapsule{});  // appended to, not replaced
    scene.Frames(1);
    ASSERT_TRUE(scene.loader->loaded) << scene.loader->failure;
    ASSERT_EQ(scene.editor->calls, 1);
    EXPECT_EQ(scene.editor->themesAtSetData, 3u);
    ASSERT_EQ(scene.editor->themes.size(), 3u);
    EXPECT_EQ(scene.editor->themes[1].Tile, -1);
    EXPECT_EQ(scene.editor->themes[2].ThemeID, 4);
    ASSERT_EQ(scene.editor->filters.size(), 1u);
    EXPECT_EQ(scene.editor->filters[0].Tile, 1);
    EXPECT_TRUE(scene.editor->filters[0].useNegative);
    EXPECT_EQ(scene.editor->grid.Rows(), 5);
    EXPECT_EQ(scene.editor->grid.Cell(2, 2)->ID, 0);  // the editor keeps the hole
    ASSERT_GE(scene.editor->settings.size(), 10u);
    EXPECT_EQ(scene.editor->settings[1], "Edit me");
    EXPECT_EQ(scene.editor->settings[4], "7,5");  // the header as it stands
    EXPECT_FLOAT_EQ(MainValues::levelSpeed, 8);  // the editor's load touches no run settings
}

// A level that cannot be read must not leave the scene half filled: whatever fails, the triggers,
// the grid, the maps and the display have to stay as they were before.
TEST_F(LevelLoaderTest, FailedLoadsHandNothingOver) {
    struct Case {
        const char* name;
        std::function<std::string()> make;
        const char* failure;  // start of the message
        // Broken data and broken events leave the speed at 8, so the file is decoded before the
        // header is applied. A bad gem count is found after the speed has been set, which
        // therefore stays at 9.
        bool headerApplied;   // the header steps before the failing one have run
    } cases[] = {
        {"missing file", [this] { return (dir / "none.vlx").string(); }, "", false},
        {"no level file",
         [this] {
             Files::WriteAtomic(dir / "text.vlx", std::string("just some text, not a level"));
             return (dir / "text.vlx").string();
         },
         "", false},
        {"broken data",
         [this] { return Level("d.vlx", plainHeader, "1,1,x,1,1"); }, "", false},
        {"broken events", [this] { return Level("e.vlx", plainHeader, kData, LevelFile::kNoMusic, "1:zz"); },
         "", false},
        {"short header", [this] { return Level("h.vlx", "VLX380-1b;n;false;null;9;36"); },
         "the level header has no field 8", true},
        {"speed not a number",
         [this] { return Level("s.vlx", Header("n", "fast", "4", "0", "0", "false", "false")); },
         "header field 4 (speed) is not a decimal number", false},
        {"a gem count below 0",
         [this] { return Level("g.vlx", Header("n", "9", "4", "-1", "0", "false", "false")); },
         "header field 6 (gems) is not a whole number of 0 or more", true},
        {"password shifted into the speed",
         [this] { return Level("p.vlx", "VLX380-1b;my;level;false;s3cret;9;4;0;0;false;false;false;"); },
         "header field 4 (speed) is not a decimal number", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalValues::Reset();
        MainValues::levelPath = c.make();
        Scene scene(false);
        scene.Frames(1);
        EXPECT_FALSE(scene.loader->loaded);
        EXPECT_NE(scene.loader->failure, "");
        // Finding the text at position 0 means the message begins with it; whatever follows is
        // left open.
        EXPECT_EQ(scene.loader->failure.rfind(c.failure, 0), 0u) << scene.loader->failure;
        EXPECT_EQ(scene.loader->failure.find("s3cret"), std::string::npos) << scene.loader->failure;
        EXPECT_FLOAT_EQ(MainValues::levelSpeed, c.headerApplied ? 9 : 8);
        EXPECT_FALSE(scene.te->themes.has_value());
        EXPECT_EQ(scene.tg->levelMemory.Rows(), 0);
        EXPECT_EQ(scene.ge->i.Rows(), 0);
        EXPECT_TRUE(scene.ui->names.empty());
    }
}

}  // namespace
