/*
 * Checks the options, searches for a steering that wins the level, then reports the result as text
 * or JSON and as an exit code. The settings and limits read from the command line go into the
 * search over forked runs, and the report it fills is the one source for both output forms and for
 * the note in the steering file. The steering is written before anything goes to stdout, so the
 * result names a file only once it exists.
 */
#include "app/VerifyCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "app/ForkedRuns.h"
#include "app/SteeringText.h"
#include "platform/Files.h"
#include "platform/MathUtil.h"

namespace velvane {
namespace {

constexpr int kNotBeatable = 3;
// What `velvane play --headless` allows a run without --max-seconds.
constexpr double kPlayDefaultSeconds = 600;

/// A figure for the result object, to the given number of decimals.
double Rounded(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return double(std::llround(v * scale)) / scale;
}

struct VerifyRequest {
    PlaySettings play;
    SearchLimits limits;
    std::optional<std::string> out;
};

VerifyRequest ReadRequest(const AppOptions& options) {
    if (options.Value("steer")) throw UsageError("--steer is for velvane play; verify writes its steering with --out FILE");
    if (options.Value("screenshot") || options.stats) throw UsageError("verify runs headless: --screenshot and --stats are for play");
    VerifyRequest r;
    AppOptions runOptions = options;
    // Erased from a copy, so ReadPlaySettings does not see it, while the original still supplies
    // it to the search limits below.
    runOptions.values.erase("max-seconds");  // the search's time limit here, not a run's
    r.play = ReadPlaySettings(runOptions);
    if (auto seconds = options.Number("max-seconds")) {
        // Written as a negated comparison so that NaN is refused too, along with zero and negative
        // numbers.
        if (!(*seconds > 0)) throw UsageError("--max-seconds needs a number of seconds above 0");
        r.limits.maxSeconds = *seconds;
    }
    r.out = options.Value("out");
    if (r.out && r.out->empty()) throw UsageError("--out needs a file name");
    return r;
}

std::string Note(const VerifyReport& report) {
    const PlaySettings& p = report.play;
    return "velvane verify: this steering wins " + std::filesystem::path(p.level).filename().string() + " (seed " +
           std::to_string(p.seed) + ", " + std::to_string(int(p.fps)) + " frames a second, from row " +
           std::to_string(int(p.startRow)) + ")";
}

std::string Where(const SearchResult& s) {
    // Any reason other than "hit" and "fall" reads as running out of time.
    const char* what = s.reason == "hit" ? "is hit" : s.reason == "fall" ? "falls" : "runs out of time";
    return "row " + std::to_string(s.row) + " (column " + std::to_string(s.column) + "), where the ball " + what;
}

void PrintText(const VerifyReport& report, const std::optional<std::string>& steerFile) {
    const SearchResult& s = report.search;
    const PlaySettings& p = report.play;
    const std::string tally = std::to_string(s.runs) + " runs, seed " + std::to_string(p.seed);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f s", s.seconds);
    if (s.beatable) {
        std::printf("%s can be beaten: a winning steering was found in %s (%s).\n", p.level.c_str(), seconds, tally.c_str());
        if (steerFile)
            std::printf("It is in %s: velvane play %s --headless --steer %s\n", steerFile->c_str(), p.level.c_str(),
                        steerFile->c_str());
        else
            std::printf("Give --out FILE to keep it.\n");
        // Past 600 seconds, play's default limit would end the run before the win. The suggested
        // limit is rounded up with a second to spare: a run of 612.3 seconds is shown as 613 and
        // gets --max-seconds 614.
        if (report.playSeconds > kPlayDefaultSeconds)
            std::printf("The winning run lasts %.0f simulated seconds: give velvane play --max-seconds %.0f to see it end.\n",
                        std::ceil(report.playSeconds), std::ceil(report.playSeconds) + 1);
    } else if (s.proven) {
        std::printf("%s cannot be beaten: no steering gets past %s.\n", p.level.c_str(), Where(s).c_str());
        std::printf("Proven: every lane choice at every row where choices matter was tried (%s, %s).\n", seconds,
                    tally.c_str());
    } else {
        std::printf("%s was not shown beatable: the furthest steering ends at %s.\n", p.level.c_str(), Where(s).c_str());
        std::printf("Gave up at the time limit (%s, %s).\n", seconds, tally.c_str());
    }
}

}  // namespace

// Builds the runs first, since the level's plan and its finish row come from them, then lets the
// search drive them. The confirmed run is asked for its length only when the search succeeded;
// otherwise playSeconds stays 0.
VerifyReport VerifyLevel(const PlaySettings& play, const SearchLimits& limits, const RowsReached& reached) {
    VerifyReport report;
    report.play = play;
    ForkedRuns runs(play);
    const int finish = RoundToInt(runs.Plan().Facts().finishZ);
    SearchProgress progress;
    // Without a listener the search gets an empty callback. Rows past the finish are capped, so
    // with a finish at row 200 a run reaching 203 is told as 200 of 200. The references captured
    // here are valid only during this call.
    if (reached) progress = [&](int row) { reached(std::min(row, finish), finish); };
    report.search = SearchSteering(runs.Plan(), runs, limits, progress);
    if (report.search.beatable) report.playSeconds = runs.Confirmed().seconds;
    report.search.runs += report.search.beatable ? 1 : 0;  // the fresh run that confirmed it
    return report;
}

// The ordered type keeps the keys in the order they are added. A win carries "steer" and
// "playSeconds"; a failure carries the furthest row, its reason, column and how the search ended
// instead.
nlohmann::ordered_json ToJson(const VerifyReport& report, const std::optional<std::string>& steerFile) {
    const SearchResult& s = report.search;
    nlohmann::ordered_json j;
    j["beatable"] = s.beatable;
    if (s.beatable) {
        // A win that was not saved still has the key, with null as its value, so a reader can rely
        // on it being there.
        j["steer"] = steerFile ? nlohmann::ordered_json(*steerFile) : nlohmann::ordered_json(nullptr);
    } else {
        j["row"] = s.row;
        j["reason"] = s.reason;
        j["column"] = s.column;
        j["search"] = s.proven ? "proven" : "gave up";
    }
    j["seconds"] = Rounded(s.seconds, 1);
    j["runs"] = s.runs;
    j["seed"] = report.play.seed;
    j["fps"] = Rounded(report.play.fps, 3);
    j["startRow"] = Rounded(report.play.startRow, 3);
    if (s.beatable) j["playSeconds"] = Rounded(report.playSeconds, 3);
    return j;
}

int RunVerify(const AppOptions& options) {
    VerifyRequest request;
    try {
        request = ReadRequest(options);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "velvane verify: %s\n", e.what());
        return 2;
    }
    RowsReached reached;
    // Progress goes to stderr, which leaves stdout to the result alone; without the option
    // `reached` stays empty and nothing is reported.
    if (options.progress)
        reached = [](int row, int finish) {
            std::fprintf(stderr, "progress: row %d of %d\n", row, finish);
            std::fflush(stderr);
        };
    VerifyReport report;
    try {
        report = VerifyLevel(request.play, request.limits, reached);
    } catch (const PlayLoadError& e) {
        std::string message = e.what();
        std::replace(message.begin(), message.end(), '\n', ' ');
        std::fprintf(stderr, "velvane verify: cannot load %s: %s\n", request.play.level.c_str(), message.c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velvane verify: %s\n", e.what());
        return 1;
    }
    std::optional<std::string> written;
    // A level not shown beatable writes no file, even with --out. If writing fails, the command
    // returns 1 with no result on stdout, although a steering was found.
    if (report.search.beatable && request.out) {
        try {
            Files::WriteAtomic(*request.out, SteeringText(report.search.steering, Note(report)));
            written = request.out;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "velvane verify: cannot write %s: %s\n", request.out->c_str(), e.what());
            return 1;
        }
    }
    if (options.json) std::printf("%s\n", ToJson(report, written).dump().c_str());
    else PrintText(report, written);
    std::fflush(stdout);
    return report.search.beatable ? 0 : kNotBeatable;
}

}  // namespace velvane
