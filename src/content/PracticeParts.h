#pragma once
// Practice mode in the play scene (runtime/PracticeRun.h): the component beside game state,
// the flag that stands at the last checkpoint, and on the in-game display the "Practice"
// caption, the flag button that drops a checkpoint, the way back out and the "Checkpoint" notice.
namespace velvane {

class Engine;
struct PlayScene;

/// Adds practice mode to the built play scene `play` of `engine`.
void AddPractice(Engine& engine, const PlayScene& play);

}  // namespace velvane
