#pragma once
// The play scene's screen-filter driver. Each filter change text ("end,kind/start/end", see
// FilterChange) starts a transition of its kind: from the trigger row to the end row the
// filter's strength follows the ball's forward position, not the clock. One transition runs per
// kind; a new change of a kind stops the running one where it stands. A transition ends on its
// end value in the frame the ball passes the end row (at once for one already behind the ball);
// its pass then stays on or is switched off depending on that value. The materials receive the
// values as `tone` draws them (FilterTone), not at the level's full strength.
//
// Slots of `screenMaterial` and the properties their materials receive:
//   0 chromatic aberration (kind 1)  "_X", "_Y"
//   1 gray scale           (kind 0)  "_Color" (alpha = strength)
//   2 negative             (kind 2)  "_ColorIntensity"
//   3 glitch               (kind 3)  "_BlockSize"
//   4 scan lines           (kind 4)  "_OpacityScanline"
//   5 hue shift            (kind 5)  "_Shift"
#include <array>
#include <string>
#include <vector>

#include "level/FilterCapsule.h"
#include "look/FilterTone.h"
#include "look/ScreenMaterial.h"
#include "look/TrackLook.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"

namespace velvane {

class FilterManager : public Component, public FilterEffects {
public:
    static constexpr int kSlots = 6;

    /// The newest live manager (set when it wakes up).
    static Ref<FilterManager> filterManager;

    /// The six passes, by slot (table above). Missing passes are skipped.
    std::array<Ref<ScreenMaterial>, kSlots> screenMaterial;
    /// Its forward coordinate is the track position in rows; taken from the globals on waking
    /// up unless the scene has set it.
    Ref<SceneObject> ball;

    /// How strongly the level's values are drawn. Only what the materials receive is toned:
    /// transitions, and whether a pass stays on, follow the level's own values.
    FilterTone tone;

    /// The running transition of each kind, if any.
    RoutineHandle Chromatic, Gray, Negative, Glitch, Scan, Hue;

    /// Starts a transition for each text, in order, all beginning at row `pos`. Texts with an
    /// unknown kind code are skipped silently; a text that cannot be read is skipped with an
    /// error in the log and leaves the running transition of its kind alone.
    void SetEffect(float pos, const std::vector<std::string>& args) override;
    /// Stops every transition and switches every pass off; the material values stay as they are.
    void DisableAll() override;
    /// Shows the change's start values at once and keeps them, with no transition (a still
    /// preview); a value that shows nothing leaves the pass off.
    void ShowStill(const FilterChange& change);
    /// Stops the transition of a kind and switches its pass off.
    void Hide(FilterKind kind);

    /// Slot in `screenMaterial` of a filter kind (kind code and slot differ for the first two).
    static int SlotOf(FilterKind kind);

protected:
    void Awake() override;

private:
    Routine Transition(FilterChange change, float start);
    RoutineHandle& HandleOf(FilterKind kind);
};

}  // namespace velvane
