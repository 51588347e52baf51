#pragma once
// What the in-game display of the play scene was told, kept for reading back: the start
// animations, the result panel's figures (pickups and percentage, 100 for a win), the level's
// name, author and pickup totals, and at a loss whether the ball was hit or fell. The ball, game state
// and the level loader talk to it; it records each call and passes it on to the display shown
// on screen, when there is one. It lives apart from the display, so a run without the display
// (headless, or the display hidden) still records its result for the run's report and the tests.
#include <cstdint>
#include <string>

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/ComponentRef.h"
#include "platform/Ref.h"
#include "runtime/LevelLoader.h"
#include "runtime/RunDisplay.h"

namespace velvane {

class RunResult : public Component, public RunDisplay, public LevelInfoDisplay {
public:
    enum class Cause { none, fall, hit };

    /// The ball's hit sound. A hit plays it in the very frame the ball dies, so a loss reported
    /// while it has only just started was a hit; any other loss was a fall.
    Ref<AudioSource> hitSound;
    /// The display on screen that the calls go on to (none: they are only recorded). The level's
    /// pickup totals go on with the name.
    ComponentRef<RunDisplay> display;
    ComponentRef<LevelInfoDisplay> info;

    int startPlays = 0;         // start animations asked for
    int finishes = 0;           // result panels opened
    bool finished = false;      // the result panel is open (a start animation closes it)
    int crowns = 0, gems = 0, boxes = 0;
    float percent = 0;          // the panel's percentage: 100 for a win, at most 99 for a loss
    Cause cause = Cause::none;  // of the last loss
    std::string levelName;      // as shown; empty while the level has none
    std::string levelAuthor;    // likewise

    bool won() const { return finished && percent == 100.0f; }
    bool lost() const { return finished && percent != 100.0f; }

    void StartPlay(bool restart) override;
    void Finish(int ucrowns, int ugems, int uboxes, float percent) override;
    void SetLevelInfo(const std::string& name) override;
    void SetLevelAuthor(const std::string& author) override;

private:
    bool HitJustNow() const;
};

}  // namespace velvane
