#pragma once
// The game's window: an SdlWindow with the scene's interface widgets (ImGuiLayer) drawn over
// every frame, and the frame loop of one engine, each frame timed and counted (FrameStats).
// Events go to the interface first; what it does not take (a press beside every widget, keys
// while no text field has focus) reaches the game's input. Image widgets show their textures
// through the renderer's texture names.
//
//   auto window = GameWindow::Open(options, error);
//   window->Attach(engine);
//   while (window->Frame(engine, [&] { engine.Frame(window->FrameSeconds()); })) {}
//
// Once attached, the engine's services no longer draw at the end of its frame: Frame draws, so
// drawing is timed apart from the game's logic. The window must outlive the engine's frames.
#include <functional>
#include <memory>
#include <string>

#include "platform/FrameStats.h"
#include "platform/backends/sdlWindow.h"

namespace velvane {

class Engine;
class ImGuiLayer;
class Texture;

class GameWindow {
public:
    /// Opens the window; null on failure, with the reason in `error`.
    static std::unique_ptr<GameWindow> Open(const WindowOptions& options, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Gives `engine` this window's renderer, input and screen size, with the interface on top.
    /// Without ImGui (it did not start: logged) the scene is still drawn.
    void Attach(Engine& engine);
    /// One frame: the window's events, `logic` (the engine's frame), then drawing and showing
    /// it. False, and nothing drawn, once the user closed the window or Close was called (also
    /// from within `logic`).
    bool Frame(Engine& engine, const std::function<void()>& logic);
    void Close() { closed = true; }
    bool isClosed() const { return closed; }

    /// Seconds since the previous call: the measured frame time for a real-time engine frame.
    float FrameSeconds() { return window->FrameSeconds(); }
    const FrameStats& stats() const { return measured; }
    /// Times every component call and keeps the game's frame notes, so that the statistics can
    /// say what the slowest frames did (costs a little time in each frame).
    static void CollectDetails(Engine& engine, bool on);
    /// Forgets the frames so far (say, the one in which a level loaded).
    void RestartStats() { measured = FrameStats(); }
    WindowFacts facts() const;

    /// The last frame drawn, the interface included; null before the first.
    std::shared_ptr<Texture> Screenshot() const;
    /// Frames drawn straight into the window, which spares a full-screen copy each frame; then
    /// only a frame asked for with CaptureThisFrame (say, from within its logic) gives a
    /// screenshot. Off at first.
    void DrawToWindow(bool on);
    void CaptureThisFrame();
    SdlWindow& sdl() { return *window; }
    /// The interface layer; null when ImGui did not start.
    ImGuiLayer* ui() const { return interface.get(); }

private:
    GameWindow(std::unique_ptr<SdlWindow> w, Antialiasing antialiasing);

    std::unique_ptr<SdlWindow> window;
    Antialiasing antialiasing;
    std::unique_ptr<ImGuiLayer> interface;  // after the window: goes first, while the GL context exists
    void Describe(Engine& engine, FrameSample& sample);

    FrameStats measured;
    uint64_t uploadsSoFar = 0;
    bool closed = false;
};

}  // namespace velvane
