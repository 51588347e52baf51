/*
 * Links laser blocks with their neighbours in the cell grid, shows the beams between them and
 * writes the cells below into the ball's obstacle map. Prepare is the centre: it waits a frame,
 * scans the four directions and then lights the beams; SetUp and a move that is no fall both lead
 * to it. Trigger works along the links that exist already. The effector arrays remember which
 * cells a scan found empty, so that later switching can write those cells without scanning again.
 */
#include "objects/LaserBlock.h"

#include <glm/geometric.hpp>

#include "level/TrackCodes.h"
#include "objects/ArgText.h"
#include "objects/ButtonPlate.h"
#include "objects/DynamicMove.h"
#include "objects/TrackMaps.h"

namespace velvane {

using namespace TrackMaps;

namespace {

/// How far the scans look: three empty cells and the partner's.
constexpr int kReach = 4;

bool Shown(const Ref<SceneObject>& object) { return object && object->activeSelf(); }

void Show(const Ref<SceneObject>& object, bool on) {
    if (object) object->SetActive(on);
}

void ShowKind(const Ref<SceneObject>& ordinary, const Ref<SceneObject>& alternative, bool alt) {
    Show(ordinary, !alt);
    Show(alternative, alt);
}

// `occupied` tells an empty cell from one holding some other object; both give null, but only the
// second ends a scan.
LaserBlock* BlockAt(const CellObjects* tg, int visualsColumn, int row, bool& occupied) {
    SceneObject* object = ObjectAt(tg, visualsColumn, row);
    occupied = object != nullptr;
    return object ? object->GetComponent<LaserBlock>() : nullptr;
}

}  // namespace

using B = LaserBlock;
// partner, its link back, beam, partner's beam, channel on, kind, partner's channel on and kind,
// cells under the beam, the partner's SetState of that beam, step along the row.
const B::Side B::kLeft{&B::left,        &B::right,   &B::laserLeft,  &B::laserRight,
                       &B::activeLeft,  &B::altLeft, &B::activeRight, &B::altRight,
                       &B::xEffector,   &B::SetStateRight, -1};
const B::Side B::kRight{&B::right,       &B::left,     &B::laserRight, &B::laserLeft,
                        &B::activeRight, &B::altRight, &B::activeLeft, &B::altLeft,
                        &B::xnEffector,  &B::SetStateLeft, +1};

const B::Side* const B::kSides[2] = {&B::kLeft, &B::kRight};

void LaserBlock::Awake() { buttons = ButtonPlate::events.Subscribe(this, &LaserBlock::Trigger); }

void LaserBlock::SetUp(std::string_view args, int x, int z, CellObjects* tg) {
    this->x = x;
    this->z = z;
    tileGenerator = ComponentRef<CellObjects>::Of(tg);
    const LaserArgs a = ArgText::ReadOrDefault<LaserArgs>(ArgText::ReadLaser, args, "Laser block", x, z,
                                                          "all its channels stay off, of group 0");
    groupLeft = a.left.group, activeLeft = ButtonPlate::GroupState(groupLeft, a.left.active), altLeft = a.left.alt;
    groupRight = a.right.group, activeRight = ButtonPlate::GroupState(groupRight, a.right.active), altRight = a.right.alt;
    groupFront = a.front.group, activeFront = ButtonPlate::GroupState(groupFront, a.front.active), altFront = a.front.alt;
    ShowKind(laserA, laserD, altLeft);
    ShowKind(laserB, laserE, altRight);
    ShowKind(laserC, laserF, altFront);
    StartRoutine(Prepare(false));
}

// When one group drives both facing channels of a pair, the block called first finds the partner's
// flag still off and shows nothing. The second then finds the first one's stored flag on and
// lights the beam, so the flag has to be stored even when no beam appears.
void LaserBlock::Trigger(int groupID, bool state) {
    // One group may drive several channels of one block.
    if (groupLeft == groupID) {
        activeLeft = state;
        SetStateLeft(state);
    }
    if (groupRight == groupID) {
        activeRight = state;
        SetStateRight(state);
    }
    if (groupFront == groupID) {
        activeFront = state;
        SetStateFront(state);
    }
}

void LaserBlock::SetStateLeft(bool state) { SetStateSide(kLeft, state); }
void LaserBlock::SetStateRight(bool state) { SetStateSide(kRight, state); }

// Switching off hides both beam objects of the pair, since either may be the one showing, and
// clears the cells even without a partner.
void LaserBlock::SetStateSide(const Side& s, bool state) {
    if (!state) {
        Show(this->*s.beam, false);
        WriteSide(this->*s.effector, kEmpty);
    }
    LaserBlock* partner = (this->*s.partner).Get();
    if (!partner) return;
    const Ref<SceneObject>& beam = partner->*s.partnerBeam;
    if (!state) {
        Show(beam, false);
        return;
    }
    // If either beam object is already shown the pair is joined, and a second one would lie on top
    // of it.
    if (!(partner->*s.partnerActive) || Shown(beam) || Shown(this->*s.beam) || this->*s.alt != partner->*s.partnerAlt)
        return;
    Show(beam, true);
    Stretch(beam, *partner);
    WriteSide(this->*s.effector, kLaserBeam);
}

// Without a linked front block nothing is touched, so callers that want the beam cleared must do
// so before they drop the link.
void LaserBlock::SetStateFront(bool state) {
    if (!front) return;
    Show(laserFront, state);
    Stretch(laserFront, *front);
    WriteFront(state ? kLaserBeam : kEmpty);
}

Routine LaserBlock::Prepare(bool update) {
    co_await NextFrame();  // the row's other objects are created in this same frame
    for (const Side* s : kSides) {
        Ref<LaserBlock> found = ScanSide(*s);
        if (!found) continue;
        this->*s->partner = found;
        // The nested call passes false, which keeps two neighbours from preparing each other in an
        // endless loop.
        if (update) co_await found->StartRoutine(found->Prepare(false));
    }
    ScanFront();
    ScanBack();
    ShowSideBeam(kLeft);
    ShowSideBeam(kRight);
    ShowFrontBeam();
    SetObstacle(Ball(), kGroundLayer, ObstacleColumn(x), z, kSolid);
}

// The marks are in cell-visuals columns, which WriteSide converts to obstacle columns. From
// visuals column 2 going right with a block in column 5, columns 3 and 4 are marked and that block
// is returned.
Ref<LaserBlock> LaserBlock::ScanSide(const Side& s) {
    std::array<bool, 7>& effector = this->*s.effector;
    effector = {};
    for (int k = 1; k <= kReach; ++k) {
        const int column = VisualsColumn(x) + s.step * k;
        if (column < 0 || column >= int(effector.size())) break;
        bool occupied = false;
        LaserBlock* block = BlockAt(tileGenerator.Get(), column, z, occupied);
        if (occupied) return block;
        effector[size_t(column)] = true;
    }
    return nullptr;
}

// Entry k - 1 stands for row z - k: at z = 10 with a block in row 7, rows 9 and 8 are marked. A
// fourth step has no entry, as that cell can only hold the partner. Both ends of the link are set
// here.
void LaserBlock::ScanFront() {
    yEffector = {};
    for (int k = 1; k <= kReach && z - k >= 0; ++k) {
        bool occupied = false;
        LaserBlock* block = BlockAt(tileGenerator.Get(), VisualsColumn(x), z - k, occupied);
        if (occupied) {
            if (block) {
                front = block;
                block->back = this;
            }
            return;
        }
        if (k <= int(yEffector.size())) yEffector[size_t(k - 1)] = true;
    }
}

// The block behind owns the beam between the two, so it is the one that has to scan again. Its own
// Prepare does the same for the next block behind; the chain runs towards higher z only and so
// cannot come back.
void LaserBlock::ScanBack() {
    for (int k = 1; k <= kReach; ++k) {
        bool occupied = false;
        LaserBlock* block = BlockAt(tileGenerator.Get(), VisualsColumn(x), z + k, occupied);
        if (!occupied) continue;
        if (block) {
            back = block;
            block->StartRoutine(block->Prepare(false));  // it links back to this block as its front
        }
        return;
    }
}

// With both channels on and of one kind, the beam is lit unless one is showing already. If the
// partner is off or of the other kind, the partner's SetState hides both beam objects and clears
// its marked cells.
void LaserBlock::ShowSideBeam(const Side& s) {
    LaserBlock* partner = (this->*s.partner).Get();
    if (!(this->*s.active) || !partner) return;
    const Ref<SceneObject>& beam = partner->*s.partnerBeam;
    Stretch(beam, *partner);
    const bool sameKind = this->*s.alt == partner->*s.partnerAlt;
    const bool partnerOn = partner->*s.partnerActive;
    if (partnerOn && !Shown(beam) && !Shown(this->*s.beam) && sameKind) {
        Show(beam, true);
        WriteSide(this->*s.effector, kLaserBeam);
    } else if (!(sameKind && partnerOn)) {
        (partner->*s.partnerSetState)(false);
    }
    // Otherwise the pair's beam is already shown (by this block's own beam object).
}

void LaserBlock::ShowFrontBeam() {
    if (activeFront && front) {
        Show(laserFront, true);
        Stretch(laserFront, *front);
        WriteFront(kLaserBeam);
    } else if (front) {
        SetStateFront(false);
    }
}

Routine LaserBlock::DynamicUpdate(bool falling, int dx, int dz) {
    // Clearing comes before x and z change, because the obstacle writes use the block's current
    // cell.
    SetObstacle(Ball(), kGroundLayer, ObstacleColumn(x), z, kEmpty);
    SetStateLeft(false);
    SetStateRight(false);
    SetStateFront(false);
    x += dx;
    z += dz;
    // A falling block stops here and keeps its links, as it will not be joined to anything again.
    if (falling) co_return;
    for (const Side* s : kSides) {
        if (LaserBlock* partner = (this->*s->partner).Get()) {
            (partner->*s->partnerSetState)(false);
            (partner->*s->partnerLink).Reset();
        }
    }
    // The beam goes off before the link is cut, since SetStateFront does nothing once `front` is
    // null.
    if (LaserBlock* b = back.Get()) {
        b->SetStateFront(false);
        b->front = nullptr;
    }
    // The group glides to its new cells; link up again once the block has come to rest.
    co_await DynamicMove::UntilAtRest(transform());
    // Former partners scan again from their own cells, as the gap left by this block may now join
    // them to another one.
    for (Ref<LaserBlock>* link : {&left, &right, &front, &back}) {
        if (LaserBlock* old = link->Get()) old->StartRoutine(old->Prepare(false));
        link->Reset();
    }
    StartRoutine(Prepare(true));
    co_await NextFrame();
}

void LaserBlock::WriteSide(const std::array<bool, 7>& effector, std::uint8_t value) const {
    for (int c = 0; c < int(effector.size()); ++c)
        if (effector[size_t(c)]) SetObstacle(Ball(), kGroundLayer, ObstacleColumnOfVisuals(c), z, value);
}

void LaserBlock::WriteFront(std::uint8_t value) const {
    for (int k = 1; k <= int(yEffector.size()); ++k)
        if (yEffector[size_t(k - 1)]) SetObstacle(Ball(), kGroundLayer, ObstacleColumn(x), z - k, value);
}

// The beam's z scale is the distance between the two blocks: 3 units apart gives a scale of 3.
void LaserBlock::Stretch(const Ref<SceneObject>& beam, const LaserBlock& to) const {
    if (beam) beam->transform.localScale = {1, 1, glm::distance(transform().position(), to.transform().position())};
}

}  // namespace velvane
