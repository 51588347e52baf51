#pragma once
// Dear ImGui in the game window: draws the scene's UI widgets and the file-picker dialog over
// each rendered frame, through ImGui's SDL2 and OpenGL 3 backends. The window owns the GL context
// and calls (GameWindow, sdlGameWindow.h, does all of this):
//
//   // once, with the window's GL context current:
//   std::string error;
//   std::unique_ptr<ImGuiLayer> ui =
//       ImGuiLayer::Create(window.handle(), window.glContext(), window.glslVersion(), error);
//   // null: no interface is drawn (log `error`); the game still runs
//   ui->SetTextureLookup([&](const std::shared_ptr<Texture>& t) { return uint64_t(renderer.TextureName(t)); });
//
//   // every polled SDL event, before the window's own handling:
//   window.SetEventHook([&](const SDL_Event& e) { return ui->ProcessEvent(e); });
//   // true: the interface took it (do not steer with it)
//
//   // every frame, once the scene and its full-screen passes are drawn into the bound
//   // framebuffer, before it is shown or read for a screenshot:
//   renderer.SetOverlay([&](int, int) { ui->Render(engine); });
//
//   // destroy it while the GL context still exists.
//
// Render draws what the scene holds at that moment; clicks and edits reach the widgets at the
// start of the engine's next frame. The first Render for an engine switches its file picker from
// scripted answers to the dialog.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct ImGuiContext;
struct SDL_Window;
typedef union SDL_Event SDL_Event;

namespace velvane {

class Engine;
class ImGuiUi;
class Texture;

class ImGuiLayer {
public:
    /// Starts ImGui for `window` and its GL context (a void* SDL_GLContext) whose shaders take
    /// `glslVersion` ("#version 330 core", "#version 300 es"); null on failure, with the reason
    /// in `error`.
    static std::unique_ptr<ImGuiLayer> Create(SDL_Window* window, void* glContext, const char* glslVersion,
                                              std::string& error);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;

    /// The renderer's GL texture name for a texture (0: not uploaded; the image is drawn plain).
    void SetTextureLookup(std::function<uint64_t(const std::shared_ptr<Texture>&)> lookup);
    /// Feeds one SDL event to ImGui; true when the interface takes it: a pointer event over a
    /// widget, in use by one or while a dialog is open, a press on a widget drawn in the last
    /// frame, or a key or text event while a text field or dialog has the keyboard. The pointer
    /// ImGui sees follows these events (the mouse, else the first finger down), so touches work
    /// widgets and a window without focus still answers its pointer.
    bool ProcessEvent(const SDL_Event& event);
    /// Draws the interface of `engine` into the bound framebuffer.
    void Render(Engine& engine);

    bool wantsPointer() const;
    bool wantsKeyboard() const;
    /// The font in use (a file path, or a note that ImGui's own is used).
    const std::string& fontName() const { return font; }

private:
    /// The pointer as the events tell it, in window points.
    struct Pointer {
        float x = 0, y = 0;
        bool known = false;    // an event placed it, and it has not left the window since
        bool down = false;
        bool pressed = false;  // went down since the last frame (so a press and release in between counts)
        bool lifted = false;   // a finger went up: after one frame there, it hovers nothing
        std::int64_t finger = -1;  // the finger that is the pointer, or -1 for the mouse
    };
    void Track(const SDL_Event& event);
    void FeedPointer();

    ImGuiLayer() = default;
    ::ImGuiContext* context = nullptr;
    SDL_Window* window = nullptr;
    Pointer pointer;
    std::unique_ptr<ImGuiUi> ui;
    std::string font;
    std::string fontWanted;  // the label font file the loaded font was chosen for
    bool sdlBackend = false;
    bool glBackend = false;
};

}  // namespace velvane
