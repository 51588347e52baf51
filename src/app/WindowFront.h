#pragma once
// The window front end: everything that opens a window (the game itself, `velvane play` in a
// window, the level editor, a UI script with a window) and the window, GL, ImGui and sound
// libraries under it. It is built as a module of its own, velvane-window.so, which the program
// loads only when a window is wanted, so a command without one (info, pack, unpack, verify, a
// headless run, a command line refused) never maps those libraries. Program and module meet at one C function; the module's code calls the
// program's own (the program exports its symbols), so both come from the same build.
//
// A build that links the front end into the program (Android's single library, the test
// programs) calls the linked one and loads nothing.
#include <string>
#include <vector>

extern "C" {

/// Changes whenever the call below does, so a module of another build is refused.
#define VELVANE_WINDOW_FRONT_VERSION 1

struct VelvaneWindowCall {
    int version;              // VELVANE_WINDOW_FRONT_VERSION
    int argc;                 // the program's arguments, without its name
    const char* const* argv;
};

/// Runs the windowed mode the arguments ask for (they have been checked already); returns the
/// program's exit code.
int velvane_window_main(const VelvaneWindowCall* call);

}  // extern "C"

namespace velvane {

/// Hands the arguments to the window front end, loading it first when it is not linked in;
/// returns its exit code, or 1 when it cannot be loaded (said on stderr).
int RunWindowFront(const std::vector<std::string>& args);

}  // namespace velvane
