#pragma once
// A turret in one cell that stays hidden until the ball comes within its trigger range, then
// pops up and fires a beam along its row, to the left (or to the right when mirrored): up to a
// turret facing it, or to the edge of the obstacle map when that side is empty. Anything else
// on that side keeps its beam off for good. Two facing turrets share one beam: the one that is
// switched delegates the beam to its partner, which shows it only while it is on itself.
// Buttons of its group switch it on and off.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/AudioSource.h"
#include "objects/TrackMaps.h"
#include "platform/Component.h"
#include "platform/ComponentRef.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Signal.h"

namespace velvane {


class Turret : public Component {
public:
    /// Beam length when nothing ends it: beyond the edge of the track.
    static constexpr float kOpenDistance = 30;
    /// The pop-up: the head drops in from this far out along its pivot's z and bounces.
    static constexpr float kHeadTravel = 0.3f;
    static constexpr float kPopUpSeconds = 1.2f;

    Ref<SceneObject> laser;       // the beam; local scale (1, 1, d) stretches it to length d
    Ref<SceneObject> turretHead;  // the head that pops up, moved along its parent's z
    Ref<Turret> front;            // the facing turret in the beam's direction
    Ref<AudioSource> sound;       // played when the beam switches on
    bool active = false;          // switched on
    bool ready = false;           // the head has popped up; before that the beam never shows
    bool obstructed = false;      // something other than a facing turret is in the way
    bool inverse = false;         // mirrored: fires to +x
    float distance = kOpenDistance;  // beam length
    ComponentRef<CellObjects> tileGenerator;
    ComponentRef<BallMaps> gameEvents;   // the ball's runtime, for its obstacle map
    int x = 0, z = 0;             // the turret's cell
    int group = 0;                // button group
    float offSet = 0;             // how far ahead of the turret the ball must be for it to pop up
    std::array<bool, 11> effector{};  // obstacle-map columns of the row under the beam

    /// Reads "{i|n}{t|f}_{group}_{range}" ("nt_3_4.5"), stores the cell and the generator,
    /// mirrors the turret when asked and starts Prepare and EnableAnim. An unreadable text gives
    /// a turret switched off, of group 0. A button of its group pressed earlier in the run decides
    /// whether it is switched on instead of the text.
    void SetUp(std::string_view args, int x, int z, CellObjects* tg);
    /// Button signal: a signal of its group switches it.
    void Trigger(int groupID, bool state);
    /// Shows or hides the beam. `linked`: the partner delegates to this turret. `discrete`:
    /// quietly (no sound on showing; on hiding the cells are cleared first).
    void SetState(bool state, bool linked, bool discrete);

    /// One frame on: walks the firing side for the partner and sizes the beam (`moved` has no effect).
    Routine Prepare(bool moved);
    /// Waits for the ball to come within range, then pops the head up; ready 0.08 s into it.
    Routine EnableAnim();
    /// The turret's tile group moves by (x, z): cell and beam cleared, then re-linked.
    Routine DynamicUpdate(bool falling, int x, int z);

protected:
    void Awake() override;
    void OnDestroy() override { buttons.Reset(); }

private:
    BallMaps* Maps();
    void WriteCell(std::uint8_t value);
    void WriteBeam(std::uint8_t value);
    void ShowBeam(bool on);
    void StretchBeam(float length);
    float DistanceTo(const Turret& other) const;
    /// Walks away from the turret on the firing side; marks effector, finds front or obstruction.
    /// Returns a facing turret that still has to link back to this one.
    Turret* Walk();
    bool SameGroupAs(const Turret& other) const;
    /// Frames until the world position stops changing (the first comparison is with the origin).
    Routine UntilAtRest();

    Subscription buttons;  // leaves the button signal when the turret goes
};

}  // namespace velvane
