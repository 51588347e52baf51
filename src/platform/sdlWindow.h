#pragma once
// The desktop window (SDL2). Only this backend touches SDL's video side.
#include <memory>
#include <string>

namespace velvane {

/// The platform's per-user folder for the game's data (SDL's preference path), or empty.
std::string SdlPrefPath();

class SdlWindow {
public:
    /// Opens a resizable, high-DPI aware window; on failure returns null and says why in `error`
    /// (no display, no video driver).
    static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height, std::string& error);
    ~SdlWindow();

    /// Handles pending window events; false once the user closed the window.
    bool PumpEvents();
    /// Shows the frame drawn since the last call.
    void Present();
    /// Seconds since the previous call (the measured frame time).
    float FrameSeconds();

private:
    SdlWindow() = default;
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace velvane
