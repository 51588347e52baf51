#pragma once
// A turret in one cell that pops up before the ball and fires a beam along its row, to the left
// (or to the right when mirrored). Buttons of its group switch it on and off.
#include <array>
#include <string_view>

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

class GameEvents;
class TileGenerator;

class Turret : public Component {
public:
    Ref<SceneObject> laser;       // the beam; local scale (1, 1, d) stretches it to length d
    Ref<SceneObject> turretHead;  // the head that pops up
    Ref<Turret> front;            // the facing turret in the beam's direction
    Ref<AudioSource> sound;       // played when the beam switches on
    bool active = false;          // switched on
    bool ready = false;           // the head has popped up
    bool obstructed = false;      // something other than a facing turret is in the way
    bool inverse = false;         // mirrored: fires to +x
    float distance = 30;          // beam length
    Ref<TileGenerator> tileGenerator;
    Ref<GameEvents> gameEvents;
    int x = 0, z = 0;             // the turret's cell
    int group = 0;                // button group
    float offSet = 0;             // how far ahead of the turret the ball must be for it to pop up
    std::array<bool, 11> effector{};  // obstacle-map columns of the row under the beam

    /// Reads "{i|n}{t|f}_{group}_{range}" ("nt_3_4.5"), stores the cell and the generator and
    /// mirrors the turret when asked.
    void SetUp(std::string_view args, int x, int z, TileGenerator* tg);
};

}  // namespace velvane
