// The editor core's fan-made import: the converted cells placed as if painted, in one step.
#include <exception>
#include <filesystem>

#include "editor/Editor1.h"
#include "editor/FanmadeImporter.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace velvane {

// Every failure returns before BeginStep, so a file that cannot be read or converted leaves the
// level and the history as they were.
bool Editor1::ImportFanmade(const std::string& path) {
    Log::Message("Importing");
    const std::string name = std::filesystem::path(path).filename().string();
    std::string text;
    try {
        text = Files::ReadText(path);
    } catch (const std::exception& e) {
        Log::Error("Fan-made import: cannot read " + path + ": " + e.what());
        Say("Nothing imported: " + name + " cannot be read");
        return false;
    }
    // Used when the scene has no importer; static, so one empty list serves all calls.
    static const std::vector<TileIDSet> noMap;
    const FanmadeImporter* importer = fanmadeImporter.Get();
    const FanmadeConversion c = FanmadeImporter::Convert(text, importer ? importer->tileIdMap : noMap, kRows - 1);
    // Logged before the failure is checked, so a failed conversion leaves its report too.
    for (const std::string& line : FanmadeImporter::Report(c)) Log::Error(line);
    if (c.failure) {
        Say("Nothing imported: " + *c.failure);
        return false;
    }
    BeginStep("Fan-made import");
    int refused = 0;
    for (const FanmadePlacement& p : c.placements) {
        // Touched before SetTile, so that undo has the old content.
        TouchCell(p.x, p.y);
        // A refused piece adds 1 and the loop goes on, so the rest of the level is still placed.
        refused += !SetTile(p.id, "", p.x, p.y, p.mode, true);
    }
    CommitStep();
    if (refused > 0)
        Log::Error("Fan-made import: " + std::to_string(refused) + " pieces were not placed (gems over " +
                   std::to_string(kGemCap) + ", crowns over " + std::to_string(kCrownCap) +
                   ", or IDs the palette does not list)");
    Say("Imported " + std::to_string(c.codes) + " cells from " + name);
    Notify();
    return true;
}

}  // namespace velvane
