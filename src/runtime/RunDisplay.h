#pragma once
// What the ball and the game state ask of the in-game display: its start animation and the
// result panel. The display component of the play scene implements it (reached through a
// ComponentRef), so the runtime does not depend on the interface layer.
#include <cstdint>

namespace velvane {

class RunDisplay {
public:
    virtual ~RunDisplay() = default;
    /// true jumps the start animation to its beginning; false runs it.
    virtual void StartPlay(bool restart) = 0;
    /// Opens the result panel; percent 100 means a win.
    /// The counts are whole numbers of any size: a long level may hold more than a byte counts.
    virtual void Finish(int ucrowns, int ugems, int uboxes, float percent) = 0;
};

}  // namespace velvane
