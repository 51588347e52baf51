#pragma once
// Game state of the play scene. At creation (Awake) it publishes the scene's key objects as
// globals and applies the start options; the first touch starts the run; the ball reports a
// loss or a win; Restart resets every gameplay component in place, without reloading the
// scene; Quit leaves for the editor or the menu. It also keeps a frames-per-second counter.
//
//   waiting --first touch--> running --Loose()--> lost
//                                    --Win()----> won      (Restart() back to waiting)
#include <vector>

#include "platform/AnimationCurve.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleBurst.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Signal.h"
#include "platform/Ui.h"
#include "runtime/RunDisplay.h"
#include "look/TrackLook.h"
#include "platform/ComponentRef.h"

namespace velvane {

class GameEvents;
class ProgressTracking;
class Shake;
class TileGenerator;
class TriggerEvents;

class GameStats : public Component {
public:
    /// Scene objects published as globals.
    struct Transforms {
        Ref<SceneObject> progress;
        Ref<SceneObject> camera;
        Ref<SceneObject> ball;
    };
    /// Removal distance of generated pieces behind the progress marker, published as a global.
    struct Floats {
        float deletePos = -4;
    };

    Ref<Label> fps;
    Ref<AudioSource> music;
    Ref<Shake> shakeMain;  // published as the global camera shake
    Ref<ProgressTracking> progressTracking;
    Ref<TriggerEvents> triggerEvent;
    Ref<TileGenerator> tileGen;
    ComponentRef<FilterEffects> filterManager;
    Transforms transforms;
    Ref<GameEvents> gameEvents;
    ComponentRef<RunDisplay> ct;
    Ref<MeshRenderer> ballRenderer;
    Floats floats;
    /// The shared curve list, published while this component lives: 0 and 1 shape a falling
    /// group, 2 a moving group, 4 the camera offset return; track objects use others.
    std::vector<AnimationCurve> curves;
    Ref<SceneObject> particleEffect;  // hidden on restart
    Ref<SceneObject> canvasUI;        // the in-game display, shown with the HUD start option
    Ref<ParticleBurst> portalStart;   // burst at the start portal
    float gameSpeed = 1;              // time scale applied on request (changeSpeed)
    float levelSpeed = 8;             // set by the level loader from the header
    float audioOffset = 0;            // seconds the music starts ahead, for sound that reaches the ears late
    bool changeSpeed = false;
    bool runing = false;              // a run has started and not been restarted
    int frames = 0;                   // frames since the last counter update
    /// Told at the end of every Restart().
    Signal<> restarted;

    /// Starts the run (the first touch); nothing while a run is active.
    void StartGame();
    /// The ball died.
    void Loose();
    /// The ball crossed the finish line.
    void Win();
    /// Resets the level in place: ball, camera, maps, track, music, shake, looks and triggers.
    void Restart();
    /// Moves the run's start to start position `startPos` (MainValues::startPos): the next
    /// Restart() builds the run there as a run started there is built.
    void MoveStart(float startPos);
    /// Leaves the play scene: back to the editor when the run came from it, else to the menu.
    void Quit();
    /// Updates the frames-per-second display and starts counting again (once a second).
    void Check();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PublishGlobals();
    void PublishWidthSize();
    void ApplyStartOptions();
    Routine CountFrames();
};

}  // namespace velvane
