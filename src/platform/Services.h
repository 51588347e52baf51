#pragma once
// Where engine-level code finds the backends of one engine: render, audio, input, the file
// picker, the screen, render settings and shader globals. Made on first use with the headless
// backends; the window backend replaces them at start. Kept in a table beside the Engine (one per
// engine, dropped once that engine is gone) and hooked to its frames:
//   frame start: input (BeginFrame, then the input source), scripted file-picker answers, hover
//   frame end:   audio update with the frame's unscaled time, then BeginFrame/Render/EndFrame
#include <memory>
#include <vector>

#include "platform/AudioSystem.h"
#include "platform/FilePicker.h"
#include "platform/Input.h"
#include "platform/Material.h"
#include "platform/RenderBackend.h"
#include "platform/RenderSettings.h"
#include "platform/Screen.h"
#include "platform/Signal.h"

namespace velvane {

class Engine;
class UiRect;

class Services {
public:
    explicit Services(Engine& engine);
    Services(const Services&) = delete;
    ~Services();

    /// The services of `engine`, made with headless backends on first use.
    static Services& Of(Engine& engine);
    /// The services of Engine::Current().
    static Services& Current();

    ScreenState screen;
    RenderSettings renderSettings;
    MaterialProperties shaderGlobals;
    InputState input;
    FilePicker filePicker;
    RenderRegistry renderables;
    /// Render every frame at its end (off: the backend is only called by whoever wants a frame).
    bool renderEachFrame = true;
    /// The game asked to end (Application::Quit); whoever runs the frames stops.
    bool quitRequested = false;

    RenderBackend& render() { return *renderBackend; }
    /// Replaces the render backend (null puts the headless one back).
    void SetRenderBackend(std::unique_ptr<RenderBackend> backend);
    AudioSystem& audio() { return *audioSystem; }
    /// Replaces the audio system; the sources registered with the old one move over.
    void SetAudioSystem(std::unique_ptr<AudioSystem> system);
    InputSource* inputSource() const { return source.get(); }
    /// Who fills the input each frame (null: nobody, the state stays as it is).
    void SetInputSource(std::shared_ptr<InputSource> s) { source = std::move(s); }

    // UiRects register while enabled, for hover events.
    void AddUiRect(UiRect* r);
    void RemoveUiRect(UiRect* r);

private:
    void FrameStarted();
    void FrameEnded();

    Engine& engine;
    std::unique_ptr<RenderBackend> renderBackend;
    std::unique_ptr<AudioSystem> audioSystem;
    std::shared_ptr<InputSource> source;
    std::vector<UiRect*> uiRects;
    Subscription started;
    Subscription ended;

    friend struct ServicesTable;
    bool EngineGone() const { return !started.Active(); }
};

}  // namespace velvane
