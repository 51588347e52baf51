#pragma once
// The program as a whole, as game code sees it.
namespace velvane::Application {

/// Asks the current engine's front end to end the program after this frame (the main menu's
/// quit button). Headless and in tests it only sets Services::quitRequested.
void Quit();

}  // namespace velvane::Application
