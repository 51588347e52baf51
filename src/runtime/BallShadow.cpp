#include "runtime/BallShadow.h"

#include <algorithm>
#include <cmath>

#include "core/MainValues.h"
#include "level/TrackCodes.h"
#include "platform/Material.h"
#include "platform/MathUtil.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace velvane {

using GlobalValues::MainValues;

float BallShadow::AlphaAt(float height, bool ground, float rest, float fade) {
    if (!ground || height < -0.05f) return 0.0f;  // over a hole, or falling below the track
    return rest * Clamp01(1.0f - height / fade);
}

float BallShadow::ScaleAt(float height, float fade) { return 1.0f - 0.45f * Clamp01(height / fade); }

void BallShadow::OnEnable() { alpha = 0; }

void BallShadow::LateUpdate() {
    MeshRenderer* blob = GetComponent<MeshRenderer>();
    const GameEvents* events = ball.Get();
    if (!blob || !events) return;
    const glm::vec3 p = events->transform().position();
    const bool drawn = !body || (body->enabled() && body->gameObject().activeInHierarchy());
    // Past the last row the ball rolls out on the end piece's platform.
    const bool onEnd = p.z >= MainValues::levelLength - 1.0f && std::abs(p.x) < 2.5f;
    const bool ground = onEnd || events->GroundAt(RoundToInt(GroundColumnOfX(p.x)), RoundToInt(p.z)) != kHole;
    const float target = drawn ? AlphaAt(p.y, ground, restAlpha, fadeHeight) : 0.0f;
    // Fades rather than blinks as the ball passes the edge of a hole.
    const float step = fadeSpeed * Time::DeltaTime();
    alpha = target > alpha ? std::min(target, alpha + step) : std::max(target, alpha - step);
    if (!drawn) alpha = 0;
    blob->SetEnabled(alpha > 0.002f);
    Color c = blob->material().GetColor("_Color");
    c.a = alpha;
    blob->material().SetColor("_Color", c);
    transform().SetPosition({p.x, groundHeight, p.z});
    const float s = ScaleAt(p.y, fadeHeight);
    transform().localScale = {s, 1.0f, s};
}

}  // namespace velvane
