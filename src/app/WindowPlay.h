#pragma once
#include "app/PlayCommand.h"

namespace velvane {

/// `velvane play LEVEL` in a window: the play scene with the GL renderer, SDL input and sound.
/// The first click or touch starts the run; closing the window ends it. Returns the exit code.
int RunWindowPlay(const PlaySettings& settings);

}  // namespace velvane
