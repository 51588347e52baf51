// The editor core's row markers (theme changes, filter changes, the test start position) and
// its option toggles.
#include <algorithm>

#include "core/MainValues.h"
#include "editor/Editor1.h"
#include "level/LevelHeader.h"
#include "platform/Log.h"
#include "platform/MathUtil.h"

namespace velvane {

using GlobalValues::MainValues;

namespace {

template <typename Record>
Record* RecordAt(std::vector<Record>& records, int y) {
    auto it = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.Tile == y; });
    return it == records.end() ? nullptr : &*it;
}

/// The list without the record at row y (copies of the others, in order), its marker destroyed.
template <typename Record>
std::vector<Record> Without(const std::vector<Record>& records, int y) {
    std::vector<Record> out;
    for (const Record& r : records) {
        if (r.Tile == y) {
            if (r.indicator) Destroy(r.indicator.Get());
            continue;
        }
        out.push_back(r.Copy());
    }
    return out;
}

}  // namespace

void Editor1::Select(int type) {
    SetEditor(std::uint8_t(type + 3), 1, placementArgs);
}

void Editor1::SetStartPos(std::string_view value) {
    // Typed on a device that may write "," as its decimal separator.
    std::string text(value);
    std::replace(text.begin(), text.end(), ',', '.');
    try {
        MainValues::startPos = MainValues::GetCI().ParseFloat(text);
    } catch (const FormatError& e) {
        Log::Error(std::string("Start position: ") + e.what());
    }
}

void Editor1::BlockForWindow() {
    cantInteract = true;
    awaitingWindow = true;
}

void Editor1::SetTheme(int y) {
    if (y < 0) return;
    BeginStep("Theme change");
    if (!RecordAt(themes, y)) {
        ThemeCapsule record;
        record.Tile = y;
        record.indicator = MakeMarker(themeIndicator, y, 0.05f);
        themes = AddTheme(themes, std::move(record));
    }
    if (ThemeWindow* window = themeEditor.Get()) {
        BlockForWindow();
        window->EditTheme(y);
    } else {
        CommitStep();
    }
    Notify();
}

void Editor1::SetFilter(int y) {
    if (y < 0) return;
    BeginStep("Filter change");
    if (!RecordAt(filters, y)) {
        FilterCapsule record;
        record.Tile = y;
        record.indicator = MakeMarker(filterIndicator, y, 0.075f);
        filters = GlobalValues::Methods::Append(filters, std::move(record));
    }
    if (FilterWindow* window = filterEditor.Get()) {
        BlockForWindow();
        window->EditFilter(y);
    } else {
        CommitStep();
    }
    Notify();
}

void Editor1::SetLevelStartPos(int y) {
    if (y < 3) return;
    BeginStep("Start position");
    if (startPosView && RoundToInt(startPosView->transform.position().z) == y) {
        MainValues::startPos = 0;
    } else {
        MainValues::startPos = float(y - 2);
    }
    PlaceStartMarker();
    CommitStep();
    Notify();
}

void Editor1::ClearThemeInteraction(int y) {
    themes = Without(themes, y);
    Notify();
}

void Editor1::ClearFilterInteraction(int y) {
    filters = Without(filters, y);
    Notify();
}

void Editor1::Toggle(int field, const char* logText) {
    if (field >= int(levelSettings.size())) levelSettings.resize(size_t(field) + 1);
    BeginStep(logText);
    std::string& value = levelSettings[size_t(field)];
    value = value == "true" ? "false" : "true";
    Log::Message(logText + value);
    CommitStep();
    ShowOptionMarks();
    Notify();
}

void Editor1::UsePortal() { Toggle(LevelHeader::kStartPortal, "Portal Setting is now: "); }
void Editor1::UseWudi() { Toggle(LevelHeader::kInvincibility, "WuDi is now: "); }
void Editor1::UseWangge() { Toggle(LevelHeader::kAuthor, "WangGe is opened: "); }

}  // namespace velvane
