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

// The first record on row y, or null if there is none. The pointer goes into the list, so it holds
// only until the list changes.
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
        // Each record on the row is dropped, not just the first. The list passed in keeps its
        // record with the destroyed marker, so the caller has to replace it with the result.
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
        // With the comma replaced above, "2,5" is read as 2.5. Text that cannot be parsed throws
        // before the assignment, so the old start position stays.
        MainValues::startPos = MainValues::GetCI().ParseFloat(text);
    } catch (const FormatError& e) {
        Log::Error(std::string("Start position: ") + e.what());
    }
}

// Call this after BeginStep, which may commit an earlier step and so clear awaitingWindow. Update
// commits the open step once cantInteract is false again.
void Editor1::BlockForWindow() {
    cantInteract = true;
    awaitingWindow = true;
}

// A row holds one record of a kind: if it already has one, no second is added and the window opens
// on that one. The step stays open while the window edits, so placing and editing are undone
// together.
template <typename Record, typename Window>
void Editor1::PlaceRecord(std::vector<Record>& records, int y, const char* what, const Ref<SceneObject>& marker,
                          float height, Window* window, void (Window::*open)(int)) {
    if (y < 0) return;
    BeginStep(what);
    if (!RecordAt(records, y)) {
        Record record;
        record.Tile = y;
        record.indicator = MakeMarker(marker, y, height);
        records = GlobalValues::Methods::Append(records, std::move(record));
    }
    // Without the window (not part of this scene) the new record stands as it is.
    if (window) {
        BlockForWindow();
        (window->*open)(y);
    } else {
        // If the row already had a record, nothing has changed and this leaves no entry in the
        // history.
        CommitStep();
    }
    Notify();
}

void Editor1::SetTheme(int y) {
    PlaceRecord(themes, y, "Theme change", themeIndicator, kThemeMarkerHeight, themeEditor.Get(), &ThemeWindow::EditTheme);
}

void Editor1::SetFilter(int y) {
    PlaceRecord(filters, y, "Filter change", filterIndicator, kFilterMarkerHeight, filterEditor.Get(),
                &FilterWindow::EditFilter);
}

// A negative row stands for the starting theme, which gets no record or marker here; the window is
// told so by -1.
void Editor1::OpenTheme(int y) {
    if (y >= 0) {
        SetTheme(y);
        return;
    }
    ThemeWindow* window = themeEditor.Get();
    if (!window) return;
    // Begun only once the window is known to exist, as nothing would close the step otherwise.
    BeginStep("Starting theme");
    BlockForWindow();
    window->EditTheme(-1);
}

// Negative rows do nothing here, because PlaceRecord turns them away.
void Editor1::OpenFilter(int y) { SetFilter(y); }

void Editor1::SetLevelStartPos(int y) {
    // Row 3 is the lowest accepted and gives a start position of 1, which keeps 0 free to mean
    // that none is set.
    if (y < 3) return;
    BeginStep("Start position");
    // Pressing the marked row again removes the start position. The row is read from the marker
    // itself, rounded to a whole cell.
    if (startPosView && RoundToInt(startPosView->transform.position().z) == y) {
        MainValues::startPos = 0;
    } else {
        MainValues::startPos = float(y - 2);
    }
    PlaceStartMarker();
    CommitStep();
    Notify();
}

// Opens no step of its own, so the removal belongs to whichever step is open, such as that of the
// theme window.
void Editor1::ClearThemeInteraction(int y) {
    themes = Without(themes, y);
    Notify();
}

void Editor1::ClearFilterInteraction(int y) {
    filters = Without(filters, y);
    Notify();
}

void Editor1::Toggle(int field, const char* logText) {
    // Grown before BeginStep takes its copy, so the added empty fields are not part of the change.
    // It also has to precede the reference below, which a resize could leave dangling.
    if (field >= int(levelSettings.size())) levelSettings.resize(size_t(field) + 1);
    BeginStep(logText);
    std::string& value = levelSettings[size_t(field)];
    // Anything other than "true", an empty field included, counts as off and becomes "true".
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
