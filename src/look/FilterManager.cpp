/*
 * Turns filter change texts into material values that follow the ball. SetEffect parses each text
 * and starts a Transition coroutine, which writes toned values frame by frame and finally decides
 * whether the pass stays on. Kinds run independently: SlotOf picks the pass and HandleOf the
 * running routine, so both must agree on the slot order. ShowStill and Hide work without the
 * coroutine and therefore stop it first.
 */
#include "look/FilterManager.h"

#include <cmath>
#include <memory>

#include "core/MainValues.h"
#include "core/NumberFormat.h"
#include "platform/FrameNotes.h"
#include "platform/Log.h"
#include "platform/MathUtil.h"

namespace velvane {

using GlobalValues::MainValues;

Ref<FilterManager> FilterManager::filterManager;

namespace {

using Values = std::array<float, 4>;

const char* PropertyOf(FilterKind kind) {
    switch (kind) {
        case FilterKind::GrayScale: return "_Color";
        case FilterKind::ChromaticAberration: return "_X";  // and "_Y"
        case FilterKind::Negative: return "_ColorIntensity";
        case FilterKind::Glitch: return "_BlockSize";
        case FilterKind::ScanLines: return "_OpacityScanline";
        case FilterKind::HueShift: return "_Shift";
    }
    return "";
}

/// Gives the material the level's values `level` as `tone` draws them.
void Write(Material* material, FilterKind kind, const Values& level, const FilterTone& tone) {
    if (!material) return;
    const Values v = tone.Shown(kind, level);
    switch (kind) {
        case FilterKind::GrayScale: material->SetColor("_Color", Color{v[0], v[1], v[2], v[3]}); break;
        case FilterKind::ChromaticAberration:
            material->SetFloat("_X", v[0]);
            material->SetFloat("_Y", v[1]);
            break;
        default: material->SetFloat(PropertyOf(kind), v[0]);
    }
}

Values Between(const Values& from, const Values& to, float t) {
    Values out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = from[i] + (to[i] - from[i]) * t;
    return out;
}

/// Whether a transition that ended on `final` leaves its filter with nothing to show.
bool SwitchesOff(const FilterChange& change, const Values& final) {
    switch (change.kind) {
        case FilterKind::ChromaticAberration: return std::abs(final[0]) == 0 && std::abs(final[1]) == 0;
        case FilterKind::GrayScale: return final[3] <= 0;
        case FilterKind::Negative:
        case FilterKind::ScanLines: return final[0] <= 0;
        case FilterKind::HueShift: return final[0] <= 0 || final[0] >= 1;  // a full turn is no shift
        case FilterKind::Glitch: return change.end[0] >= FilterTone::kGlitchOff;  // shows nothing: even when not animated
    }
    return false;
}

}  // namespace

// The default branch uses the enum's own value as the slot, so the remaining kinds must keep codes
// 2 to 5; a larger code would index past the kSlots entries in HandleOf and screenMaterial.
int FilterManager::SlotOf(FilterKind kind) {
    switch (kind) {
        case FilterKind::ChromaticAberration: return 0;
        case FilterKind::GrayScale: return 1;
        default: return static_cast<int>(kind);
    }
}

// The local array holds pointers to the member handles, so the returned reference outlives it and
// assigning to that reference updates the manager.
RoutineHandle& FilterManager::HandleOf(FilterKind kind) {
    std::array<RoutineHandle*, kSlots> bySlot{&Chromatic, &Gray, &Negative, &Glitch, &Scan, &Hue};
    return *bySlot[static_cast<std::size_t>(SlotOf(kind))];
}

void FilterManager::Awake() {
    if (FilterManager* other = filterManager.Get(); other && other != this) Log::Error("Filter Manager already exists!");
    filterManager = this;
    if (!ball) ball = MainValues::ball;
}

void FilterManager::SetEffect(float pos, const std::vector<std::string>& args) {
    for (const std::string& text : args) {
        std::optional<FilterChange> change;
        try {
            change = FilterChange::Parse(text);
        } catch (const FormatError& e) {
            Log::Error("Filter change \"" + text + "\" skipped: " + e.what());
            continue;
        }
        if (!change) continue;
        FrameNotes::Add("filter " + std::to_string(int(change->kind)));
        RoutineHandle& running = HandleOf(change->kind);
        StopRoutine(running);
        running = StartRoutine(Transition(*change, pos));
    }
}

void FilterManager::DisableAll() {
    // The kinds are spelled out, so a new one has to be added here or its transition would keep
    // running.
    for (FilterKind kind : {FilterKind::ChromaticAberration, FilterKind::GrayScale, FilterKind::Negative,
                            FilterKind::Glitch, FilterKind::ScanLines, FilterKind::HueShift})
        StopRoutine(HandleOf(kind));
    for (Ref<ScreenMaterial>& pass : screenMaterial)
        if (ScreenMaterial* p = pass.Get()) p->SetEnabled(false);
}

void FilterManager::ShowStill(const FilterChange& change) {
    StopRoutine(HandleOf(change.kind));
    ScreenMaterial* pass = screenMaterial[static_cast<std::size_t>(SlotOf(change.kind))].Get();
    if (!pass) return;
    Write(pass->screenMat.get(), change.kind, change.start, tone);
    // For the glitch, SwitchesOff looks at change.end rather than the value passed in. Setting end
    // to start makes it judge the still: a change from 1 to 3.1 shows block size 1 here and must
    // keep the pass on.
    FilterChange still = change;
    still.end = change.start;
    pass->SetEnabled(!SwitchesOff(still, change.start));
}

void FilterManager::Hide(FilterKind kind) {
    StopRoutine(HandleOf(kind));
    if (ScreenMaterial* pass = screenMaterial[static_cast<std::size_t>(SlotOf(kind))].Get()) pass->SetEnabled(false);
}

// The change is taken by value because the coroutine keeps it across frames, after the loop
// variable in SetEffect is gone. The pass is looked up again through its Ref after the waits,
// while the shared pointer keeps the material alive.
Routine FilterManager::Transition(FilterChange change, float start) {
    const Ref<ScreenMaterial> pass = screenMaterial[static_cast<std::size_t>(SlotOf(change.kind))];
    std::shared_ptr<Material> material;
    if (ScreenMaterial* p = pass.Get()) {
        p->SetEnabled(true);
        material = p->screenMat;
    }
    const float end = change.endRow;
    // A change needs more than one row to animate: from row 10, an end row of 11 writes the start
    // value and keeps it, while 12 fades. When fading from row 10 to 20, a ball at 15 gives t =
    // 0.5, so a strength going from 0 to 0.8 is 0.4 before toning.
    const bool animated = end > start + 1;
    const Values final = animated ? change.end : change.start;
    if (!animated) Write(material.get(), change.kind, change.start, tone);
    while (animated) {
        // Without a ball there is no position to follow: the transition ends where it stands.
        SceneObject* b = ball.Get();
        if (!b) break;
        const float z = b->transform.position().z;
        // The frame that passes the end row writes the end value, so a transition ends on it
        // whatever the frame rate, and one caught up behind the ball looks as if played through.
        Write(material.get(), change.kind, Between(change.start, change.end, InverseLerp(start, end, z)), tone);
        if (z > end) break;
        co_await NextFrame();
    }
    // A transition stopped from outside does not get here, so its pass stays on for whoever
    // stopped it to reuse or switch off.
    if (ScreenMaterial* p = pass.Get(); p && SwitchesOff(change, final)) p->SetEnabled(false);
}

}  // namespace velvane
