#include "platform/backends/sdlWindow.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/Engine.h"
#include "platform/FramePacer.h"
#include "platform/Services.h"
#include "platform/SoftwareRenderer.h"
#include "platform/backends/glRenderer.h"
#include "platform/backends/rendererThreads.h"
#include "platform/backends/sdlInput.h"

namespace velvane {
namespace {

struct ContextKind {
    bool gles;
    int major, minor;
};

std::string GlText(GLenum what) {
    const GLubyte* s = glGetString(what);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
}

bool Invisible(const char* driver) {
    return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

}  // namespace

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool gles = false;
    Uint64 lastCounter = 0;
    // Where vsync was asked for but refused (Xvfb, some drivers), frames are paced to the
    // display's rate instead of spinning a core at hundreds of frames a second.
    std::optional<FramePacer> pacer;
    std::shared_ptr<GlSurface> surface = std::make_shared<GlSurface>();
    std::shared_ptr<SdlInputSource> input = std::make_shared<SdlInputSource>();
    GlRenderBackend* renderer = nullptr;
    std::function<bool(const SDL_Event&)> hook;
    bool videoStarted = false;
    GLsync inFlight = nullptr;  // the frame shown last, until it is drawn

    ~Impl() {
        surface->alive = false;
        if (inFlight && context) glDeleteSync(inFlight);
        input->BindWindow(nullptr);
        input->BindScreen(nullptr);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        // Only what we started: the audio side may still use SDL.
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    /// The window and a context of one kind; false (and nothing left open) when either fails.
    bool Create(const WindowOptions& o, const ContextKind& kind, bool hidden, std::string& error) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            kind.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // A depth buffer for frames drawn straight into the window (GlRenderBackend::DrawToWindow).
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (hidden) flags |= SDL_WINDOW_HIDDEN;
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                  flags);
        if (window) context = SDL_GL_CreateContext(window);
        const bool versionOk = context && (kind.gles ? !epoxy_is_desktop_gl() && epoxy_gl_version() >= 30
                                                     : epoxy_is_desktop_gl() && epoxy_gl_version() >= 33);
        if (versionOk) {
            gles = kind.gles;
            return true;
        }
        error = context ? "the GL context is too old (" + std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + ")"
                        : std::string(SDL_GetError());
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        context = nullptr;
        window = nullptr;
        return false;
    }
};

SdlWindow::SdlWindow() : impl(std::make_unique<Impl>()) {}
SdlWindow::~SdlWindow() = default;

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height, std::string& error) {
    WindowOptions o;
    o.title = title;
    o.width = width;
    o.height = height;
    return Open(o, error);
}

bool DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = SDL_getenv(name); v && *v) return true;
    return false;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
    // The GL driver starts its threads while the window system and the context are made.
    const std::vector<int> threadsBefore = ThreadIds();
    // Touches are handled as touches; SDL's mouse copies of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const char* named = SDL_getenv("SDL_VIDEODRIVER");
    const bool driverNamed = named && *named;
    // Offscreen without a driver named: SDL's offscreen driver first, then a hidden window.
    const char* tries[2] = {nullptr, nullptr};
    int driverCount = 1;
    if (options.offscreen && !driverNamed) {
        tries[0] = "offscreen";
        tries[1] = "";
        driverCount = 2;
    }
    const ContextKind core{false, 3, 3}, es{true, 3, 0};
    std::vector<ContextKind> kinds = options.gles ? std::vector<ContextKind>{es} : std::vector<ContextKind>{core, es};
    // An X server that is there can still refuse a connection now and then (Xvfb under load):
    // SDL then falls back to an invisible driver. Ask again a few times before giving up.
    const bool displayExpected = SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
    int retries = displayExpected && !options.offscreen ? 5 : 0;
    for (int d = 0; d < driverCount; ++d) {
        if (tries[d]) SDL_SetHint(SDL_HINT_VIDEODRIVER, tries[d]);
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        // The hint is read at start only; a later window picks its driver afresh.
        if (tries[d]) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (!started) {
            error = SDL_GetError();
            continue;
        }
        std::unique_ptr<SdlWindow> w(new SdlWindow());
        w->impl->videoStarted = true;
        // Without a display SDL falls back to its offscreen or dummy driver; nobody would see that
        // window, so it only counts when asked for (SDL_VIDEODRIVER, or an offscreen window).
        const char* driver = SDL_GetCurrentVideoDriver();
        if (Invisible(driver) && !options.offscreen && !(driverNamed && SDL_strcmp(named, driver) == 0)) {
            error = "no display found";
            if (retries-- <= 0) return nullptr;
            w.reset();
            SDL_Delay(50);
            --d;
            continue;
        }
        for (const ContextKind& kind : kinds)
            if (w->impl->Create(options, kind, options.offscreen, error)) break;
        if (!w->impl->context) continue;
        SDL_GL_MakeCurrent(w->impl->window, w->impl->context);
        // A software renderer's threads draw on the game's cores: the logic goes first.
        if (SoftwareRenderer(w->glRendererName()))
            YieldToOtherThreads(StartedThreads(threadsBefore, ThreadIds()));
        // Adaptive vsync where the driver has it, else plain vsync; either may be refused (Xvfb).
        if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0 && SDL_GL_SetSwapInterval(1) != 0)
            w->impl->pacer.emplace(w->refreshRate());
        if (!options.vsync) SDL_GL_SetSwapInterval(0);
        w->impl->input->BindWindow(w->impl->window);
        w->UpdateSize();
        w->impl->lastCounter = SDL_GetPerformanceCounter();
        return w;
    }
    return nullptr;
}

void SdlWindow::Attach(Engine& engine) {
    Services& services = Services::Of(engine);
    auto backend = std::make_unique<GlRenderBackend>(impl->gles, impl->surface);
    impl->renderer = backend.get();
    services.SetRenderBackend(std::move(backend));
    impl->input->BindScreen(&services.screen);
    services.SetInputSource(impl->input);
    services.screen.width = impl->surface->width;
    services.screen.height = impl->surface->height;
}

bool SdlWindow::PumpEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
             e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED))
            UpdateSize();
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED && impl->pacer)
            impl->pacer->SetRefreshRate(refreshRate());  // another display may run at 90 or 120 Hz
        const bool release = e.type == SDL_MOUSEBUTTONUP || e.type == SDL_KEYUP || e.type == SDL_FINGERUP ||
                             e.type == SDL_WINDOWEVENT;
        if (!(impl->hook && impl->hook(e) && !release)) impl->input->HandleEvent(e);
        if (e.type == SDL_DROPFILE || e.type == SDL_DROPTEXT) SDL_free(e.drop.file);  // ours to free
    }
    return open;
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(impl->window);
    // At most one frame in flight: this one is sent, then the one before must be done. Without
    // the wait a software renderer behind SDL's offscreen driver (whose swap waits for nothing)
    // queues frame after frame, and a frame's time would measure only the sending of its draws;
    // waiting for this very frame would keep the next one from being prepared meanwhile.
    GLsync sent = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    if (impl->inFlight) {
        glClientWaitSync(impl->inFlight, GL_SYNC_FLUSH_COMMANDS_BIT, 2'000'000'000);
        glDeleteSync(impl->inFlight);
    }
    impl->inFlight = sent;
    if (!impl->pacer) return;
    const double now = double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
    if (const double wait = impl->pacer->WaitBeforeNext(now); wait > 0) SDL_Delay(Uint32(wait * 1000));
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(impl->window);
    return SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 ? mode.refresh_rate : 0;
}

float SdlWindow::FrameSeconds() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const float s = float(double(now - impl->lastCounter) / double(SDL_GetPerformanceFrequency()));
    impl->lastCounter = now;
    return s;
}

void SdlWindow::SetSize(int width, int height) {
    SDL_SetWindowSize(impl->window, width, height);
    UpdateSize();
}

void SdlWindow::UpdateSize() {
    int pw = 0, ph = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(impl->window, &pw, &ph);
    SDL_GL_GetDrawableSize(impl->window, &dw, &dh);
    impl->surface->width = std::max(dw, 1);
    impl->surface->height = std::max(dh, 1);
    impl->input->SetSurface(pw, ph, dw, dh);
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(impl->window), &dpi, nullptr, nullptr) != 0 || dpi <= 0)
        dpi = 96.0f * float(std::max(dw, 1)) / float(std::max(pw, 1));
    impl->input->SetDpi(dpi);
}

int SdlWindow::drawableWidth() const { return impl->surface->width; }
int SdlWindow::drawableHeight() const { return impl->surface->height; }
bool SdlWindow::gles() const { return impl->gles; }

std::string SdlWindow::glDescription() const { return GlText(GL_VERSION) + " | " + GlText(GL_RENDERER); }
std::string SdlWindow::glRendererName() const { return GlText(GL_RENDERER); }
std::string SdlWindow::glVersion() const { return GlText(GL_VERSION); }

GlRenderBackend* SdlWindow::renderer() const { return impl->renderer; }
SdlInputSource& SdlWindow::input() const { return *impl->input; }
SDL_Window* SdlWindow::handle() const { return impl->window; }
void* SdlWindow::glContext() const { return impl->context; }
const char* SdlWindow::glslVersion() const { return impl->gles ? "#version 300 es" : "#version 330 core"; }
void SdlWindow::SetEventHook(std::function<bool(const SDL_Event&)> hook) { impl->hook = std::move(hook); }

}  // namespace velvane
