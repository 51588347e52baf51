#include "platform/Services.h"

#include <algorithm>
#include <unordered_map>

#include "platform/Engine.h"
#include "platform/Ui.h"

namespace velvane {

struct ServicesTable {
    // Never destroyed, so an engine that outlives static destruction can still reach it.
    static std::unordered_map<Engine*, std::unique_ptr<Services>>& Map() {
        static auto* map = new std::unordered_map<Engine*, std::unique_ptr<Services>>;
        return *map;
    }
};

Services::Services(Engine& e)
    : engine(e),
      renderBackend(std::make_unique<HeadlessRenderBackend>()),
      audioSystem(std::make_unique<HeadlessAudioSystem>()) {
    filePicker.scripted = true;
    started = engine.frameStarted.Subscribe([this] { FrameStarted(); });
    ended = engine.frameEnded.Subscribe([this] { FrameEnded(); });
}

Services::~Services() = default;

Services& Services::Of(Engine& e) {
    auto& map = ServicesTable::Map();
    auto it = map.find(&e);
    if (it != map.end() && !it->second->EngineGone()) return *it->second;
    // An entry whose engine is gone belongs to no one (a new engine may even have its address).
    std::erase_if(map, [](const auto& entry) { return entry.second->EngineGone(); });
    return *map.emplace(&e, std::make_unique<Services>(e)).first->second;
}

Services& Services::Current() { return Of(Engine::Current()); }

void Services::SetRenderBackend(std::unique_ptr<RenderBackend> backend) {
    renderBackend = backend ? std::move(backend) : std::make_unique<HeadlessRenderBackend>();
}

void Services::SetAudioSystem(std::unique_ptr<AudioSystem> system) {
    std::unique_ptr<AudioSystem> next = system ? std::move(system) : std::make_unique<HeadlessAudioSystem>();
    next->AdoptFrom(*audioSystem);
    audioSystem = std::move(next);
}

void Services::AddUiRect(UiRect* r) {
    if (std::find(uiRects.begin(), uiRects.end(), r) == uiRects.end()) uiRects.push_back(r);
}

void Services::RemoveUiRect(UiRect* r) { std::erase(uiRects, r); }

void Services::FrameStarted() {
    const TimeState& t = engine.time;
    input.BeginFrame();
    // The clocks move on only after this signal: hand the source the time the coming frame will have.
    if (source) source->Poll(input, t.unscaledTime + double(t.fixedStep ? *t.fixedStep : t.unscaledDeltaTime));
    filePicker.Update(t.frameCount + 1);
    const std::vector<UiRect*> rects = uiRects;  // handlers may enable or disable rects
    for (UiRect* r : rects) {
        if (std::find(uiRects.begin(), uiRects.end(), r) == uiRects.end()) continue;
        if (r->pointerEnter.Count() || r->pointerLeave.Count() || r->hovered()) r->UpdateHover(input.Pointer());
    }
}

void Services::FrameEnded() {
    audioSystem->Update(engine.time.unscaledDeltaTime);
    if (!renderEachFrame) return;
    renderBackend->BeginFrame();
    renderBackend->Render(engine);
    renderBackend->EndFrame();
}

RenderSettings& RenderSettings::Current() { return Services::Current().renderSettings; }

}  // namespace velvane
