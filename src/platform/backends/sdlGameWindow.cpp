#include "platform/backends/sdlGameWindow.h"

#include <chrono>

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Texture.h"
#include "platform/backends/glRenderer.h"
#include "platform/backends/imguiLayer.h"

namespace velvane {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, std::string& error) {
    auto window = SdlWindow::Open(options, error);
    if (!window) return nullptr;
    return std::unique_ptr<GameWindow>(new GameWindow(std::move(window)));
}

GameWindow::GameWindow(std::unique_ptr<SdlWindow> w) : window(std::move(w)) {}

// The renderer may outlive the window in its engine's services, overlay and all; it makes no
// call once the window's surface is gone, so the overlay is never drawn without the interface.
GameWindow::~GameWindow() = default;

void GameWindow::Attach(Engine& engine) {
    window->Attach(engine);
    Services::Of(engine).renderEachFrame = false;
    std::string error;
    interface = ImGuiLayer::Create(window->handle(), window->glContext(), window->glslVersion(), error);
    if (!interface) {
        Log::Warning("the interface is not drawn: " + error);
        return;
    }
    GlRenderBackend* renderer = window->renderer();
    interface->SetTextureLookup(
        [renderer](const std::shared_ptr<Texture>& t) { return uint64_t(renderer->TextureName(t)); });
    ImGuiLayer* ui = interface.get();
    window->SetEventHook([ui](const SDL_Event& e) { return ui->ProcessEvent(e); });
    renderer->SetOverlay([ui, &engine](int, int) { ui->Render(engine); });
}

bool GameWindow::Frame(Engine& engine, const std::function<void()>& logic) {
    if (closed) return false;
    if (!window->PumpEvents()) {
        closed = true;
        return false;
    }
    const auto start = Clock::now();
    logic();
    if (closed) return false;
    const auto drawing = Clock::now();
    RenderBackend& render = Services::Of(engine).render();
    render.BeginFrame();
    render.Render(engine);
    render.EndFrame();
    window->Present();
    const RenderStats& s = render.stats();
    measured.Add({s.drawCalls, s.triangles, Ms(drawing - start), Ms(Clock::now() - drawing)});
    return true;
}

WindowFacts GameWindow::facts() const {
    return {window->drawableWidth(), window->drawableHeight(), window->glRendererName()};
}

std::shared_ptr<Texture> GameWindow::Screenshot() const {
    GlRenderBackend* renderer = window->renderer();
    return renderer ? renderer->Screenshot() : nullptr;
}

}  // namespace velvane
