#pragma once
// Frame time of the running engine. Scaled values follow the global time scale; in fixed-step
// mode every frame advances by the same step whatever the wall clock does (headless runs, tests).
#include <cstdint>
#include <optional>

namespace velvane {

struct TimeState {
    double time = 0;              // scaled seconds since start, this frame included
    double unscaledTime = 0;
    float deltaTime = 0;          // scaled seconds of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    uint64_t frameCount = 0;      // frames begun so far; 0 before the first frame
    std::optional<float> fixedStep;

    /// Begins a frame: picks the step (fixed or the measured one) and advances the clocks.
    void BeginFrame(float measuredSeconds);
};

namespace Time {
float DeltaTime();
float UnscaledDeltaTime();
/// Scaled seconds since start (the clock that waits of seconds use).
float SinceStart();
double SinceStartPrecise();
float UnscaledSinceStart();
float Scale();
void SetScale(float scale);
uint64_t FrameCount();
}  // namespace Time

}  // namespace velvane
