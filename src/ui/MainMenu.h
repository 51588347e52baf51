#pragma once
// The menu's panel slides: entering the level library (type 2) the front panorama drops away,
// the back panorama rises and the library (`name`) comes up, in staggered overlapping halves;
// entering the settings (type 1) the front panorama rises away and brings the settings panel,
// which it holds one screen below, into view. The off slides bring everything back. A panel is
// shown from the start of its on slide to the end of its off slide.
#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

namespace velvane {

class MainMenu : public Component {
public:
    static constexpr int kSettings = 1, kLibrary = 2;

    AnimationCurve easing;
    Ref<UiRect> frontPanorama, backPanorama, name;
    Ref<SceneObject> settingsPanel, libraryPanel;  // shown while slid on

    void TriggerCoroutineOn(int type);
    void TriggerCoroutineOff(int type);
    /// The panel slid on (kSettings, kLibrary), or 0 for the main menu.
    int current() const { return onType; }
    bool sliding() const { return slide.Running(); }

    /// The panels' places at progress p of a slide of `type`.
    void Place(int type, float p);

private:
    Routine Slide(int type, bool on);
    SceneObject* PanelOf(int type) const;
    RoutineHandle slide;
    int onType = 0;
};

}  // namespace velvane
