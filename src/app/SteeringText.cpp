/*
 * Writes lane turns as steering-file text and converts them to the points a run steers by. Lanes
 * are column numbers in memory but offsets from the middle column in the text, so a turn at row
 * 12.5 to lane 3 becomes "12.5 1".
 */
#include "app/SteeringText.h"

#include <charconv>

#include "level/TrackCodes.h"

namespace velvane {

std::string SteeringText(const LaneSteering& steering, std::string_view note) {
    std::string text;
    for (size_t start = 0; start < note.size();) {
        size_t eol = note.find('\n', start);
        if (eol == std::string_view::npos) eol = note.size();
        text += "# " + std::string(note.substr(start, eol - start)) + "\n";
        start = eol + 1;
    }
    for (const LaneTurn& turn : steering) {
        char row[32];
        const auto end = std::to_chars(row, row + sizeof row, turn.row).ptr;  // shortest exact form
        text += std::string(row, end) + " " + std::to_string(turn.lane - kMiddleColumn) + "\n";
    }
    return text;
}

SteerPoint PointOf(const LaneTurn& turn) { return {turn.row, WorldX(turn.lane)}; }

// Goes through the text and ReadSteering, so the points are just those a saved file would give.
std::vector<SteerPoint> SteerPointsOf(const LaneSteering& steering) { return ReadSteering(SteeringText(steering)); }

}  // namespace velvane
