#include "objects/Turret.h"

#include <string>

#include <glm/geometric.hpp>

#include "core/MainValues.h"
#include "level/TrackCodes.h"
#include "objects/ArgText.h"
#include "objects/ButtonPlate.h"
#include "objects/DropEasing.h"
#include "objects/DynamicMove.h"
#include "objects/TrackMaps.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace velvane {

using GlobalValues::MainValues;
using namespace TrackMaps;

namespace {
// The spare cell-visuals columns: a beam that reaches one leaves the track and also covers the
// obstacle-map columns beyond it.
constexpr int kLeftSpare = 0, kRightSpare = kVisualsColumns - 1;
}  // namespace

void Turret::Awake() { buttons = ButtonPlate::events.Subscribe(this, &Turret::Trigger); }

void Turret::SetUp(std::string_view args, int x, int z, CellObjects* tg) {
    tileGenerator = ComponentRef<CellObjects>::Of(tg);
    this->x = x;
    this->z = z;
    if (args.size() < 4 || args.find('_') == std::string_view::npos)
        Log::Error("Enough arguments for Turret, Argument: " + std::string(args));
    const TurretArgs a = ArgText::ReadOrDefault<TurretArgs>(ArgText::ReadTurret, args, "Turret", x, z,
                                                            "it stays switched off, of group 0");
    group = a.group;
    inverse = a.inverse;
    if (inverse) transform().localScale = {-1, 1, 1};
    active = ButtonPlate::GroupState(group, a.active);
    offSet = a.offSet;
    StartRoutine(Prepare(false));
    StartRoutine(EnableAnim());
}

void Turret::Trigger(int groupID, bool state) {
    if (groupID != group) return;
    active = state;
    SetState(state, false, false);
}

void Turret::SetState(bool state, bool linked, bool discrete) {
    if (obstructed || !ready) {
        ShowBeam(false);
        return;
    }
    Turret* partner = front.Get();
    if (partner) distance = DistanceTo(*partner);
    StretchBeam(distance);
    if (!state && discrete) WriteBeam(kEmpty);
    if (partner && !linked) {
        // Of two facing turrets, the one that is switched hands the beam to its partner.
        ShowBeam(false);
        if (partner->ready) partner->SetState(state, true, discrete);
        return;
    }
    if (linked) state = state && active;  // the partner shows the beam only while it is on itself
    else StretchBeam(kOpenDistance);
    ShowBeam(state);
    if (state && !discrete && sound) sound->Play();
    WriteBeam(state ? kLaserBeam : kEmpty);
}

Routine Turret::Prepare(bool) {
    co_await NextFrame();  // the row's other objects are created in this same frame
    if (Turret* unlinked = Walk()) co_await unlinked->StartRoutine(unlinked->Prepare(false));
    if (Turret* partner = front.Get()) distance = DistanceTo(*partner);
    StretchBeam(distance);
}

Turret* Turret::Walk() {
    effector = {};
    const int step = inverse ? 1 : -1;
    for (int c = VisualsColumn(x) + step; c >= kLeftSpare && c <= kRightSpare; c += step) {
        if (SceneObject* object = ObjectAt(tileGenerator.Get(), c, z)) {
            Turret* other = object->GetComponent<Turret>();
            if (!other || other->inverse == inverse) {
                obstructed = true;
                return nullptr;
            }
            front = other;
            distance = DistanceTo(*other);
            return other->front.Get() != this ? other : nullptr;
        }
        effector[size_t(ObstacleColumnOfVisuals(c))] = true;
        if (c == kLeftSpare) {
            for (int m = 0; m < ObstacleColumnOfVisuals(kLeftSpare); ++m) effector[size_t(m)] = true;
            break;
        }
        if (c == kRightSpare) {
            for (int m = ObstacleColumnOfVisuals(kRightSpare) + 1; m < int(effector.size()); ++m)
                effector[size_t(m)] = true;
            break;
        }
    }
    return nullptr;
}

Routine Turret::EnableAnim() {
    const DropEasing easing(0.5f, 25, 9, 0.08f);
    float timer = 0;
    auto inRange = [this] {
        const SceneObject* ball = MainValues::ball.Get();
        return ball && ball->transform.position().z + offSet >= float(z);  // its row, not its drawn place
    };
    while (!inRange()) co_await NextFrame();
    while (timer < kPopUpSeconds) {
        if (timer > easing.distancing && !ready) {
            ready = true;
            SetState(active, false, false);
            WriteCell(kSolid);
        }
        timer += Time::DeltaTime();
        if (turretHead)
            turretHead->transform.localPosition = {0, 0, kHeadTravel - easing.GetAnimationEasing(0, kHeadTravel, timer)};
        co_await NextFrame();
    }
    if (turretHead) turretHead->transform.localPosition = {0, 0, 0};
}

Routine Turret::DynamicUpdate(bool, int dx, int dz) {
    WriteCell(kEmpty);
    SetState(false, false, true);
    x += dx;
    z += dz;
    if (Ref<Turret> partner = front) {
        if (!SameGroupAs(*partner)) {
            // They part: both walk their rows again. This turret forgets the partner too, so
            // that a move out of the row does not leave it handing its beam to a turret elsewhere.
            partner->front = nullptr;
            front = nullptr;
            co_await partner->StartRoutine(partner->Prepare(false));
            if (partner) partner->SetState(partner->active, false, false);
            StartRoutine(Prepare(false));
            co_await DynamicMove::UntilAtRest(transform());
            SetState(active, false, !front);
        } else if (active) {
            SetState(true, false, true);  // they moved together; the effector keeps its columns
        }
    } else {
        ShowBeam(false);
        // The walk has to be done before the beam is shown again in the new cells.
        co_await StartRoutine(Prepare(false));
        SetState(active, false, !front);
    }
    co_await NextFrame();
    WriteCell(kSolid);
}

bool Turret::SameGroupAs(const Turret& other) const {
    return GetComponentInParent<TileGroup>() == other.GetComponentInParent<TileGroup>();
}

BallMaps* Turret::Maps() {
    if (!gameEvents) gameEvents = ComponentRef<BallMaps>::Of(TrackMaps::Ball());
    return gameEvents.Get();
}

void Turret::WriteCell(std::uint8_t value) { SetObstacle(Maps(), kGroundLayer, ObstacleColumn(x), z, value); }

void Turret::WriteBeam(std::uint8_t value) {
    BallMaps* ge = Maps();
    for (int column = 0; column < int(effector.size()); ++column)
        if (effector[size_t(column)]) SetObstacle(ge, kGroundLayer, column, z, value);
}

void Turret::ShowBeam(bool on) {
    if (laser) laser->SetActive(on);
}

void Turret::StretchBeam(float length) {
    if (laser) laser->transform.localScale = {1, 1, length};
}

float Turret::DistanceTo(const Turret& other) const {
    return glm::distance(transform().position(), other.transform().position());
}

}  // namespace velvane
