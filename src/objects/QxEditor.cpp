/*
 * Edits a cell's tilt angle, with deg as the value carried from load to save. LoadData parses the
 * stored text into deg and opens the panel, SetData replaces deg only with an acceptable number,
 * and SaveData writes deg rather than whatever the field shows.
 */
#include "objects/QxEditor.h"

#include <string>

#include "core/MainValues.h"
#include "objects/ArgText.h"
#include "platform/Log.h"

namespace velvane {

using GlobalValues::MainValues;

namespace {
const std::string kRange = "the tilt is a whole number of degrees from " + std::to_string(QxEditor::kMinDeg) + " to " +
                           std::to_string(QxEditor::kMaxDeg);
}  // namespace

void QxEditor::LoadData(ObjectDataHost* host, std::string_view args, int column, int row) {
    Log::Message(std::string(args));
    if (const std::optional<int> read = ArgText::Int(args)) deg = *read;
    else {
        ArgText::Unreadable("Leaning piece", column, row, args, "the panel starts at 0 degrees");
        deg = 0;
    }
    Put(degEditor, MainValues::GetCI().Format(std::int32_t(deg)));
    // Clears a reason left over from the cell edited before.
    ShowReason("");
    Open(host, column, row);
}

void QxEditor::CheckData(std::string_view args) {
    const std::optional<int> typed = ArgText::Int(args);
    ShowReason(!typed ? "\"" + std::string(args) + "\" is not a whole number: " + kRange
               : *typed < kMinDeg || *typed > kMaxDeg ? kRange
                                                       : "");
}

void QxEditor::SetData(std::string_view args) {
    Log::Message(std::string(args));
    CheckData(args);
    // Out of range or no whole number: the angle stays, the reason says why.
    if (const std::optional<int> typed = ArgText::Int(args); typed && *typed >= kMinDeg && *typed <= kMaxDeg) deg = *typed;
    // The field is rewritten even after a refusal: with deg at 15, typing 95 shows the range and
    // puts 15 back.
    Put(degEditor, MainValues::GetCI().Format(std::int32_t(deg)));
}

void QxEditor::SaveData() { Close(MainValues::GetCI().Format(std::int32_t(deg))); }

}  // namespace velvane
