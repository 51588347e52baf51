#include "runtime/LevelLoader.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/MainValues.h"
#include "level/LevelEvents.h"
#include "level/LevelFile.h"
#include "level/LevelHeader.h"
#include "platform/Files.h"
#include "level/TrackCodes.h"
#include "platform/Log.h"
#include "platform/MathUtil.h"
#include "platform/Services.h"
#include "runtime/GameEvents.h"
#include "runtime/GameStats.h"
#include "runtime/ProgressTracking.h"
#include "runtime/TriggerEvents.h"
#include "world/TileGenerator.h"

namespace velvane {

using GlobalValues::MainValues;
using GlobalValues::Methods;

namespace {

// The result keeps the order of `objs`, so entry k belongs to enemy set k. Without a generator the
// list is empty, and the collision tables are then built from no IDs.
std::vector<std::int32_t> EnemyCollisionIDs(const TileGenerator* tg) {
    std::vector<std::int32_t> out;
    if (!tg) return out;
    out.reserve(tg->objs.size());
    for (const EnemySet& e : tg->objs) out.push_back(e.collisionID);
    return out;
}

}  // namespace

void LevelLoader::Start() { StartDecision(); }

void LevelLoader::StartDecision() {
    // This is a reference to the global, not a copy: the assignment in the new-level branch
    // changes `path` too, so that branch returns before any further comparison.
    const std::string& path = MainValues::levelPath;
    if (editor) {
        MainValues::editor = true;
        if (path == "new" || path == "new_fanmade") {
            // The editor starts from an empty grid (and imports a fan-made text itself).
            MainValues::levelPath = Methods::NextAvaliableFile();
            return;
        }
        // The text "null" stands for no chosen path. The editor asks for a file here, while the
        // play scene skips the load unless the plain-text load is on.
        if (path == "null") {
            StartRoutine(BrowseLevel());
            return;
        }
        Load();
        return;
    }
    // The plain-text load needs no path.
    if (path != "null" || (ld && ld->decriptedLoad)) Load();
}

Routine LevelLoader::BrowseLevel() {
    // The load runs after the dialog closes, long after StartDecision has returned. A cancelled
    // dialog leaves the path at "null", with nothing loaded and no failure recorded.
    FilePicker& picker = Services::Current().filePicker;
    LevelDecompiler::SetFilter(picker, LevelDecompiler::kLevelFiles);
    picker.ShowLoadDialog("Load Velvane Remake Level", "Load");
    co_await picker.WaitForDialog();
    if (!picker.confirmed) co_return;
    MainValues::levelPath = picker.path;
    Load();
}

void LevelLoader::Load() {
    // Cleared first, so that a message from an earlier load cannot outlive a later one that
    // succeeds.
    failure.clear();
    try {
        DecompileData();
    } catch (const std::exception& e) {
        failure = e.what();
        Log::Exception(failure, "loading the level " + MainValues::levelPath);
    }
}

void LevelLoader::DecompileData() {
    // Reset before anything can throw; a load that breaks off at any later step therefore leaves
    // it false.
    loaded = false;
    LevelDecompiler* level = ld.Get();
    if (!level) throw std::runtime_error("the level loader has no level component");
    if (!level->ReadTexts()) throw LevelFileError(MainValues::levelPath + " is not a level file");

    if (editor) {
        LevelMemory grid = LevelData::DecodeForEditor(level->levelData);
        LevelEvents::Decoded events = LevelEvents::Decode(level->levelEvents);
        HandToEditor(std::move(grid), std::move(events.themes), events.filters, LevelHeader::Split(level->levelHeader));
    } else {
        // The collision IDs come from the generator's enemy sets, so `objs` must be filled before
        // the load starts.
        LevelData::Decoded decoded = LevelData::Decode(level->levelData, level->Tables(EnemyCollisionIDs(tg.Get())));
        LevelEvents::Decoded events = LevelEvents::Decode(level->levelEvents);
        HandToRun(std::move(decoded), std::move(events.themes), std::move(events.filters),
                  LevelHeader::Split(level->levelHeader));
    }
    loaded = true;
}

void LevelLoader::HandToEditor(LevelMemory grid, std::vector<ThemeCapsule> themes,
                               const std::vector<FilterInfo>& filters, std::vector<std::string> header) {
    LevelEditing* editing = core1.Get();
    if (!editing) return;
    // The filter records are made first: a broken change text ends the load before the editor
    // holds half a level.
    std::vector<FilterCapsule> records = LevelEvents::MakeFilterCapsules(filters);
    for (ThemeCapsule& t : themes) editing->themes.push_back(std::move(t));
    for (FilterCapsule& f : records) editing->filters.push_back(std::move(f));
    // The grid comes last, when the editor's theme and filter lists already hold the level's
    // records.
    editing->SetData(grid, std::move(header));
}

void LevelLoader::HandToRun(LevelData::Decoded level, std::vector<ThemeCapsule> themes,
                            std::vector<FilterInfo> filters, std::vector<std::string> header) {
    using LevelHeader::Field;

    std::string speedField = Field(header, LevelHeader::kSpeed);
    std::replace(speedField.begin(), speedField.end(), ',', '.');  // levels written with a decimal comma
    // ReadFloat reads the header, not the local copy, so the corrected text has to go back first:
    // "7,5" is stored and read as "7.5".
    header[LevelHeader::kSpeed] = speedField;
    const float speed = LevelHeader::ReadFloat(header, LevelHeader::kSpeed);
    MainValues::levelSpeed = speed;
    // Lengths below 5 are raised to 5: a header value of 3 gives 5, while 40.4 stays as it is and
    // is rounded to 40 only for the generator.
    MainValues::levelLength = std::max(LevelHeader::ReadFloat(header, LevelHeader::kLength), 5.0f);
    MainValues::startPortal = LevelHeader::IsOn(Field(header, LevelHeader::kStartPortal));
    MainValues::invencible = LevelHeader::IsOn(Field(header, LevelHeader::kInvincibility));

    if (portal) portal->SetActive(MainValues::startPortal);

    // Counts, not bytes: a long level may hold more than 255 of each.
    const int gems = LevelHeader::ReadCount(header, LevelHeader::kGems);
    const int crowns = LevelHeader::ReadCount(header, LevelHeader::kCrowns);
    if (LevelInfoDisplay* display = ui.Get()) {
        display->gemsMax = gems;
        display->crownMax = crowns;
        display->boxMax = int(std::count(level.obstacles.Bytes().begin(), level.obstacles.Bytes().end(), kBox));
        display->SetLevelInfo(Field(header, LevelHeader::kName));
        display->SetLevelAuthor(Field(header, LevelHeader::kAuthor));
    }

    // Both lists are moved out here and must not be read further down.
    if (te) te->SetValues(std::move(filters), std::move(themes));
    // The maps go to the ball before generation builds the first rows: pieces built now write
    // their own ground (extending tiles), which the maps must not overwrite afterwards.
    if (ge) ge->SetCollisions(level.ground, level.obstacles);
    // Only the grid is moved out of `level`; the two collision maps are separate members and were
    // passed on above.
    if (tg) tg->SetValues(std::move(level.levelMemory), RoundToInt(MainValues::levelLength));
    if (levelTracker) levelTracker->levelSpeed = speed;
    if (gs) gs->levelSpeed = speed;

    PlayMusic();
}

void LevelLoader::PlayMusic() {
    LevelDecompiler* decompiler = ld.Get();
    if (!decompiler) return;
    // A full or read-only data folder costs the run its music, not the level.
    try {
        decompiler->WriteOutMusic();
    } catch (const FileError& e) {
        Log::Error(std::string("the level plays without its music: ") + e.what());
    }
}

}  // namespace velvane
