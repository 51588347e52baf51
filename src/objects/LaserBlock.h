#pragma once
// A laser block in one cell with three channels (left, right, front). A channel that is on
// joins the block by a beam to a partner block at most three empty cells away.
#include <array>
#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

class TileGenerator;

class LaserBlock : public Component {
public:
    Ref<SceneObject> laserA, laserB, laserC;  // emitters of the ordinary kind: left, right, front
    Ref<SceneObject> laserD, laserE, laserF;  // emitters of the alternative kind
    Ref<SceneObject> laserLeft, laserRight, laserFront;  // beams
    Ref<LaserBlock> front, left, right, back;            // linked partners
    bool altLeft = false, altRight = false, altFront = false;
    bool activeLeft = false, activeRight = false, activeFront = false;
    int groupLeft = 0, groupRight = 0, groupFront = 0;   // 0 is no group
    int x = 0, z = 0;                                    // the block's cell
    std::array<bool, 7> xEffector{};   // cell-visuals columns of the row under the left beam
    std::array<bool, 7> xnEffector{};  // the same for the right beam
    std::array<bool, 3> yEffector{};   // rows z - 1 .. z - 3 under the front beam
    Ref<TileGenerator> tileGenerator;

    /// Reads "{group}_{t|f}{a|b}" for left, right and front joined by "/" ("2_ta/0_fa/3_tb"),
    /// stores the cell and the generator and shows each channel's emitter of its kind.
    void SetUp(std::string_view args, int x, int z, TileGenerator* tg);
};

}  // namespace velvane
