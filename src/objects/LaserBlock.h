#pragma once
// A laser block in one cell with three channels (left, right, front). A channel that is on
// joins the block by a beam to a partner block at most three empty cells away; the empty cells
// under a beam are deadly. Side beams join channels of the same kind only; the front beam needs
// only this block's channel. Buttons switch channels by their groups.
//
// A side beam is shown by one of the pair's two beam objects: the partner's, stretched across
// the gap (the left beam of this block is `left->laserRight`).
#include <array>
#include <cstdint>
#include <string_view>

#include "objects/TrackMaps.h"
#include "platform/Component.h"
#include "platform/ComponentRef.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Signal.h"

namespace velvane {


class LaserBlock : public Component {
public:
    Ref<SceneObject> laserA, laserB, laserC;  // emitters of the ordinary kind: left, right, front
    Ref<SceneObject> laserD, laserE, laserF;  // emitters of the alternative kind
    Ref<SceneObject> laserLeft, laserRight, laserFront;  // beams, along their local z
    Ref<LaserBlock> front, left, right, back;            // linked partners
    bool altLeft = false, altRight = false, altFront = false;
    bool activeLeft = false, activeRight = false, activeFront = false;
    int groupLeft = 0, groupRight = 0, groupFront = 0;   // 0 is no group
    int x = 0, z = 0;                                    // the block's cell
    std::array<bool, 7> xEffector{};   // cell-visuals columns of the row under the left beam
    std::array<bool, 7> xnEffector{};  // the same for the right beam
    std::array<bool, 3> yEffector{};   // rows z - 1 .. z - 3 under the front beam
    ComponentRef<CellObjects> tileGenerator;

    /// Reads "{group}_{t|f}{a|b}" for left, right and front joined by "/" ("2_ta/0_fa/3_tb"),
    /// stores the cell and the generator, shows each channel's emitter of its kind and starts
    /// Prepare(false). An unreadable text gives three channels off, of group 0. A channel whose
    /// group's button was pressed earlier in the run takes that button's state instead of the text.
    void SetUp(std::string_view args, int x, int z, CellObjects* tg);
    /// Button signal: every channel of the group takes the state (left, right, front).
    void Trigger(int groupID, bool state);
    /// Switch one channel's beam on or off (the channel's own flag is left as it is).
    void SetStateLeft(bool state);
    void SetStateRight(bool state);
    void SetStateFront(bool state);

    /// One frame on, links the block with its partners and shows its beams. With `update` the
    /// side partners are prepared again first (and waited for).
    Routine Prepare(bool update);
    /// The block's tile group moves by (x, z): cell and beams cleared, then, once the block has
    /// come to rest, re-linked with old and new partners. A falling block only clears.
    Routine DynamicUpdate(bool falling, int x, int z);

protected:
    void Awake() override;
    void OnDestroy() override { buttons.Reset(); }

private:
    /// The fields of one side (left or right) and of the partner's side facing it, so that both
    /// sides run through the same code.
    struct Side {
        Ref<LaserBlock> LaserBlock::*partner;
        Ref<LaserBlock> LaserBlock::*partnerLink;       // the partner's link back to this block
        Ref<SceneObject> LaserBlock::*beam;             // this block's beam of that side
        Ref<SceneObject> LaserBlock::*partnerBeam;      // the partner's beam towards this block
        bool LaserBlock::*active;
        bool LaserBlock::*alt;
        bool LaserBlock::*partnerActive;                // the partner's channel towards this block
        bool LaserBlock::*partnerAlt;
        std::array<bool, 7> LaserBlock::*effector;
        void (LaserBlock::*partnerSetState)(bool);      // the partner's SetState towards this block
        int step;  // -1 left, +1 right
    };
    static const Side kLeft, kRight;
    static const Side* const kSides[2];

    void SetStateSide(const Side& s, bool state);
    /// Steps along the row from the neighbour on that side, marking the empty cells passed; the
    /// block met first, or null when the first object is something else or nothing is met.
    Ref<LaserBlock> ScanSide(const Side& s);
    void ScanFront();
    void ScanBack();
    void ShowSideBeam(const Side& s);
    void ShowFrontBeam();
    void WriteSide(const std::array<bool, 7>& effector, std::uint8_t value) const;
    void WriteFront(std::uint8_t value) const;
    void Stretch(const Ref<SceneObject>& beam, const LaserBlock& to) const;

    Subscription buttons;  // leaves the button signal when the block goes
};

}  // namespace velvane
