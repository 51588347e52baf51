// The layers of src/ only reach down: a file includes headers of its own layer and of the layers
// below it, never of one above. The order is the one the build links in. The window backends sit
// below the program, yet only the window front end (app/window/, the module the program loads
// to open a window) includes them: the program itself never reaches the window libraries.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 13> kLayers = {"platform", "core",    "level",   "look",     "objects",
                                                      "world",    "runtime", "ui",      "editor",   "content",
                                                      "backends", "app",     "window"};

std::optional<size_t> RankOf(std::string_view layer) {
    auto it = std::find(kLayers.begin(), kLayers.end(), layer);
    return it == kLayers.end() ? std::nullopt : std::optional<size_t>(size_t(it - kLayers.begin()));
}

/// The layer of a path relative to src/ ("platform/backends/x.h" is a backend, not platform;
/// "app/window/x.h" is the window front end).
std::string LayerOf(const std::string& relative) {
    if (relative.rfind("platform/backends/", 0) == 0) return "backends";
    if (relative.rfind("app/window/", 0) == 0) return "window";
    return relative.substr(0, relative.find('/'));
}

/// Only the backends themselves and the window front end include a backend.
bool MayIncludeBackends(std::string_view layer) { return layer == "backends" || layer == "window"; }

struct Finding {
    std::string where;  // file:line
    std::string what;
};

/// Every include of `root` (a src/ tree) that points at a higher layer, and every file in a
/// folder that is not a layer.
/// The quoted header of an `#include "..."` line, or nothing.
std::optional<std::string> QuotedInclude(std::string_view line) {
    auto skipBlanks = [&] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    };
    skipBlanks();
    if (line.empty() || line.front() != '#') return std::nullopt;
    line.remove_prefix(1);
    skipBlanks();
    if (line.substr(0, 7) != "include") return std::nullopt;
    line.remove_prefix(7);
    skipBlanks();
    if (line.empty() || line.front() != '"') return std::nullopt;
    const size_t end = line.find('"', 1);
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(line.substr(1, end - 1));
}

std::vector<Finding> CheckLayout(const fs::path& root) {
    std::vector<Finding> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string relative = fs::relative(entry.path(), root).generic_string();
        if (relative.find('/') == std::string::npos) continue;  // main.cpp
        const std::string layer = LayerOf(relative);
        const auto rank = RankOf(layer);
        if (!rank) {
            out.push_back({relative, "folder \"" + layer + "\" is not a layer"});
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            const std::optional<std::string> included = QuotedInclude(line);
            if (!included) continue;
            const std::string& target = *included;
            if (target.find('/') == std::string::npos) continue;  // not one of ours
            const std::string targetLayer = LayerOf(target);
            const auto targetRank = RankOf(targetLayer);
            if (targetRank && *targetRank > *rank)
                out.push_back({relative + ":" + std::to_string(n), layer + " includes " + target});
            else if (targetLayer == "backends" && !MayIncludeBackends(layer))
                out.push_back({relative + ":" + std::to_string(n),
                               layer + " includes " + target + " (the backends are the window front end's)"});
        }
    }
    std::sort(out.begin(), out.end(), [](const Finding& a, const Finding& b) { return a.where < b.where; });
    return out;
}

std::string Describe(const std::vector<Finding>& findings) {
    std::ostringstream s;
    for (const Finding& f : findings) s << "\n  " << f.where << ": " << f.what;
    return s.str();
}

TEST(Layout, EveryIncludeOfTheSourcesReachesDown) {
    const auto findings = CheckLayout(fs::path(VELVANE_SOURCE_ROOT) / "src");
    EXPECT_TRUE(findings.empty()) << "upward includes or stray folders:" << Describe(findings);
}

class LayoutCheck : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("velvane-layout-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    fs::path root;
};

TEST_F(LayoutCheck, FindsWhatReachesUpAndNothingElse) {
    struct Case {
        std::string file, text;
        size_t findings;
    } cases[] = {
        {"core/A.cpp", "#include \"app/App.h\"\n", 1},
        {"objects/B.cpp", "// a note\n#include \"runtime/GameEvents.h\"\n#include \"world/TileGenerator.h\"\n", 2},
        {"platform/C.cpp", "#include \"platform/backends/sdlWindow.h\"\n", 1},  // backends are for the front end
        {"app/window/D.cpp", "#include \"platform/backends/sdlWindow.h\"\n#include \"editor/E.h\"\n", 0},
        {"app/window/D.h", "#include \"app/PlayCommand.h\"\n#include \"app/window/WindowPlay.h\"\n", 0},
        // The program without its window front end reaches neither it nor the window libraries.
        {"app/D.cpp", "#include \"platform/backends/sdlWindow.h\"\n#include \"app/window/WindowPlay.h\"\n", 2},
        {"content/D.cpp", "#include \"platform/backends/glRenderer.h\"\n", 1},
        {"platform/backends/sdlX.cpp", "#include \"platform/backends/glRenderer.h\"\n#include \"platform/Log.h\"\n", 0},
        {"world/F.cpp", "#include <vector>\n#include \"objects/G.h\"\n#  include \"level/H.h\"\n#include \"local.h\"\n", 0},
        {"runtime/I.h", "#  include  \"ui/J.h\"\n", 1},
        {"gadgets/K.cpp", "\n", 1},  // a folder outside the order
    };
    for (const Case& c : cases) {
        fs::remove_all(root);
        Write(c.file, c.text);
        EXPECT_EQ(CheckLayout(root).size(), c.findings) << c.file << Describe(CheckLayout(root));
    }
}

TEST_F(LayoutCheck, NamesTheFileAndLineOfAnUpwardInclude) {
    Write("look/Colors.cpp", "#include \"look/Colors.h\"\n\n#include \"ui/Menu.h\"\n");
    const auto findings = CheckLayout(root);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].where, "look/Colors.cpp:3");
    EXPECT_EQ(findings[0].what, "look includes ui/Menu.h");
}

}  // namespace
