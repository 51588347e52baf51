#pragma once
// `velvane verify LEVEL`: shows that a level can be beaten before it is shared, by finding a
// steering that wins it with the real gameplay code, headless (level/SteeringSearch.h over
// ForkedRuns.h). The runs are those of `velvane play LEVEL --headless`: the same seed, frame
// rate, start row and start options, so the steering it finds wins there too.
//
//   velvane verify LEVEL [--start-row R] [--json] [--out STEER.txt] [--max-seconds T] [--progress]
//
// Beatable: {"beatable": true, "steer": FILE or null, "seconds", "runs", "seed", "fps",
// "startRow", "playSeconds"}, the steering written to --out. Not beatable: {"beatable": false,
// "row", "reason": "fall"|"hit"|"timeout", "column", "search": "proven"|"gave up", "seconds",
// "runs", "seed", "fps", "startRow"}: the furthest any steering got, and whether every lane
// choice was tried there ("proven") or the time limit came first ("gave up"). Exit status 0
// when beatable, 3 when not, 1 when the level cannot be loaded or the steering not written,
// 2 for a bad command line. With --progress, lines "progress: row R of F" on stderr tell the
// furthest row any steering has reached so far, F being the finish row (for a progress bar).
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "app/PlayCommand.h"
#include "level/SteeringSearch.h"

namespace velvane {

struct VerifyReport {
    SearchResult search;
    PlaySettings play;      // the runs' settings
    float playSeconds = 0;  // beatable: how long the winning run lasts, in simulated seconds
};

/// Told the furthest row reached so far and the finish row, each time the furthest moves on.
using RowsReached = std::function<void(int row, int finishRow)>;

/// Searches a steering that wins `play.level` as `velvane play --headless` with `play` runs it
/// (its steering and time limit are not used). Throws PlayLoadError when the level does not load.
VerifyReport VerifyLevel(const PlaySettings& play, const SearchLimits& limits, const RowsReached& reached = {});

/// The result object; `steerFile` is where the steering was written, if anywhere.
nlohmann::ordered_json ToJson(const VerifyReport& report, const std::optional<std::string>& steerFile);

/// `velvane verify LEVEL ...`: the result as text or (--json) one JSON object on stdout.
int RunVerify(const AppOptions& options);

}  // namespace velvane
