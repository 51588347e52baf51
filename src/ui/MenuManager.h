#pragma once
// The three main buttons of the menu (play, options, quit): a second after the menu opens they
// drop in from the left one after another with a bounce, then sway gently from side to side.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

namespace velvane {

class MenuManager : public Component {
public:
    static constexpr float kSlideEnd = 420;  // slide position of a button in place
    static constexpr float kSway = 10;       // layout units each way

    Ref<UiRect> playButton, optionButton, quitButton;
    bool restart = false;  // request: slide the buttons in again
    float playPos = 0, optionPos = 0, quitPos = 0;  // the current slide positions
    // Kept with the component for the scene's authors; the slide-in does not use them.
    float elasticity = 0.7f, gravity = 5000, nMax = 9, distancing = 1, endPos = 3, delay = 1;
    float startPos = 0, endTrimmer = 0;
    Ref<SceneObject> referenceObject;

    /// Slide position of the play button `t` seconds into the slide-in (the others follow 0.1 s apart).
    static float SlidePosition(float t);

protected:
    void Awake() override;
    void Update() override;

private:
    Routine SlideIn();
    RoutineHandle sliding;
};

}  // namespace velvane
