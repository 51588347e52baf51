// The demo level that `velvane` plays: the committed level file is exactly what its folder of
// texts packs into (and what the build packs beside the program), its steering file wins it
// headless through the command itself, and it keeps the mix it is there to show.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <variant>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LevelTools.h"
#include "app/ProgramRun.h"
#include "app/PlayCommand.h"
#include "content/DemoLevel.h"
#include "core/TempDataFolder.h"
#include "level/LevelEvents.h"
#include "level/LevelFile.h"
#include "platform/Files.h"
#include "platform/Mp3Decoder.h"

using namespace velvane;
namespace fs = std::filesystem;

namespace {

const fs::path kSource = fs::path(VELVANE_SOURCE_ASSETS) / "levels/src/first-light";
const fs::path kCommitted = fs::path(VELVANE_SOURCE_ASSETS) / "levels/first-light.vlx";

std::vector<std::string> HeaderFields(const std::string& header) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t end; (end = header.find(';', start)) != std::string::npos; start = end + 1)
        fields.push_back(header.substr(start, end - start));
    return fields;
}

class DemoLevel : public testutil::TempDataFolder {};

/// What the screen filters show: each pass on or off, and every value its material holds.
struct FilterLook {
    std::vector<bool> on;
    std::vector<std::map<std::string, MaterialValue, std::less<>>> values;
    bool operator==(const FilterLook&) const = default;
};

void PrintTo(const FilterLook& look, std::ostream* out) {
    for (size_t slot = 0; slot < look.on.size(); ++slot) {
        *out << "\n  pass " << slot << (look.on[slot] ? " on: " : " off:");
        for (const auto& [name, value] : look.values[slot]) {
            *out << " " << name << " =";
            if (const float* f = std::get_if<float>(&value)) *out << " " << *f;
            if (const glm::vec4* v = std::get_if<glm::vec4>(&value)) *out << " " << v->x << " " << v->y << " " << v->z << " " << v->w;
        }
    }
}

FilterLook LookOf(const PlayScene& scene) {
    FilterLook look;
    for (const auto& pass : scene.filters->screenMaterial) {
        look.on.push_back(pass && pass->activePass() != nullptr);
        look.values.push_back(pass ? pass->screenMat->All() : decltype(look.values)::value_type{});
    }
    return look;
}

TEST_F(DemoLevel, CommittedFileIsAFreshPackOfItsFolder) {
    const fs::path fresh = dir / "fresh.vlx";
    ::testing::internal::CaptureStdout();
    const int code = RunPack({kSource.string(), fresh.string()});
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, 0);
    EXPECT_EQ(Files::ReadBytes(fresh), Files::ReadBytes(kCommitted))
        << "assets/levels/first-light.vlx is out of date: velvane pack " << kSource << " " << kCommitted;
    // The program plays the copy the build packed beside it, which is the same level.
    const fs::path played = DemoLevelPath();
    EXPECT_EQ(played, fs::path(VELVANE_BINARY).parent_path() / "levels/first-light.vlx");
    EXPECT_EQ(Files::ReadBytes(played), Files::ReadBytes(kCommitted));
}

TEST_F(DemoLevel, ItsSteeringFileWinsItHeadlessWithEveryPickup) {
    const testutil::ProgramRun run = testutil::RunProgram(
        VELVANE_BINARY, {"play", kCommitted, "--headless", "--steer", kSource / "steer.txt", "--data-dir", dir});
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json result = nlohmann::json::parse(run.out);
    EXPECT_EQ(result["result"], "win") << run.out;
    EXPECT_EQ(result["percent"], 100);
    const auto header = LevelFile::ReadHeader(kCommitted);
    ASSERT_TRUE(header);
    const std::vector<std::string> fields = HeaderFields(*header);
    ASSERT_GE(fields.size(), 8u);
    EXPECT_EQ(result["gems"], std::stoi(fields[6]));
    EXPECT_EQ(result["crowns"], std::stoi(fields[7]));
    EXPECT_GT(result["boxes"].get<int>(), 0);
}

TEST_F(DemoLevel, ItsSteeringFileWinsItOnLandscapeAndPortraitScreens) {
    // The finger stays on the screen, so a tall one must still reach the outer lanes.
    for (const char* screen : {"1280 720", "720 1280", "1080 2340"}) {
        SCOPED_TRACE(screen);
        const std::string size(screen);
        const testutil::ProgramRun run = testutil::RunProgram(
            VELVANE_BINARY, {"play", kCommitted, "--headless", "--screen", size.substr(0, size.find(' ')),
                             size.substr(size.find(' ') + 1), "--steer", kSource / "steer.txt", "--data-dir", dir});
        ASSERT_EQ(run.code, 0) << run.err;
        const nlohmann::json result = nlohmann::json::parse(run.out);
        EXPECT_EQ(result["result"], "win") << run.out;
    }
}

TEST_F(DemoLevel, ALaterStartRowShowsTheFiltersThatPlayingThroughShows) {
    // From row 280 the grey tint of rows 263 to 275 (and the fades before it) lie behind the
    // ball: caught up at once, they must leave the screen as the run from the start leaves it.
    PlaySettings s;
    s.level = kCommitted.string();
    s.steering = ReadSteering(Files::ReadText((kSource / "steer.txt").string()));
    s.startRow = 280;
    HeadlessPlay later(s);
    const float startZ = later.scene().ball->transform().position().z;
    const FilterLook caughtUp = LookOf(later.scene());
    EXPECT_TRUE(caughtUp.on[1]);  // the grey tint's pass, at the tint's end value as drawn
    const auto tint = later.scene().filters->tone.Shown(FilterKind::GrayScale, {0.6f, 0.9f, 1.0f, 0.8f});
    EXPECT_EQ(caughtUp.values[1].at("_Color"), MaterialValue(glm::vec4(tint[0], tint[1], tint[2], tint[3])))
        << ::testing::PrintToString(caughtUp);

    s.startRow = 0;
    HeadlessPlay through(s);
    while (through.scene().ball->transform().position().z < startZ && !through.Ended()) through.Frame();
    ASSERT_FALSE(through.Ended());
    EXPECT_EQ(LookOf(through.scene()), caughtUp);
}

TEST_F(DemoLevel, ShowsThemesFiltersOfSeveralKindsAndHasMusicToTheEnd) {
    const auto blobs = LevelFile::Read(kCommitted);
    ASSERT_TRUE(blobs);
    const std::vector<std::string> header = HeaderFields(LevelFile::DecodeText(blobs->header, "header"));
    ASSERT_GE(header.size(), 6u);
    const LevelEvents::Decoded events = LevelEvents::Decode(LevelFile::DecodeText(blobs->events, "events"));
    const std::string data = LevelFile::DecodeText(blobs->data, "data");

    std::set<int> themes;
    for (const ThemeCapsule& t : events.themes) themes.insert(t.ThemeID);
    EXPECT_GE(themes.size(), 6u);
    std::set<std::string> kinds;  // the kind code after the end row
    for (const FilterInfo& f : events.filters)
        for (const std::string& change : f.data) kinds.insert(change.substr(change.find(',') + 1, 1));
    EXPECT_GE(kinds.size(), 5u);

    const size_t rows = size_t(std::count(data.begin(), data.end(), '\n')) + 1;
    EXPECT_GE(rows, 400u);
    // The music plays until the ball is past the last row (rows ÷ speed seconds).
    const DecodedAudio music = DecodeMp3(blobs->music);
    ASSERT_GT(music.frequency, 0);
    const double seconds = double(music.samples.size()) / music.channels / music.frequency;
    const double speed = std::stod(header[4]);
    EXPECT_GE(seconds, double(rows) / speed + 1) << "the music ends before the track";
    EXPECT_LT(seconds, double(rows) / speed + 10) << "the music goes on long after the finish";
}

TEST_F(DemoLevel, ShowsEveryMovingDecorationPieceWithSpeakersPlayingAlong) {
    const auto blobs = LevelFile::Read(kCommitted);
    ASSERT_TRUE(blobs);
    const std::string data = LevelFile::DecodeText(blobs->data, "data");
    std::multiset<int> objects;  // the object ID of every cell ("tile:object..." cells)
    size_t start = 0;
    while (start < data.size()) {
        const size_t end = std::min(data.find_first_of(",\n", start), data.size());
        const std::string cell = data.substr(start, end - start);
        if (const size_t colon = cell.find(':'); colon != std::string::npos) objects.insert(std::stoi(cell.substr(colon + 1)));
        start = end + 1;
    }
    for (int id = 202; id <= 212; ++id) EXPECT_GT(objects.count(id), 0u) << "decoration " << id;
    EXPECT_GE(objects.count(202), 4u) << "speakers";
    EXPECT_GE(objects.count(203), 4u) << "drums";
}

}  // namespace
