/*
 * Keeps a parsed copy of one turret's text while its panel is open. LoadData fills the fields and
 * must come first, because the toggles and setters then change them one at a time and SaveData
 * rebuilds the whole text from them. Each setter runs its check for the message, stores a usable
 * value and writes it back into the input.
 */
#include "objects/TurretEditor.h"

#include <cmath>

#include "core/MainValues.h"
#include "objects/ArgText.h"
#include "platform/Log.h"
#include "platform/MathUtil.h"

namespace velvane {

using GlobalValues::MainValues;

void TurretEditor::LoadData(ObjectDataHost* host, std::string_view args, int column, int row, SceneObject* preview) {
    obj = preview;
    const TurretArgs a = ArgText::ReadOrDefault<TurretArgs>(ArgText::ReadTurret, args, "Turret", column, row,
                                                            "it is switched off, of group 0");
    inverse = a.inverse;
    active = a.active;
    group = a.group;
    offSet = a.offSet;
    MirrorPreview();
    // The inputs receive the raw pieces of the text, not the parsed fields, so a piece that cannot
    // be read stays visible as it was written.
    const auto parts = ArgText::Split(args, '_');
    Put(offsetEditor, ArgText::Part(parts, 2));
    Put(groupEditor, ArgText::Part(parts, 1));
    Show(inverseQM, inverse);
    Show(activeQM, active);
    ShowReason("");
    Open(host, column, row);
}

void TurretEditor::ToogleActiveState() {
    active = !active;
    Show(activeQM, active);
}

void TurretEditor::ToogleInverseState() {
    inverse = !inverse;
    MirrorPreview();
    Show(inverseQM, inverse);
}

void TurretEditor::CheckGroup(std::string_view arg) { ShowReason(GroupReason(arg, 0)); }

void TurretEditor::CheckTriggerRange(std::string_view arg) {
    const std::optional<float> typed = ArgText::Float(arg);
    const std::string rule = "the trigger range is a number of rows from 0 to 30, with \".\" before decimals";
    // A NaN would fail both range comparisons below and pass as valid, hence the finite test.
    if (!typed || !std::isfinite(*typed)) ShowReason("\"" + std::string(arg) + "\" is not a number: " + rule);
    else ShowReason(*typed < 0 || *typed > kMaxTriggerRange ? rule : "");
}

void TurretEditor::SetGroup(std::string_view arg) {
    CheckGroup(arg);
    group = TypedGroup(arg, group, 0);
    Put(groupEditor, std::to_string(group));
}

void TurretEditor::SetTriggerRange(std::string_view arg) {
    CheckTriggerRange(arg);
    // Typing "45" shows the rule but stores 30; text that is no finite number keeps the previous
    // range, which the input then shows again.
    if (const std::optional<float> typed = ArgText::Float(arg); typed && std::isfinite(*typed)) offSet = Clamp(*typed, 0.0f, kMaxTriggerRange);
    else Log::Warning("\"" + std::string(arg) + "\" is not a trigger range");
    Put(offsetEditor, MainValues::GetCI().Format(offSet));
}

void TurretEditor::SaveData() { Close(ArgText::Write(TurretArgs{inverse, active, group, offSet})); }

void TurretEditor::MirrorPreview() {
    if (obj) obj->transform.localScale = inverse ? glm::vec3(-1, 1, 1) : glm::vec3(1, 1, 1);
}

}  // namespace velvane
