/*
 * Runs one engine's frame loop in a window and measures it. Attach joins the interface layer to
 * the window's event hook and to the renderer's overlay. Frame then goes through events, logic,
 * drawing and presenting in that order, and adds one FrameSample with wall time, processor time,
 * draw counts and the engine's activity. The closed flag ends the loop: once it is set, nothing
 * here clears it.
 */
#include "platform/backends/sdlGameWindow.h"

#include <chrono>
#include <ctime>

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/FrameNotes.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Texture.h"
#include "platform/backends/glRenderer.h"
#include "platform/backends/imguiLayer.h"

namespace velvane {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

/// The processor time this thread (or the whole program, with the renderer's threads) has used:
/// unlike the clock, it does not grow while waiting for a core that other work holds.
double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
double ThreadCpuMs() { return CpuMs(CLOCK_THREAD_CPUTIME_ID); }
double ProcessCpuMs() { return CpuMs(CLOCK_PROCESS_CPUTIME_ID); }

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, std::string& error) {
    auto window = SdlWindow::Open(options, error);
    if (!window) return nullptr;
    return std::unique_ptr<GameWindow>(new GameWindow(std::move(window), options.antialiasing));
}

GameWindow::GameWindow(std::unique_ptr<SdlWindow> w, Antialiasing aa) : window(std::move(w)), antialiasing(aa) {}

// The renderer may outlive the window in its engine's services, overlay and all; it makes no
// call once the window's surface is gone, so the overlay is never drawn without the interface.
GameWindow::~GameWindow() = default;

void GameWindow::Attach(Engine& engine) {
    window->Attach(engine);
    window->renderer()->SetAntialiasing(antialiasing);
    Services::Of(engine).renderEachFrame = false;
    std::string error;
    interface = ImGuiLayer::Create(window->handle(), window->glContext(), window->glslVersion(), error);
    // Returning here leaves the hook and the overlay unset, so neither lambda ever holds a null
    // layer.
    if (!interface) {
        Log::Warning("the interface is not drawn: " + error);
        return;
    }
    GlRenderBackend* renderer = window->renderer();
    interface->SetTextureLookup(
        [renderer](const std::shared_ptr<Texture>& t) { return uint64_t(renderer->TextureName(t)); });
    ImGuiLayer* ui = interface.get();
    window->SetEventHook([ui](const SDL_Event& e) { return ui->ProcessEvent(e); });
    // Both lambdas keep a raw pointer to the layer and this one also refers to the engine, so both
    // objects must live as long as frames are drawn through them.
    renderer->SetOverlay([ui, &engine](int, int) { ui->Render(engine); });
}

bool GameWindow::Frame(Engine& engine, const std::function<void()>& logic) {
    if (closed) return false;
    if (!window->PumpEvents()) {
        closed = true;
        return false;
    }
    const auto start = Clock::now();
    const double processStart = ProcessCpuMs();
    const double cpuStart = ThreadCpuMs();
    logic();
    const double logicCpuMs = ThreadCpuMs() - cpuStart;
    // The logic may have called Close; leaving now skips the drawing and adds no sample for this
    // frame.
    if (closed) return false;
    const auto drawing = Clock::now();
    RenderBackend& render = Services::Of(engine).render();
    render.BeginFrame();
    render.Render(engine);
    render.EndFrame();
    window->Present();
    const RenderStats& s = render.stats();
    FrameSample sample;
    sample.drawCalls = s.drawCalls;
    sample.triangles = s.triangles;
    // Wall time beside processor time shows waiting: 12 ms of logicMs with 5 ms of logicCpuMs
    // means the thread was off the processor for about 7 ms.
    sample.logicMs = Ms(drawing - start);
    sample.renderMs = Ms(Clock::now() - drawing);
    sample.logicCpuMs = logicCpuMs;
    // This covers logic, drawing and the process's other threads, so it can exceed the wall time:
    // three threads busy for 4 ms add up to 12.
    sample.frameCpuMs = ProcessCpuMs() - processStart;
    Describe(engine, sample);
    measured.Add(std::move(sample));
    return true;
}

void GameWindow::Describe(Engine& engine, FrameSample& sample) {
    sample.frame = engine.time.frameCount;
    Engine::Activity a = engine.TakeActivity();
    sample.objectsMade = a.objectsMade;
    sample.objectsDestroyed = a.objectsDestroyed;
    sample.slowestCall = std::move(a.slowestCall);
    sample.slowestCallMs = a.slowestCallMs;
    sample.routinesMs = a.routinesMs;
    sample.notes = FrameNotes::Take();
    if (const GlRenderBackend* renderer = window->renderer()) {
        const GlResourceStats r = renderer->resources();
        // The renderer's counts run on from frame to frame, so the difference to the last total is
        // this frame's share: 40 before and 43 now gives 3. The first sample also takes in uploads
        // made before it, as uploadsSoFar starts at zero.
        const uint64_t uploads = r.meshUploads + r.textureUploads;
        sample.uploads = uploads - uploadsSoFar;
        uploadsSoFar = uploads;
    }
}

void GameWindow::CollectDetails(Engine& engine, bool on) {
    engine.timeCalls = on;
    FrameNotes::Collect(on);
}

WindowFacts GameWindow::facts() const {
    const GlRenderBackend* renderer = window->renderer();
    // Without a renderer the antialiasing is reported as Off, whatever the window's options asked
    // for.
    return {window->drawableWidth(), window->drawableHeight(), window->glRendererName(), window->glVersion(),
            std::string(AntialiasingName(renderer ? renderer->antialiasing() : Antialiasing::Off))};
}

void GameWindow::DrawToWindow(bool on) {
    if (GlRenderBackend* renderer = window->renderer()) renderer->DrawToWindow(on);
}

void GameWindow::CaptureThisFrame() {
    if (GlRenderBackend* renderer = window->renderer()) renderer->CaptureNextFrame();
}

std::shared_ptr<Texture> GameWindow::Screenshot() const {
    GlRenderBackend* renderer = window->renderer();
    return renderer ? renderer->Screenshot() : nullptr;
}

}  // namespace velvane
