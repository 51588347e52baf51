// The file-picker's folder view: listing order and filter, hidden names, moving between
// folders, and which file a confirmation picks for loading and for saving.
#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/FileBrowser.h"

using namespace velvane;

namespace {

// Exercises FileBrowser against a real folder tree that is built before each test and removed
// after it. The tree mixes upper and lower case, hidden entries, a file of another type and a
// nested file, so a listing shows ordering and filtering at once. The tests read the listing, walk
// into and out of a folder, and turn typed names into chosen paths.
class FileBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("velvane-browser-" + std::to_string(::getpid()));
        // A run that was killed before TearDown may have left a tree under a process id that is
        // now reused, and its extra entries would upset the exact listings below.
        fs::remove_all(root);
        for (const char* d : {"Zeta", "alpha", ".git"}) fs::create_directories(root / d);
        for (const char* f : {"b.vlx", "A.VLX", "c.mp3", ".hidden.vlx", "alpha/inner.vlx"})
            Files::WriteAtomic(root / f, std::string_view("x"));
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
    const FileFilter level{"Level", ".vlx"};
};

using E = FileBrowser::Entry;

TEST_F(FileBrowserTest, FoldersThenMatchingFilesInNameOrder) {
    FileBrowser b(root, level);
    EXPECT_EQ(b.error(), "");
    // Order and filter both ignore case: by bytes "Zeta" would come before "alpha", and "A.VLX"
    // passes the ".vlx" filter. Folders are listed whatever the filter says.
    EXPECT_EQ(b.entries(), (std::vector<E>{{"alpha", true}, {"Zeta", true}, {"A.VLX", false}, {"b.vlx", false}}));
    b.SetFilter(std::nullopt);
    EXPECT_EQ(b.entries().back(), (E{"c.mp3", false}));
    EXPECT_EQ(b.entries().size(), 5u);

    FileBrowser missing(root / "nowhere", level);
    EXPECT_TRUE(missing.entries().empty());
    EXPECT_NE(missing.error().find("nowhere"), std::string::npos);
}

TEST_F(FileBrowserTest, MovesInAndOutOfFolders) {
    FileBrowser b(root / "alpha" / "..", level);  // kept tidy
    EXPECT_EQ(b.folder(), root);
    EXPECT_FALSE(b.Enter("b.vlx"));
    EXPECT_FALSE(b.Enter("nowhere"));
    ASSERT_TRUE(b.Enter("alpha"));
    EXPECT_EQ(b.folder(), root / "alpha");
    EXPECT_EQ(b.entries(), (std::vector<E>{{"inner.vlx", false}}));
    ASSERT_TRUE(b.Up());
    EXPECT_EQ(b.folder(), root);
    EXPECT_EQ(b.entries().size(), 4u);

    FileBrowser top("/", level);
    EXPECT_FALSE(top.Up());
}

TEST_F(FileBrowserTest, ConfirmationPicksAFile) {
    const FileBrowser b(root, level);
    using M = FileDialogMode;
    struct Case {
        const char* name;
        M mode;
        std::optional<fs::path> chosen;
    };
    // Loading accepts just an existing file. Saving adds the extension unless the name already
    // ends in it in either case, so "song.mp3" becomes "song.mp3.vlx", and it refuses a folder's
    // name or a missing parent folder.
    const std::vector<Case> cases{
        {"b.vlx", M::Load, root / "b.vlx"},
        {"missing.vlx", M::Load, std::nullopt},
        {"alpha", M::Load, std::nullopt},
        {"", M::Load, std::nullopt},
        {"new", M::Save, root / "new.vlx"},
        {"new.VLX", M::Save, root / "new.VLX"},
        {"song.mp3", M::Save, root / "song.mp3.vlx"},
        {"alpha", M::Save, std::nullopt},
        {"nowhere/x", M::Save, std::nullopt},
        {"", M::Save, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(b.Choose(c.name, c.mode), c.chosen) << c.name << " " << int(c.mode);
    const std::string full = (root / "alpha" / "inner.vlx").string();
    EXPECT_EQ(b.Choose(full, M::Load), root / "alpha" / "inner.vlx");
}

}  // namespace
