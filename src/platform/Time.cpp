#include "platform/Time.h"

#include <algorithm>

#include "platform/Engine.h"

namespace velvane {

void TimeState::BeginFrame(float measuredSeconds) {
    // A long stall (a breakpoint, a slow load) must not turn into one huge step.
    unscaledDeltaTime = fixedStep ? *fixedStep : std::clamp(measuredSeconds, 0.0f, 0.1f);
    deltaTime = unscaledDeltaTime * timeScale;
    time += deltaTime;
    unscaledTime += unscaledDeltaTime;
    ++frameCount;
}

namespace Time {
namespace {
TimeState& State() { return Engine::Current().time; }
}  // namespace

float DeltaTime() { return State().deltaTime; }
float UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float SinceStart() { return float(State().time); }
double SinceStartPrecise() { return State().time; }
float UnscaledSinceStart() { return float(State().unscaledTime); }
float Scale() { return State().timeScale; }
void SetScale(float scale) { State().timeScale = std::max(0.0f, scale); }
uint64_t FrameCount() { return State().frameCount; }
}  // namespace Time

}  // namespace velvane
