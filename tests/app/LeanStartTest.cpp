// The commands that open no window (the level tools, the verifier and its worker processes,
// headless runs and the editor played headless, a command line refused) never map the window,
// GL, ImGui or sound libraries, nor the window front end that brings them: the dynamic loader's
// own account of what it loaded (LD_DEBUG=files) is read for each. The game itself, asked to open
// a window where there is no display, does map them, so the check sees them when they are there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ProgramRun.h"
#include "core/TempDataFolder.h"
#include "level/LevelFile.h"
#include "platform/Files.h"

namespace velvane {
namespace {

namespace fs = std::filesystem;

const fs::path kDemo = fs::path(VELVANE_SOURCE_ASSETS) / "levels/first-light.vlx";
constexpr const char* kWindowLibraries[] = {"velvane-window.so", "libSDL2", "libGL", "libEGL", "libepoxy",
                                            "libimgui", "libasound", "libpulse", "libX11", "libwayland"};

class LeanStart : public testutil::TempDataFolder {
protected:
    struct Loaded {
        testutil::ProgramRun run;
        std::vector<std::string> objects;  // every object the loader mapped, as it names them
    };

    /// Runs the program with the loader reporting into a file of its own; no display at all.
    Loaded Run(std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", (dir / "data").string()});
        const fs::path report = dir / "loader";
        testutil::RunPlace place{dir, {{"LD_DEBUG", "files"}, {"LD_DEBUG_OUTPUT", report.string()}, {"DISPLAY", std::nullopt},
                             {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}}};
        Loaded loaded{testutil::RunProgram(VELVANE_BINARY, args, place), {}};
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().filename().string().rfind("loader.", 0) != 0) continue;
            // Lines "  file=libz.so.1 [0];  generating link map" name each object mapped.
            for (const std::string& line : Lines(Files::ReadText(entry.path()))) {
                const size_t at = line.find("file=");
                if (at != std::string::npos && line.find("generating link map") != std::string::npos)
                    loaded.objects.push_back(line.substr(at + 5, line.find(' ', at) - at - 5));
            }
            fs::remove(entry.path());
        }
        return loaded;
    }

    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        for (size_t start = 0; start < text.size();) {
            const size_t end = std::min(text.find('\n', start), text.size());
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

    static std::vector<std::string> WindowObjects(const Loaded& loaded) {
        std::vector<std::string> found;
        for (const std::string& object : loaded.objects)
            for (const char* library : kWindowLibraries)
                if (object.find(library) != std::string::npos) found.push_back(object);
        return found;
    }
};

TEST_F(LeanStart, CommandsWithoutAWindowMapNoWindowLibrary) {
    const fs::path script = dir / "script.txt";
    Files::WriteAtomic(script, std::string_view("wait 0.1\nquit\n"));
    // The editor played headless: from the title through the library's "New".
    const fs::path editorScript = dir / "editor.txt";
    Files::WriteAtomic(editorScript, std::string_view("wait 2.5\ntap \"Play\"\nwait 1.5\ntap \"New\"\nwait 0.5\n"
                                                      "expect \"Level editor\"\nquit\n"));
    const std::string unpacked = (dir / "unpacked").string(), packed = (dir / "packed.vlx").string();
    // A jump over a hole from a pad in the outer lane: the verifier has to branch its runs to win.
    std::string rows;
    for (int r = 0; r < 30; ++r) rows += (r ? "\n" : "") + std::string(r == 10 ? "39,1,1,1,1" : r > 10 && r < 14 ? "0,0,0,0,0" : "1,1,1,1,1");
    const std::string jump = (dir / "jump.vlx").string();
    LevelFile::Write(jump, LevelFile::Encode("VLX380-1b;Jump;tester;null;8;30;0;0;false;false;false;", ";", rows,
                                             LevelFile::kNoMusic));
    struct Case {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{"info", kDemo}, 0},
        {{"unpack", kDemo, unpacked}, 0},
        {{"pack", unpacked, packed}, 0},
        {{"play", kDemo, "--headless", "--max-seconds", "1"}, 0},
        {{"--ui-script", script, "--headless"}, 0},
        {{"--ui-script", editorScript, "--headless"}, 0},
        {{"verify", jump, "--json"}, 0},
        {{"verify", kDemo, "--max-seconds", "0.001"}, 3},
        {{"info", (dir / "none.vlx").string()}, 1},
        {{"--version"}, 0},
        // The editor's command line is checked before its window is asked for.
        {{"edit", "--help"}, 0},
        {{"edit", (dir / "none.vlx").string()}, 2},
        {{"edit", "--headless"}, 2},
        {{"edit", "--screenshot", "shot.jpg"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const Loaded loaded = Run(c.args);
        EXPECT_EQ(loaded.run.code, c.code) << loaded.run.err;
        EXPECT_FALSE(loaded.objects.empty()) << "the loader reported nothing";  // libc at least
        EXPECT_EQ(WindowObjects(loaded), std::vector<std::string>{});
    }
}

TEST_F(LeanStart, TheGameLoadsTheWindowFrontEndToOpenItsWindow) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"play", kDemo.string()}, {"edit"}}) {
        SCOPED_TRACE(args.empty() ? "velvane" : args.front());
        const Loaded loaded = Run(args);
        EXPECT_EQ(loaded.run.code, 1);  // no display
        EXPECT_NE(loaded.run.err.find("cannot open a window"), std::string::npos) << loaded.run.err;
        const std::vector<std::string> window = WindowObjects(loaded);
        const auto has = [&](const char* name) {
            return std::any_of(window.begin(), window.end(), [&](const std::string& o) { return o.find(name) != o.npos; });
        };
        EXPECT_TRUE(has("velvane-window.so") && has("libSDL2")) << loaded.run.err;
    }
}

}  // namespace
}  // namespace velvane
