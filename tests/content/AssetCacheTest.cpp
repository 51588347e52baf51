// Assets parsed once per process: the document and the values made from it stay while the file's
// text stays, follow an edit of it, and a bad file throws without spoiling what was there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "content/AssetCache.h"
#include "content/AssetPath.h"
#include "core/TempDataFolder.h"

using namespace velvane;

namespace {

/// An assets folder of the test's own, named by VELVANE_ASSETS_DIR while the test runs.
class OwnAssets : public testutil::TempDataFolder {
protected:
    void SetUp() override {
        TempDataFolder::SetUp();
        if (const char* env = std::getenv("VELVANE_ASSETS_DIR")) saved = env;
        ::setenv("VELVANE_ASSETS_DIR", dir.c_str(), 1);
    }
    void TearDown() override {
        if (saved) ::setenv("VELVANE_ASSETS_DIR", saved->c_str(), 1);
        else ::unsetenv("VELVANE_ASSETS_DIR");
        TempDataFolder::TearDown();
    }
    void Write(const std::string& text) { std::ofstream(dir / "numbers.json", std::ios::binary) << text; }

    std::optional<std::string> saved;
};

TEST_F(OwnAssets, TheDocumentIsSharedWhileItsTextStaysAndFollowsAnEdit) {
    Write(R"({"n": 1})");
    const auto first = AssetPath::SharedJson("numbers.json");
    EXPECT_EQ(AssetPath::SharedJson("numbers.json"), first);
    Write(R"({"n": 2})");
    const auto edited = AssetPath::SharedJson("numbers.json");
    EXPECT_NE(edited, first);
    EXPECT_EQ(edited->at("n"), 2);
    EXPECT_EQ(first->at("n"), 1);  // a holder of the old document keeps it whole
}

TEST_F(OwnAssets, ABadOrMissingFileThrowsAndTheLastGoodTextIsParsedAgainOnlyWhenItChanges) {
    EXPECT_THROW(AssetPath::SharedJson("numbers.json"), std::runtime_error);
    Write(R"({"n": 1})");
    const auto good = AssetPath::SharedJson("numbers.json");
    Write(R"({"n": )");
    EXPECT_THROW(AssetPath::SharedJson("numbers.json"), std::runtime_error);
    Write(R"({"n": 3})");
    EXPECT_EQ(AssetPath::SharedJson("numbers.json")->at("n"), 3);
}

TEST_F(OwnAssets, AValueIsMadeOncePerTextAndAFailedMakeLeavesNoHalfValue) {
    int made = 0;
    AssetCache<int> cache("numbers.json", [&made](const nlohmann::json& j) {
        ++made;
        if (!j.contains("n")) throw std::runtime_error("no n");
        return j.at("n").get<int>();
    });
    Write(R"({"n": 1})");
    EXPECT_EQ(cache.Get(), 1);
    EXPECT_EQ(cache.Get(), 1);
    EXPECT_EQ(made, 1);

    Write(R"({"m": 1})");
    EXPECT_THROW(cache.Get(), std::runtime_error);
    EXPECT_THROW(cache.Get(), std::runtime_error);  // not taken for made: the text is still bad
    Write(R"({"n": 5})");
    EXPECT_EQ(cache.Get(), 5);
    EXPECT_EQ(made, 4);
}

TEST_F(OwnAssets, AnotherAssetsFolderIsAnotherDocument) {
    Write(R"({"n": 1})");
    AssetCache<int> cache("numbers.json", [](const nlohmann::json& j) { return j.at("n").get<int>(); });
    EXPECT_EQ(cache.Get(), 1);
    const std::filesystem::path other = dir / "other";
    std::filesystem::create_directories(other);
    std::ofstream(other / "numbers.json", std::ios::binary) << R"({"n": 7})";
    ::setenv("VELVANE_ASSETS_DIR", other.c_str(), 1);
    EXPECT_EQ(cache.Get(), 7);
}

}  // namespace
