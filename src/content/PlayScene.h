#pragma once
// The play scene (scene 1): the ball with its body, shadow, fly trail, burst and sounds; the
// camera rig with the tilt pivot and the camera (with its shake, the screen filters and the backdrop);
// the progress marker; the start portal; the display; game state, forward motion, world
// generation with the game's catalogue, the track triggers and the level component.
//
// Everything is wired before anything goes live, then woken in the order the level load needs:
// the start options, game state and forward motion (they publish the globals and move the rig,
// ball and marker to the start row), world generation (it takes the marker from the globals),
// the ball (it records its start position and publishes itself), and last the level component,
// whose loader reads the level in the first frame (MainValues::levelPath).
#include "platform/AudioMixer.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Ref.h"
#include "look/FilterManager.h"
#include "look/ThemeManager.h"
#include "runtime/GameEvents.h"
#include "runtime/GameStats.h"
#include "runtime/LevelLoader.h"
#include "runtime/ProgressTracking.h"
#include "runtime/RunResult.h"
#include "look/Shake.h"
#include "runtime/TriggerEvents.h"
#include "world/TileGenerator.h"

namespace velvane {

/// The parts of a built play scene that runs, tests and tools talk to.
struct PlayScene {
    Ref<GameStats> stats;
    Ref<ProgressTracking> tracking;
    Ref<GameEvents> ball;
    Ref<TileGenerator> world;
    Ref<TriggerEvents> triggers;
    Ref<ThemeManager> themes;
    Ref<FilterManager> filters;
    Ref<LevelDecompiler> level;
    Ref<LevelLoader> loader;
    Ref<RunResult> result;
    Ref<Camera> camera;
    Ref<Shake> shake;
    Ref<AudioSource> music;

    /// The parts of the play scene loaded in `engine` (empty where it has none).
    static PlayScene Find(Engine& engine);
};

/// Builds the play scene into `engine`. Throws when the scene content (catalogue, collision
/// set-ups, curves) cannot be read from the assets.
void BuildPlayScene(Engine& engine);
/// Registers BuildPlayScene as scene 1 of `engine`.
void RegisterPlayScene(Engine& engine);

/// The process-wide mixers of the sound effects and of the music (the volume start options set
/// them once per process; every scene's sources go through them).
AudioMixer& EffectsMixer();
AudioMixer& MusicMixer();

}  // namespace velvane
