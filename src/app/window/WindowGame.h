#pragma once
// `velvane` in a window: the game from its title (scene 0), in real time, with sound, until the
// window is closed or the main menu's "Quit" is pressed. One engine and one window for the whole
// program: scenes load into the same window.
namespace velvane {

struct AppOptions;

/// Exit code 0, or 1 when no window opens. The window as the options choose (app/window/WindowChoice.h).
int RunWindowGame(const AppOptions& options);

}  // namespace velvane
