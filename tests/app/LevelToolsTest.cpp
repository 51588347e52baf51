// velvane unpack / pack / info: files written, the JSON description, and one clear line on
// stderr for every kind of bad level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "app/LevelTools.h"
#include "core/TempDataFolder.h"
#include "level/LevelDecompiler.h"
#include "level/LevelFile.h"
#include "platform/Files.h"

using namespace velvane;
namespace fs = std::filesystem;

namespace {

const std::string kFixtures = std::string(VELVANE_FIXTURES) + "/levels/";

struct ToolRun {
    int code;
    std::string out, err;
};

ToolRun Call(int (*tool)(const std::vector<std::string>&), const std::vector<std::string>& args) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = tool(args);
    std::fflush(stdout);
    std::string out = ::testing::internal::GetCapturedStdout();
    return {code, out, ::testing::internal::GetCapturedStderr()};
}

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

class LevelTools : public testutil::TempDataFolder {
protected:
    std::string Level(std::string_view header, std::string_view events, std::string_view data,
                      std::vector<uint8_t> music = LevelFile::kNoMusic) {
        const std::string path = (dir / ("level" + std::to_string(count++))).string();
        LevelFile::Write(path, LevelFile::Encode(header, events, data, std::move(music)));
        return path;
    }
    int count = 0;
};

TEST_F(LevelTools, UnpackWritesTheTextsExactly) {
    const fs::path out = dir / "made" / "here";
    const ToolRun r = Call(RunUnpack, {kFixtures + "golden.vlx", out.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    for (const char* name : {"Header.txt", "Events.txt", "Data.txt", "music.mp3"})
        EXPECT_EQ(Files::ReadBytes(out / name), Files::ReadBytes(kFixtures + "golden/" + name)) << name;

    const ToolRun silent = Call(RunUnpack, {kFixtures + "nomusic.vlx", (dir / "quiet").string()});
    EXPECT_EQ(silent.code, 0) << silent.err;
    EXPECT_TRUE(Files::Exists(dir / "quiet" / "Data.txt"));
    EXPECT_FALSE(Files::Exists(dir / "quiet" / "music.mp3"));

    // Unpacking a level without music over a folder that has one: the old music must not be packed later.
    ASSERT_EQ(Call(RunUnpack, {kFixtures + "nomusic.vlx", out.string()}).code, 0);
    EXPECT_FALSE(Files::Exists(out / "music.mp3"));
}

TEST_F(LevelTools, SavedLevelSurvivesUnpackAndPack) {
    LevelDecompiler saved;
    saved.levelHeader = "VLX380-1b;Ünö \U0001F3B5;false;null;7;36;0;0;false;false;false;";
    saved.levelEvents = ";";
    saved.levelData = "1,1,1,1,1\r\n1,1,1,1,1\n";
    saved.music = Bytes("ID3 and more music");
    const std::string level = (dir / "saved").string();
    saved.SaveLevel(level);

    ASSERT_EQ(Call(RunUnpack, {level, (dir / "texts").string()}).code, 0);
    EXPECT_EQ(Files::ReadText(dir / "texts" / "Header.txt"), saved.levelHeader);
    EXPECT_EQ(Files::ReadText(dir / "texts" / "Data.txt"), saved.levelData);
    ASSERT_EQ(Call(RunPack, {(dir / "texts").string(), (dir / "packed").string()}).code, 0);
    // Encoding is deterministic, so packing the unpacked texts gives the saved file back.
    EXPECT_EQ(Files::ReadBytes(dir / "packed"), Files::ReadBytes(level));

    Files::Delete(dir / "texts" / "music.mp3");
    ASSERT_EQ(Call(RunPack, {(dir / "texts").string(), (dir / "new").string()}).code, 0);
    LevelDecompiler loaded;
    ASSERT_TRUE(loaded.LoadLevel((dir / "new").string()));
    EXPECT_EQ(loaded.music, LevelFile::kNoMusic);
    EXPECT_EQ(loaded.levelData, saved.levelData);
}

TEST_F(LevelTools, InfoDescribesTheLevel) {
    const ToolRun r = Call(RunInfo, {kFixtures + "golden.vlx"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.find("opensesame"), std::string::npos);  // the edit password
    const auto info = nlohmann::json::parse(r.out);
    EXPECT_EQ(info["name"], "Golden Run Ünö 🎵");
    EXPECT_EQ(info["author"], "Anna Kowalczyk");
    EXPECT_EQ(info["password_set"], true);
    EXPECT_FLOAT_EQ(info["speed"].get<float>(), 7.5f);  // written "7,5"
    EXPECT_FLOAT_EQ(info["length"].get<float>(), 42);
    EXPECT_EQ(info["gems"], 3);
    EXPECT_EQ(info["crowns"], 1);
    EXPECT_EQ(info["portal"], true);
    EXPECT_EQ(info["invincible"], false);
    EXPECT_EQ(info["rows"], 8);
    EXPECT_EQ(info["themes"], 2);
    EXPECT_EQ(info["filters"], 1);
    EXPECT_EQ(info["music_bytes"], 45);
    EXPECT_EQ(info["header"], (nlohmann::json{{"0", "VLX380-1b"}, {"10", "false"}, {"11", ""}}));
}

TEST_F(LevelTools, InfoCountsAFinalEmptyRowAndAShortLength) {
    const ToolRun r = Call(RunInfo, {Level("V;null;null;;8;2;0;0;;false", ";", "1,1,1,1,1\n")});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto info = nlohmann::json::parse(r.out);
    EXPECT_EQ(info["rows"], 2);
    EXPECT_FLOAT_EQ(info["length"].get<float>(), 5);
    EXPECT_EQ(info["password_set"], false);
    EXPECT_EQ(info["portal"], false);
    EXPECT_EQ(info["themes"], 0);
}

TEST_F(LevelTools, BadLevelsGiveOneClearLine) {
    const std::string header = "VLX380-1b;null;false;null;7;36;0;0;false;false;false;";
    std::ofstream(dir / "text") << header;
    const auto good = Files::ReadBytes(Level(header, ";", "1,1,1,1,1"));
    std::ofstream(dir / "nine", std::ios::binary).write(reinterpret_cast<const char*>(good.data()), 9);
    auto blobs = LevelFile::Parse(good).value();
    blobs.header.at(2) ^= 0xFF;  // GZIP compression method
    LevelFile::Write(dir / "damaged", blobs);

    struct Case {
        const char* name;
        std::string level;
        std::string message;   // the line must contain this
        bool unpackFails;      // unpack only decodes the texts; info checks what they say
    } cases[] = {
        {"missing", (dir / "missing").string(), "cannot open", true},
        {"not a level", (dir / "text").string(), "not a level file", true},
        {"nine bytes", (dir / "nine").string(), "level file is truncated: the header length is missing", true},
        {"damaged blob", (dir / "damaged").string(), "header text is damaged: GZIP data is damaged", true},
        {"six cells", Level(header, ";", "1,1,1,1,1\n1,1,1,1,1,1"), "data text line 2 has 6 cells", false},
        {"bad cell", Level(header, ";", "1,x,1,1,1"), "data text line 1, column 2", false},
        {"bad theme", Level(header, "1:zz,3:0,0;", "1,1,1,1,1"), "events text entry 1", false},
        {"few fields", Level("VLX380-1b;null;false;null;7", ";", "1,1,1,1,1"), "header text has 5 fields", false},
        {"bad speed", Level("V;n;a;p;fast;36;0;0;false;false;false;", ";", ""), "header field 4 (speed)", false},
        {"gems below 0", Level("V;n;a;p;7;36;-1;0;false;false;false;", ";", ""), "header field 6 (gems)", false},
    };
    for (const auto& c : cases) {
        const ToolRun info = Call(RunInfo, {c.level});
        EXPECT_EQ(info.code, 1) << c.name;
        EXPECT_EQ(info.out, "") << c.name;
        EXPECT_EQ(std::count(info.err.begin(), info.err.end(), '\n'), 1) << c.name << ": " << info.err;
        EXPECT_NE(info.err.find(c.message), std::string::npos) << c.name << ": " << info.err;
        EXPECT_EQ(info.err.rfind("velvane info: ", 0), 0u) << info.err;

        const ToolRun unpack = Call(RunUnpack, {c.level, (dir / "out").string()});
        EXPECT_EQ(unpack.code, c.unpackFails ? 1 : 0) << c.name << ": " << unpack.err;
    }
}

TEST_F(LevelTools, PackNeedsTheThreeTexts) {
    fs::create_directories(dir / "half");
    std::ofstream(dir / "half" / "Header.txt") << "h";
    const ToolRun r = Call(RunPack, {(dir / "half").string(), (dir / "level").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Events.txt"), std::string::npos) << r.err;
    EXPECT_FALSE(Files::Exists(dir / "level"));
}

TEST_F(LevelTools, WrongOperandCountIsAUsageError) {
    EXPECT_EQ(Call(RunUnpack, {"only-one"}).code, 2);
    EXPECT_EQ(Call(RunPack, {}).code, 2);
    const ToolRun r = Call(RunInfo, {"a", "b"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("usage: velvane info LEVEL"), std::string::npos);
}

}  // namespace
