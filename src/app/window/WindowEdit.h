#pragma once
// `velvane edit` in its window (EditCommand.h): the editor scene, its test plays and the menus
// in one window, with sound; scripted (--screenshot, --max-seconds) it steps fixed frames, and
// draws offscreen where there is no display.
#include "app/EditCommand.h"

namespace velvane {

/// The exit codes of RunEdit.
int RunWindowEdit(const EditRun& run);

}  // namespace velvane
