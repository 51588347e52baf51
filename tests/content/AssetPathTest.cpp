// Where the program looks for its assets: an explicit override, then the installed folder
// beside its own, then the build and source trees.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/AssetPath.h"
#include "core/TempDataFolder.h"

using namespace velvane;
namespace fs = std::filesystem;

namespace {

/// A prefix with the program in bin/ and some of the folders it may find beside it.
class AssetFolders : public testutil::TempDataFolder {
protected:
    void SetUp() override {
        TempDataFolder::SetUp();
        if (const char* env = std::getenv("VELVANE_ASSETS_DIR")) saved = env;
        ::unsetenv("VELVANE_ASSETS_DIR");
        fs::create_directories(dir / "bin");
    }
    void TearDown() override {
        if (saved) ::setenv("VELVANE_ASSETS_DIR", saved->c_str(), 1);
        else ::unsetenv("VELVANE_ASSETS_DIR");
        TempDataFolder::TearDown();
    }
    std::optional<std::string> saved;
};

TEST_F(AssetFolders, TheFirstPlaceThatExistsWins) {
    struct Case {
        std::vector<const char*> folders;
        std::string found;  // below the prefix; empty: the source tree this build was made from
    } cases[] = {
        {{"share/velvane", "bin/assets", "assets"}, "share/velvane"},  // installed
        {{"bin/assets", "assets"}, "bin/assets"},
        {{"assets"}, "assets"},  // build/velvane beside the source tree's assets/
        {{"share/other"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        fs::remove_all(dir / "share");
        fs::remove_all(dir / "assets");
        fs::remove_all(dir / "bin/assets");
        for (const char* folder : c.folders) fs::create_directories(dir / folder);
        const fs::path expected = c.found.empty() ? fs::path(VELVANE_SOURCE_ASSETS) : dir / c.found;
        EXPECT_EQ(fs::path(AssetPath::FolderFor((dir / "bin").string())), expected);
    }
}

TEST_F(AssetFolders, TheOverrideComesFirstAndAnUnknownProgramFolderFallsBackToTheSourceTree) {
    fs::create_directories(dir / "share/velvane");
    ::setenv("VELVANE_ASSETS_DIR", "/somewhere/else", 1);
    EXPECT_EQ(AssetPath::FolderFor((dir / "bin").string()), "/somewhere/else");
    EXPECT_EQ(AssetPath::File("themes.json"), "/somewhere/else/themes.json");
    ::unsetenv("VELVANE_ASSETS_DIR");
    EXPECT_EQ(fs::path(AssetPath::FolderFor("")), fs::path(VELVANE_SOURCE_ASSETS));
    // The test program itself runs from the build tree, which finds the source tree's assets.
    EXPECT_EQ(fs::canonical(AssetPath::Folder()), fs::canonical(VELVANE_SOURCE_ASSETS));
}

}  // namespace
