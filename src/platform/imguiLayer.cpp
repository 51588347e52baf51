/*
 * Runs one Dear ImGui context on top of a window's SDL events and OpenGL context. Create builds
 * the context, the fonts and both backends; after that ProcessEvent feeds events in and says
 * whether the interface claims them, and Render builds and draws one interface frame. ImGui's
 * current context is global state, so the destructor, ProcessEvent and Render each select this
 * layer's own before they call ImGui.
 */
#include "platform/imguiLayer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "platform/imguiUi.h"

namespace velvane {

std::unique_ptr<ImGuiLayer> ImGuiLayer::Create(SDL_Window* window, void* glContext, const char* glslVersion,
                                              std::string& error) {
    IMGUI_CHECKVERSION();
    // Owned from here on, so an early return below runs the destructor, which shuts down only the
    // backends that did start.
    std::unique_ptr<ImGuiLayer> layer(new ImGuiLayer());
    layer->context = ImGui::CreateContext();
    ImGui::SetCurrentContext(layer->context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the interface is stored between runs
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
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
    // Both backends keep their state in the ImGui context, so they shut down before it is
    // destroyed. The GL context must still be alive and current here, since GL objects are
    // deleted.
    if (glBackend) ImGui_ImplOpenGL3_Shutdown();
    if (sdlBackend) ImGui_ImplSDL2_Shutdown();
    ui.reset();
    ImGui::DestroyContext(context);
}

void ImGuiLayer::SetTextureLookup(std::function<uint64_t(const std::shared_ptr<Texture>&)> lookup) { ui->SetTextureLookup(std::move(lookup)); }

// ImGui receives the event whatever the answer is; the result only tells the caller whether the
// interface wants that pointer or keyboard input. Other events, such as window changes, are never
// claimed.
bool ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    ImGui::SetCurrentContext(context);
    ImGui_ImplSDL2_ProcessEvent(&event);
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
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
    // The backends go before ImGui::NewFrame, which reads the display size and frame time that the
    // SDL one fills in.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ui->Draw(engine);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

bool ImGuiLayer::wantsPointer() const { return ui->wantsPointer(); }
bool ImGuiLayer::wantsKeyboard() const { return ui->wantsKeyboard(); }

}  // namespace velvane
