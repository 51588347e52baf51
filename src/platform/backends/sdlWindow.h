#pragma once
// The desktop window (SDL2) with its OpenGL context: OpenGL 3.3 core where the desktop has it,
// else OpenGL ES 3.0. Attach installs the GL render backend and the SDL input source into an
// engine's services; then each frame: PumpEvents, engine.Frame(FrameSeconds()), Present.
//
// Offscreen windows draw the same frames without showing anything (screenshots, CI): SDL's own
// offscreen driver (EGL, no display needed), else a hidden window on the display. A window that
// was not asked for offscreen refuses to open without a display, so nobody runs the game blind.
#include <functional>
#include <memory>
#include <string>

#include "platform/Antialiasing.h"

union SDL_Event;
struct SDL_Window;

namespace velvane {

class Engine;
class GlRenderBackend;
class SdlInputSource;
struct GlSurface;

/// Whether a display could show a window (X11 or Wayland), or SDL's video driver was named by
/// hand (SDL_VIDEODRIVER): where neither holds, a scripted run draws offscreen.
bool DisplayAvailable();

struct WindowOptions {
    std::string title = "Velvane";
    int width = 1280;   // in points; high-dpi screens give more pixels
    int height = 720;
    bool offscreen = false;
    bool fullscreen = false;  // the whole display (its desktop mode)
    bool vsync = true;
    /// An OpenGL ES 3.0 context even where desktop GL is available (tests of the ES shaders).
    bool gles = false;
    /// How the game's window smooths edges (GameWindow hands it to the renderer).
    Antialiasing antialiasing = Antialiasing::Auto;
};

class SdlWindow {
public:
    /// Opens the window and its GL context; on failure returns null and says why in `error`
    /// (no display, no GL 3.3 / GLES 3.0).
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
    static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Gives `engine` this window's renderer and input and its screen size. Pump events only
    /// while that engine lives.
    void Attach(Engine& engine);
    /// Handles pending events (resizes, input); false once the user closed the window.
    bool PumpEvents();
    /// Shows the frame drawn since the last call, once the one shown before it is drawn.
    void Present();
    /// The refresh rate of the window's display in Hz; 0 when unknown. A window whose vsync was
    /// refused is paced to it (FramePacer), where vsync paces it otherwise.
    int refreshRate() const;
    /// Seconds since the previous call (the measured frame time).
    float FrameSeconds();

    /// Resizes the window (in points), as the user would.
    void SetSize(int width, int height);
    int drawableWidth() const;
    int drawableHeight() const;
    bool gles() const;
    /// "OpenGL version string | renderer string" of the context.
    std::string glDescription() const;
    /// The context's renderer string alone ("llvmpipe (LLVM ...)" under Mesa's software renderer).
    std::string glRendererName() const;
    /// The context's version string alone ("OpenGL ES 3.2 Mesa ..." for an ES context).
    std::string glVersion() const;

    /// The backend Attach installed (null before); valid while the services keep it.
    GlRenderBackend* renderer() const;
    SdlInputSource& input() const;

    // For the UI layer (Dear ImGui's SDL2 and OpenGL 3 backends).
    SDL_Window* handle() const;
    void* glContext() const;
    /// The version line its GL shaders need ("#version 330 core" or "#version 300 es").
    const char* glslVersion() const;
    /// Sees every event first; returning true keeps it from the game's input (a UI that has the
    /// pointer or keyboard). Releases of buttons, keys and fingers always reach the game, so
    /// nothing stays held.
    void SetEventHook(std::function<bool(const SDL_Event&)> hook);

private:
    SdlWindow();
    void UpdateSize();
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace velvane
