#pragma once
// The ball's shadow: a dark blob on the track right under the ball at every height, so a jump
// over a hole shows how high the ball is and where it comes down. It shrinks and fades as the
// ball rises, and is gone where there is no ground under the ball (over a hole, past the edge)
// and while the ball is not drawn. It lives on its own object below the ball, drawn by its
// renderer; hiding that object (the invisibility effect) hides it as before.
#include "platform/Component.h"
#include "platform/MeshRenderer.h"
#include "platform/Ref.h"
#include "runtime/GameEvents.h"

namespace velvane {

class BallShadow : public Component {
public:
    Ref<GameEvents> ball;        // its ground map and position
    Ref<MeshRenderer> body;      // the ball's body: no shadow while it is not drawn
    float restAlpha = 0.35f;     // opacity with the ball on the ground
    float fadeHeight = 3.0f;     // gone at this height above the track
    float fadeSpeed = 8.0f;      // opacity per second it moves by towards where it should be
    float groundHeight = 0.015f; // just above the tiles' tops

    /// The opacity and size of the shadow for a ball `height` above the track, with or without
    /// ground under it.
    static float AlphaAt(float height, bool ground, float restAlpha, float fadeHeight);
    static float ScaleAt(float height, float fadeHeight);

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    float alpha = 0;
};

}  // namespace velvane
