/*
 * Keeps one ImGui context running in an SDL window with OpenGL. Each SDL event goes through
 * ProcessEvent to ImGui's SDL backend and to Track, which keeps the layer's own record of a single
 * pointer, mouse or finger. Render then starts a frame, puts that pointer into ImGui's input, has
 * the ImGuiUi draw the engine's interface and sends the result to OpenGL. What ProcessEvent
 * answers rests on what the last Render left in the ImGuiUi.
 */
#include "platform/backends/imguiLayer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "platform/Ui.h"
#include "platform/backends/imguiUi.h"

namespace velvane {

// On failure the half-built layer is destroyed on return; its two backend flags tell the
// destructor which shutdowns are due.
std::unique_ptr<ImGuiLayer> ImGuiLayer::Create(SDL_Window* window, void* glContext, const char* glslVersion,
                                              std::string& error) {
    IMGUI_CHECKVERSION();
    std::unique_ptr<ImGuiLayer> layer(new ImGuiLayer());
    layer->context = ImGui::CreateContext();
    layer->window = window;
    ImGui::SetCurrentContext(layer->context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the interface is stored between runs
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    layer->fontWanted = LabelFontFile();
    layer->font = ImGuiUi::LoadFonts();
    layer->ui = std::make_unique<ImGuiUi>();
    layer->sdlBackend = ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    if (!layer->sdlBackend) {
        error = "ImGui's SDL backend did not start";
        return nullptr;
    }
    layer->glBackend = ImGui_ImplOpenGL3_Init(glslVersion ? glslVersion : "#version 330 core");
    if (!layer->glBackend) {
        error = "ImGui's OpenGL backend did not start (libGL.so.1 could not be loaded)";
        return nullptr;
    }
    return layer;
}

ImGuiLayer::~ImGuiLayer() {
    if (!context) return;
    ImGui::SetCurrentContext(context);
    // The backends need the live context to shut down, and the ImGuiUi is released by hand because
    // members would otherwise outlast DestroyContext.
    if (glBackend) ImGui_ImplOpenGL3_Shutdown();
    if (sdlBackend) ImGui_ImplSDL2_Shutdown();
    ui.reset();
    ImGui::DestroyContext(context);
}

void ImGuiLayer::SetTextureLookup(std::function<uint64_t(const std::shared_ptr<Texture>&)> lookup) { ui->SetTextureLookup(std::move(lookup)); }

void ImGuiLayer::Track(const SDL_Event& e) {
    auto place = [&](float x, float y) {
        pointer.x = x, pointer.y = y;
        pointer.known = true;
    };
    auto fingerPlace = [&](const SDL_TouchFingerEvent& f) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        // SDL gives finger positions as fractions of the window: 0.5 in a window 800 wide becomes
        // 400.
        place(f.x * float(w), f.y * float(h));
    };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // While a finger is the pointer, mouse events are ignored, so the two cannot pull it
            // back and forth.
            if (pointer.finger < 0) place(float(e.motion.x), float(e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || pointer.finger >= 0) break;
            place(float(e.button.x), float(e.button.y));
            pointer.down = e.type == SDL_MOUSEBUTTONDOWN;
            // Stays set until FeedPointer has shown it to ImGui, even if the release arrives
            // first.
            pointer.pressed = pointer.pressed || pointer.down;
            break;
        case SDL_FINGERDOWN:
            if (pointer.down) break;  // a second finger is no pointer
            pointer.finger = e.tfinger.fingerId;
            fingerPlace(e.tfinger);
            pointer.down = pointer.pressed = true;
            pointer.lifted = false;
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (e.tfinger.fingerId != pointer.finger) break;
            fingerPlace(e.tfinger);
            if (e.type == SDL_FINGERUP) {
                pointer.down = false;
                pointer.lifted = true;
                pointer.finger = -1;
            }
            break;
        case SDL_WINDOWEVENT:
            // A button held while the mouse leaves keeps its last place, so a drag is not cut off
            // at the window's edge.
            if (e.window.event == SDL_WINDOWEVENT_LEAVE && !pointer.down) pointer.known = false;
            break;
        default: break;
    }
}

void ImGuiLayer::FeedPointer() {
    // ImGui's SDL backend reads SDL's mouse state, which touches (kept from the mouse) and
    // windows without focus never change: the events decide.
    if (!pointer.known) return;
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(pointer.x, pointer.y);
    // With a mouse press and release between two frames, `down` is already false but `pressed`
    // reports the button held for this frame; the next frame reports the release.
    io.MouseDown[0] = pointer.down || pointer.pressed;
    pointer.pressed = false;
    if (pointer.lifted) pointer.known = pointer.lifted = false;
}

bool ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    ImGui::SetCurrentContext(context);
    ImGui_ImplSDL2_ProcessEvent(&event);
    // Comes before the switch, whose answers use the pointer's new place.
    Track(event);
    switch (event.type) {
        // A finger has no hover: where it comes down decides.
        case SDL_FINGERDOWN: return pointer.finger == event.tfinger.fingerId && ui->Covers(pointer.x, pointer.y);
        // The pointer may have moved since the last frame, so the press is also tested against the
        // areas drawn then.
        case SDL_MOUSEBUTTONDOWN: return wantsPointer() || (pointer.known && ui->Covers(pointer.x, pointer.y));
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: return wantsPointer();
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING: return wantsKeyboard();
        default: return false;
    }
}

void ImGuiLayer::Render(Engine& engine) {
    ImGui::SetCurrentContext(context);
    // The scenes name their font after the window opened: load it once it is known.
    if (fontWanted != LabelFontFile()) {
        // The wanted name is compared, not `font`: LoadFonts may return a fallback's path or a
        // note, which would never match and would reload the fonts every frame.
        fontWanted = LabelFontFile();
        font = ImGuiUi::LoadFonts();
        ImGui_ImplOpenGL3_DestroyDeviceObjects();  // the next frame makes them again, the font's texture with them
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // Must follow the SDL backend's new frame, which writes its own mouse state, and precede
    // ImGui::NewFrame, which reads it.
    FeedPointer();
    ImGui::NewFrame();
    ui->Draw(engine);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

bool ImGuiLayer::wantsPointer() const { return ui->wantsPointer(); }
bool ImGuiLayer::wantsKeyboard() const { return ui->wantsKeyboard(); }

}  // namespace velvane
