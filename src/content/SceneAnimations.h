#pragma once
// The animation state machines of the scene content, built in code: their clips are keyed
// against the child names of the prefabs that carry them, so they live beside the prefab
// builders. Controllers are immutable and shared by every copy of a prefab; each is built once,
// on first request.
//
// Clips that follow the track's progress are 60 frames at 60 frames a second, with the pose
// the object shows at its own row on frame 30 (the prefabs set `focalFrame` 30).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Animator.h"

namespace velvane {

class ProgressAnimation;
class SceneObject;

namespace SceneAnimations {

/// Frames of a progress clip and the frame reached at the object's row.
inline constexpr int kFrames = 60;
inline constexpr int kFocalFrame = 30;
inline constexpr float kFrameRate = 60;

/// Clip time of a frame of a progress clip.
constexpr float Frame(float frame) { return frame / kFrameRate; }

/// The controller named `name`; throws std::out_of_range naming it when there is none.
std::shared_ptr<const AnimatorController> Controller(std::string_view name);
/// Names of every controller.
std::vector<std::string> Names();

/// Gives `root` an Animator running controller `name`, makes it the animation's state machine
/// and sets the animation's focal frame to kFocalFrame.
Animator& Drive(SceneObject& root, ProgressAnimation& animation, std::string_view name);

/// Name of the random ground's tile in `row` (0 to 4 ahead) and `column` (0 to 4) of a look.
inline std::string RandomGroundTileName(int row, int column) {
    return "tile" + std::to_string(row) + std::to_string(column);
}

using ControllerMap = std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>;
/// A controller of one layer whose states are the clips, named like them, the first the default.
std::shared_ptr<const AnimatorController> OfClips(std::string name, const std::vector<std::shared_ptr<AnimationClip>>& clips);
/// An empty progress clip.
std::shared_ptr<AnimationClip> ProgressClip(std::string name, bool loop = false);

// The families, each built by its own file.
/// Jump pads, animated ground and decoration pieces, the random ground's five looks.
void AddGroundControllers(ControllerMap& map);
/// Pickups and the two random-look pieces.
void AddDecorControllers(ControllerMap& map);

}  // namespace SceneAnimations
}  // namespace velvane
