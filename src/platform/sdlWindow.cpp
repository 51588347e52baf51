/*
 * Opens an SDL window with a vsynced renderer and gives a game loop its event polling, presenting
 * and frame timing. Open starts SDL and fills Impl, which the other methods share; the destructor
 * takes it all down again. Present clears the window to one fixed colour and shows it.
 */
#include "platform/sdlWindow.h"

#include <SDL.h>

namespace velvane {

std::string SdlPrefPath() {
    char* p = SDL_GetPrefPath("", "velvane");
    // SDL allocates the path, so it is copied into a string and released with SDL_free; a failed
    // lookup gives an empty string.
    if (!p) return {};
    std::string path = p;
    SDL_free(p);
    return path;
}

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Uint64 lastCounter = 0;
};

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to its offscreen or dummy driver; nobody would see that
    // window, so it only counts when asked for by name (SDL_VIDEODRIVER, as smoke tests do).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (invisible && !(asked && SDL_strcmp(asked, driver) == 0)) {
        error = "no display found";
        SDL_Quit();
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->impl = std::make_unique<Impl>();
    w->impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->impl->window) {
        error = SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    // A missing renderer does not fail Open: the window is still returned, and Present then does
    // nothing.
    w->impl->renderer = SDL_CreateRenderer(w->impl->window, -1, SDL_RENDERER_PRESENTVSYNC);
    // Starts the clock, so the first FrameSeconds measures from here and not from counter zero.
    w->impl->lastCounter = SDL_GetPerformanceCounter();
    return w;
}

SdlWindow::~SdlWindow() {
    if (!impl) return;
    if (impl->renderer) SDL_DestroyRenderer(impl->renderer);
    if (impl->window) SDL_DestroyWindow(impl->window);
    SDL_Quit();
}

bool SdlWindow::PumpEvents() {
    SDL_Event e;
    // Drains the queue and drops every event but a quit, which returns at once and leaves later
    // events queued.
    while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) return false;
    return true;
}

void SdlWindow::Present() {
    if (!impl->renderer) return;
    SDL_SetRenderDrawColor(impl->renderer, 18, 20, 34, 255);
    SDL_RenderClear(impl->renderer);
    SDL_RenderPresent(impl->renderer);
}

float SdlWindow::FrameSeconds() {
    const Uint64 now = SDL_GetPerformanceCounter();
    // Ticks divided by ticks per second: 16,000,000 ticks at 1,000,000,000 per second give 0.016.
    const float s = float(double(now - impl->lastCounter) / double(SDL_GetPerformanceFrequency()));
    impl->lastCounter = now;
    return s;
}

}  // namespace velvane
