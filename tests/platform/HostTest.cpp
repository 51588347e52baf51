// The desktop host: the program's own folder, the XDG rule for the data folder, and loading a
// function from a shared library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Files.h"
#include "platform/Host.h"

using namespace velvane;

namespace {

namespace fs = std::filesystem;

/// Sets (or, for nullopt, removes) an environment variable until the end of the scope.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, std::optional<std::string> value) : name(name) {
        if (const char* old = std::getenv(name)) saved = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~EnvironmentVariable() {
        if (saved) ::setenv(name, saved->c_str(), 1);
        else ::unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> saved;
};

TEST(Host, TheProgramFolderHoldsTheRunningProgram) {
    // The test programs are built beside `velvane`.
    EXPECT_EQ(Host::ProgramFolder(), fs::path(VELVANE_BINARY).parent_path());
    EXPECT_TRUE(fs::equivalent(Host::ProgramFile(), fs::path(VELVANE_BINARY).parent_path() / "test_platform"))
        << Host::ProgramFile();
}

TEST(Host, TheUserDataFolderFollowsTheXdgRules) {
    struct Case {
        std::optional<std::string> xdg, home;
        fs::path folder;
    } cases[] = {
        {"/x/data", "/home/a", "/x/data/velvane"},
        {"", "/home/a", "/home/a/.local/share/velvane"},  // empty counts as unset
        {std::nullopt, "/home/a", "/home/a/.local/share/velvane"},
        {std::nullopt, std::nullopt, ""},
        {std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        EnvironmentVariable xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(Host::UserDataFolder(), c.folder) << c.xdg.value_or("(unset)") << " " << c.home.value_or("(unset)");
    }
    // Without VELVANE_DATA_DIR or a chosen folder, the data folder is that one.
    EnvironmentVariable dataDir("VELVANE_DATA_DIR", std::nullopt), xdg("XDG_DATA_HOME", "/x/data");
    Files::ResetDataFolder();
    EXPECT_EQ(Files::ChosenDataFolder(), fs::path("/x/data/velvane"));
    Files::ResetDataFolder();
}

TEST(Host, LoadsAFunctionOrSaysWhyNot) {
    std::string error;
    using Cosine = double (*)(double);
    const auto cosine = reinterpret_cast<Cosine>(Host::LoadFunction("libm.so.6", "cos", error));
    ASSERT_NE(cosine, nullptr) << error;
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);

    EXPECT_EQ(Host::LoadFunction("/nowhere/velvane-none.so", "f", error), nullptr);
    EXPECT_NE(error.find("velvane-none.so"), std::string::npos) << error;
    error.clear();
    EXPECT_EQ(Host::LoadFunction("libm.so.6", "velvane_no_such_function", error), nullptr);
    EXPECT_NE(error.find("velvane_no_such_function"), std::string::npos) << error;
}

}  // namespace
