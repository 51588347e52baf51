// The game installed like other Linux games: `cmake --install` of this build into a folder of
// its own, then the installed program started from elsewhere, as a person or a desktop would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ProgramRun.h"
#include "core/TempDataFolder.h"
#include "platform/Files.h"

using namespace velvane;
using testutil::ProgramRun;
using testutil::RunPlace;
using testutil::RunProgram;
namespace fs = std::filesystem;

namespace {

// Installs the build into a temporary prefix before each test, then judges the result from
// outside: files are compared with the source tree, the installed program is started in several
// ways, and its man page and desktop entry go through the usual system tools. Because the set-up
// runs again for each test, one test can damage an installed table without touching the others.
// Runs of the demo level go through PlayDemo, which hides any assets override from the surrounding
// environment, and ExpectWin reads the JSON they print.
const fs::path kSourceAssets = VELVANE_SOURCE_ASSETS;
const fs::path kSteering = kSourceAssets / "levels/src/first-light/steer.txt";
// Kept relative so that it can be joined to any prefix; an absolute path on the right of `/` would
// replace the prefix.
const fs::path kInstalledLevel = "share/velvane/levels/first-light.vlx";

/// The "Key=value" lines of a desktop entry.
std::map<std::string, std::string> DesktopKeys(const fs::path& file) {
    // Each line is cut at its first '=', so a value may hold further ones: "A=b=c" gives key "A"
    // and value "b=c". Group headings without '=' and comment lines are passed over, and a key
    // that comes twice keeps its last value.
    std::map<std::string, std::string> keys;
    std::istringstream lines(Files::ReadText(file));
    for (std::string line; std::getline(lines, line);)
        if (const size_t eq = line.find('='); eq != std::string::npos && line[0] != '#')
            keys[line.substr(0, eq)] = line.substr(eq + 1);
    return keys;
}

class Installed : public testutil::TempDataFolder {
protected:
    void SetUp() override {
        TempDataFolder::SetUp();
        prefix = dir / "prefix";
        elsewhere = dir / "elsewhere";
        fs::create_directories(elsewhere);
        const ProgramRun install = RunProgram(VELVANE_CMAKE, {"--install", VELVANE_BUILD_DIR, "--prefix", prefix});
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // half-made install.
        ASSERT_EQ(install.code, 0) << install.out << install.err;
    }

    /// `program play LEVEL --headless` on the demo level with the steering that wins it, started
    /// in `place` (its folder: `elsewhere` when not given); no assets override unless `place` sets one.
    ProgramRun PlayDemo(const std::string& program, const fs::path& level, RunPlace place = {}) {
        if (place.folder.empty()) place.folder = elsewhere;
        // Goes in at the front so that a value the caller gives for the same variable comes after
        // it in the list and takes effect.
        place.env.insert(place.env.begin(), {"VELVANE_ASSETS_DIR", std::nullopt});
        return RunProgram(program, {"play", level, "--headless", "--steer", kSteering, "--data-dir", dir / "data"}, place);
    }
    static void ExpectWin(const ProgramRun& run) {
        // The exit code is checked first because a failed run may print no JSON, and the parse
        // would then throw and hide the error text. ASSERT leaves only this function; the calling
        // test goes on.
        ASSERT_EQ(run.code, 0) << run.err;
        const nlohmann::json result = nlohmann::json::parse(run.out);
        EXPECT_EQ(result["result"], "win") << run.out;
        EXPECT_EQ(result["percent"], 100);
    }

    fs::path prefix, elsewhere;
};

TEST_F(Installed, EverythingLiesInItsPlaceUnderThePrefix) {
    for (const fs::path path : {"bin/velvane", VELVANE_INSTALL_MODULES "/velvane-window.so", "share/velvane/catalogue.json",
                                "share/velvane/collision_setups.json",
                                "share/velvane/curves.json", "share/velvane/themes.json", kInstalledLevel.c_str(),
                                "share/applications/velvane.desktop", "share/icons/hicolor/scalable/apps/velvane.svg",
                                "share/man/man6/velvane.6"})
        EXPECT_TRUE(fs::is_regular_file(prefix / path)) << path;
    // Being a regular file is not enough: the install must also keep the execute permission.
    EXPECT_EQ(::access((prefix / "bin/velvane").c_str(), X_OK), 0);
    // The packed demo level is the committed one, and each table the source tree's.
    EXPECT_EQ(Files::ReadBytes(prefix / kInstalledLevel), Files::ReadBytes(kSourceAssets / "levels/first-light.vlx"));
    // Walks the source folder rather than a fixed list, so a table added there but not installed
    // fails here. Subfolders are not entered.
    for (const auto& entry : fs::directory_iterator(kSourceAssets)) {
        if (entry.path().extension() != ".json") continue;
        EXPECT_EQ(Files::ReadText(prefix / "share/velvane" / entry.path().filename()), Files::ReadText(entry.path()))
            << entry.path();
    }
}

TEST_F(Installed, TheInstalledProgramWinsTheDemoLevelFromAnotherFolder) {
    const fs::path program = prefix / "bin/velvane";
    fs::create_directories(dir / "links");
    fs::create_symlink(program, dir / "links/velvane");
    // The installed folder stands first, so its velvane is found before any other on the machine,
    // while the rest of PATH stays usable.
    const std::string path = (prefix / "bin").string() + ":" + std::getenv("PATH");
    {
        SCOPED_TRACE("by its path");
        ExpectWin(PlayDemo(program, prefix / kInstalledLevel));
    }
    {
        // The link lies outside the prefix, with no share folder near it, so files looked for
        // beside the link itself would not be found.
        SCOPED_TRACE("through a link to it");
        ExpectWin(PlayDemo(dir / "links/velvane", prefix / kInstalledLevel));
    }
    {
        SCOPED_TRACE("found on PATH, the level named from its folder");
        // The folder is given here, so PlayDemo does not put `elsewhere` in its place, and the
        // relative level name resolves inside share/velvane.
        ExpectWin(PlayDemo("velvane", "levels/first-light.vlx", {prefix / "share/velvane", {{"PATH", path}}}));
    }
}

TEST_F(Installed, TheInstalledProgramFindsItsWindowFrontEnd) {
    // Without a display the window cannot open: the front end was found and loaded to try.
    fs::create_directories(dir / "links");
    fs::create_symlink(prefix / "bin/velvane", dir / "links/velvane");
    for (const fs::path& program : {prefix / "bin/velvane", dir / "links/velvane"}) {
        // All three variables are removed so that the outcome is the same on a desktop as on a
        // machine with no screen. The message matters as much as the code, since exit code 1 alone
        // could come from another failure.
        const ProgramRun run = RunProgram(program, {"--data-dir", (dir / "data").string()},
                                          {elsewhere, {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt},
                                                       {"SDL_VIDEODRIVER", std::nullopt}}});
        EXPECT_EQ(run.code, 1) << program;
        EXPECT_NE(run.err.find("cannot open a window"), std::string::npos) << program << ": " << run.err;
    }
}

TEST_F(Installed, ItReadsTheInstalledAssetsUnlessToldOtherwise) {
    const fs::path themes = prefix / "share/velvane/themes.json";
    // A lone brace is not complete JSON, so reading this table must fail. The error naming this
    // very path shows that the installed copy was the one read.
    Files::WriteAtomic(themes, std::string_view("{"));
    const ProgramRun broken = PlayDemo(prefix / "bin/velvane", prefix / kInstalledLevel);
    EXPECT_EQ(broken.code, 1);
    EXPECT_NE(broken.err.find(themes.string()), std::string::npos) << broken.err;
    // The installed table is still broken at this point, so a win proves that the override
    // replaced it. The empty folder lets PlayDemo choose `elsewhere`.
    ExpectWin(PlayDemo(prefix / "bin/velvane", prefix / kInstalledLevel, {{}, {{"VELVANE_ASSETS_DIR", kSourceAssets}}}));
}

TEST_F(Installed, TheManPageIsTheInstalledProgramsHelp) {
    const fs::path installed = prefix / "share/man/man6/velvane.6";
    const fs::path fresh = dir / "velvane.6";
    // The page is made again from the installed program and compared whole, so an option changed
    // without renewing the page shows up as a difference.
    const ProgramRun make =
        RunProgram(kSourceAssets.parent_path() / "scripts/make-man-page", {prefix / "bin/velvane", fresh});
    ASSERT_EQ(make.code, 0) << make.err;
    const std::string page = Files::ReadText(installed);
    EXPECT_EQ(page, Files::ReadText(fresh));

    const ProgramRun version = RunProgram(prefix / "bin/velvane", {"--version"});
    ASSERT_EQ(version.code, 0);
    // The last character of the version output, its newline, is cut off: "abc\n" becomes "abc"
    // inside the quotes. Searching backwards from position 0 can match only at the very start, so
    // this is a prefix test.
    EXPECT_EQ(page.rfind(".TH VELVANE 6 \"\" \"" + version.out.substr(0, version.out.size() - 1) + "\" \"Games\"\n", 0), 0u)
        << page.substr(0, 80);
    // The newlines on both sides pin the whole heading: "OPTIONS" is not satisfied by "START
    // OPTIONS".
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "COMMANDS", "OPTIONS", "START OPTIONS", "KEYS"})
        EXPECT_NE(page.find(std::string("\n.SH ") + section + "\n"), std::string::npos) << section;
    for (const char* entry : {"\\fB\\-\\-headless\\fR", "\\fBplay\\fR LEVEL", "\"\\fBmusic\\-vol\\fR DB\"", "\\fBEscape\\fR"})
        EXPECT_NE(page.find(std::string(".TP\n") + entry), std::string::npos) << entry;
    // It reads without a warning.
    const ProgramRun groff = RunProgram("groff", {"-man", "-ww", "-z", installed});
    EXPECT_EQ(groff.code, 0) << "groff (groff-base, see scripts/setup): " << groff.err;
    // Warnings alone need not change groff's exit code, so its error output must be empty too; -z
    // drops the formatted page.
    EXPECT_EQ(groff.err, "");
}

TEST_F(Installed, TheDesktopEntryValidatesAndStartsTheInstalledProgramWithItsIcon) {
    const fs::path entry = prefix / "share/applications/velvane.desktop";
    const ProgramRun validate = RunProgram("desktop-file-validate", {entry});
    EXPECT_EQ(validate.code, 0) << "desktop-file-validate (desktop-file-utils, see scripts/setup): " << validate.err;
    EXPECT_EQ(validate.out + validate.err, "");

    // Not const, because operator[] adds a missing key with an empty value; such a key then fails
    // its comparison instead of throwing.
    auto keys = DesktopKeys(entry);
    EXPECT_EQ(keys["Type"], "Application");
    EXPECT_EQ(keys["Exec"], "velvane");  // found on PATH, as installed in bin/
    EXPECT_TRUE(fs::is_regular_file(prefix / "bin" / keys["Exec"]));
    // The entry names its icon without folder or ending, so both are added here to reach the
    // installed file.
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/icons/hicolor/scalable/apps" / (keys["Icon"] + ".svg")))
        << keys["Icon"];
    EXPECT_EQ(keys["Categories"], "Game;ArcadeGame;");
    EXPECT_EQ(keys["Terminal"], "false");
}

}  // namespace
