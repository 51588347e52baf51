#pragma once
// Marks scenery that stands up (trees, lamps, columns): it is drawn beside the track, outside the
// five lanes, whichever cell it was placed in. A player learns that whatever stands in a lane can
// kill, so nothing harmless may stand there.
#include "platform/Component.h"

namespace velvane {

class SceneObject;

class BesideTrack : public Component {
public:
    /// Distance from the track's edge to the middle of the piece when placed in an outer lane.
    float clearance = 0.9f;

    /// The world x a piece placed in `column` (0..4) of `row` stands at: an outer lane's piece
    /// just beyond its edge, an inner lane's one cell farther out (so that two pieces of one row
    /// never meet), the middle lane's on the left in even rows and the right in odd ones.
    static float StandX(int column, int row, float clearance);
    /// Moves `obj`, just placed at the cell (column, row), beside the track if it carries this
    /// component; pieces beyond the five lanes stay where they are.
    static void Place(SceneObject& obj, int column, int row);
};

}  // namespace velvane
