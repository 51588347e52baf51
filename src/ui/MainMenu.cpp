/*
 * Moves the menu's panoramas and panels vertically with a coroutine that steps a progress p once
 * per frame. Both triggers stop the running slide before starting another, so only one moves the
 * panels at a time. Place turns p into positions through the easing curve, and onType remembers
 * the panel last slid on until its off slide ends.
 */
#include "ui/MainMenu.h"

#include "platform/MathUtil.h"
#include "platform/Time.h"

namespace velvane {
namespace {

void SetY(UiRect* r, float y) {
    if (r) r->anchoredPosition.y = y;  // the horizontal position stays as it is
}

}  // namespace

SceneObject* MainMenu::PanelOf(int type) const {
    return type == kSettings ? settingsPanel.Get() : type == kLibrary ? libraryPanel.Get() : nullptr;
}

void MainMenu::Place(int type, float p) {
    const auto E = [this](float v) { return easing.Evaluate(v); };
    if (type == kLibrary) {
        // At p = 0.5 the front has finished its curve, the back is halfway through its input range
        // and `name` is just starting.
        SetY(frontPanorama.Get(), -720 * E(InverseLerp(0, 0.5f, p)));
        SetY(backPanorama.Get(), 360 * E(InverseLerp(0.25f, 0.75f, p)));
        SetY(name.Get(), 256 * E(InverseLerp(0.5f, 1, p)));
    } else if (type == kSettings) {
        SetY(frontPanorama.Get(), 720 * E(p));
    }
}

void MainMenu::TriggerCoroutineOn(int type) {
    if (type != kSettings && type != kLibrary) return;
    slide.Stop();
    slide = StartRoutine(Slide(type, true));
}

void MainMenu::TriggerCoroutineOff(int type) {
    if (type != kSettings && type != kLibrary) return;
    slide.Stop();
    slide = StartRoutine(Slide(type, false));
}

Routine MainMenu::Slide(int type, bool on) {
    if (on) {
        onType = type;
        if (SceneObject* panel = PanelOf(type)) panel->SetActive(true);
    }
    float p = on ? 0.0f : 1.0f;
    const float end = on ? 1.0f : 0.0f;
    for (;;) {
        Place(type, p);
        // Exact comparison works because Clamp01 stops p at exactly 0 or 1.
        if (p == end) break;
        co_await NextFrame();
        // p changes by the seconds elapsed, so a full slide takes about one second at any frame
        // rate.
        p = Clamp01(p + (on ? 1 : -1) * Time::DeltaTime());
    }
    co_await NextFrame();  // the slide ends the frame after p reached its end
    if (!on) {
        if (SceneObject* panel = PanelOf(type)) panel->SetActive(false);
        if (onType == type) onType = 0;
    }
}

}  // namespace velvane
