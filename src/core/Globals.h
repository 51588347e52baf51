#pragma once
// Every process-wide value of the game that a run reads or changes, held in one aggregate with
// its value at process start, so that one Reset() puts all of it back and a value added here is
// reset (and compared) without anyone remembering to. The classes that own these values by name
// (MainValues, InvokeEvents, AudioSpectrum, AudioSpectre, SpeakerObj) keep them as static
// references into `globals`, so callers write `MainValues::levelPath`. A new process-wide value
// of the game belongs here too, not in a static of its own that no reset reaches.
//
// Reset() is "a new run as a fresh process would start it": the play command calls it before
// each run and tests call it between cases. The game itself never does: the values survive scene
// loads until a component writes them. The values of the start options (useHud, showFPS,
// invencible, useDebugger) go back to their defaults too; a caller that starts over applies its
// own options again (ReadStartOptions), as the play command does.
//
// Deliberately not in here, so Reset() keeps them:
//  - the number-format cache `MainValues::ci`: created once per process, and the format handed
//    out by GetCI() must stay valid for whoever holds it;
//  - `CommandLines::readed`: the start options are read once per process;
//  - `ErrorCatcher::MainCatcher`: the log capture is set up once per process and clears itself;
//  - the signals (`ButtonPlate::events`, `EnemyDesign::events`): their subscriptions belong to
//    the subscribers and end with them; cutting them would leave live objects deaf;
//  - `FilterManager::filterManager`: a weak reference the manager sets at its creation, empty
//    once it is gone, and no run depends on it being cleared in between.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/AnimationCurve.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {
class GameEvents;
class Shake;
}  // namespace velvane

namespace velvane::GlobalValues {

/// Rows of the level grid and of the random-lane map.
inline constexpr int kMaxRows = 8192;
/// Columns of the track.
inline constexpr int kColumns = 5;

struct Globals {
    // MainValues, in declaration order. Scene references are weak: they read as empty once the
    // scene that published them is gone (`curves` is a plain pointer into scene 1).
    Ref<SceneObject> levelProgress;
    Ref<SceneObject> camera;
    Ref<SceneObject> ball;
    Ref<GameEvents> gameEvents;
    std::vector<AnimationCurve>* curves = nullptr;
    std::array<int16_t, 4> levelStyle{0, 0, 0, 0};
    std::string levelPath = "null";
    bool loose = false;
    bool win = false;
    bool editor = false;
    bool preview = false;
    bool practice = false;  // scene 1 plays in practice mode (checkpoints)
    bool startPortal = false;
    bool useHud = true;
    bool showFPS = false;
    bool invencible = false;
    bool useDebugger = true;
    float deletePos = -4.0f;
    float levelSpeed = 8.0f;
    float levelLength = 30.0f;
    float startPos = 0.0f;
    float widthSize = 1.0f;
    float lastEditorPos = 0.0f;
    float moveReactionDistance = 5.5f;
    float moveFinishOffset = 2.5f;
    float gameSpeed = 1.0f;
    std::string fanmadePath;
    int32_t levelType = 0;
    /// Random-lane map, indexed [track column][row].
    std::array<std::array<int32_t, kMaxRows>, kColumns> randers{};

    // InvokeEvents.
    Ref<Shake> CameraShake;

    // The audio-reactive measurements and where the speakers read the music's loudness.
    float spectrumValue = 0;               // AudioSpectrum
    float clipLoudness = 0;                // AudioSpectre
    const float* musicLoudness = nullptr;  // SpeakerObj

    bool operator==(const Globals&) const = default;
};

/// The one instance; the owning classes name its fields.
extern Globals globals;

/// Puts every value of `globals` back to its process-start value (see above for what it keeps).
void Reset();

}  // namespace velvane::GlobalValues
