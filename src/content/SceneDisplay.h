#pragma once
// The in-game display of the play scene as scene content: under one Canvas the running
// percentage at the top (rimmed and shadowed, readable on any sky), "Tap to start" while the
// level waits, the frames-per-second counter, and the result panel (title, level name and
// author, the counted percentage with its progress bar, the crown icons with their earned
// marks, the gem and box icons with their counts over the totals, and the "Restart" and "Back"
// buttons), with
// the display component (UIController) and its animations on the canvas object. The restart
// button pulses to the music's beats.
//
//   SceneDisplay d = BuildSceneDisplay(canvasObject);  // before the scene wakes
//   WireSceneDisplay(d, stats);                         // once game state exists
//   AddMusicMeters(metersObject, music);                // the beats and the loudness
#include "platform/AudioSource.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"
#include "ui/UIController.h"

namespace velvane {

class GameStats;

/// The parts of a built display that the scene wires.
struct SceneDisplay {
    Ref<SceneObject> root;
    Ref<UIController> controller;  // created disabled: a run's start enables it
    Ref<Label> percent;            // object "percent", the running percentage (the ball writes it)
    Ref<Label> startPrompt;        // object "start prompt": "Tap to start", while the level waits
    Ref<Label> fps;                // object "fps", the frames counter (game state writes it)
    Ref<Button> restart;           // object "restart"
    Ref<Button> quit;              // object "quit"
};

/// Builds the display below `root`, which gets the Canvas, the Animator and the UIController.
/// The root keeps the active state it had; nothing wakes before the build is done.
SceneDisplay BuildSceneDisplay(SceneObject& root);

/// "Restart" restarts the level in place; "Back" leaves the play scene (for the editor or the
/// menu, as game state decides).
void WireSceneDisplay(const SceneDisplay& display, GameStats& stats);

/// Puts on `object` the music meters the audio-reactive pieces read: the output's bass (for the
/// beats of the pulsing buttons) and the loudness of `music` (for the speakers on the track).
/// The object keeps the active state it had. It should live apart from the display, so the
/// speakers shake when the display is hidden.
void AddMusicMeters(SceneObject& object, AudioSource& music);

}  // namespace velvane
