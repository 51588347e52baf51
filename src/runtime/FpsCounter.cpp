/*
 * Maps a whole frame count to a warning colour and a marked-up text; both functions depend only on
 * their argument.
 */
#include "runtime/FpsCounter.h"

namespace velvane {

Color FpsCounter::ColorFor(int frames) {
    if (frames < 25) return {1.0f, 0.2f, 0.2f, 1.0f};
    if (frames < 30) return {1.0f, 1.0f, 0.2f, 1.0f};
    return {0.2f, 1.0f, 0.2f, 1.0f};
}

std::string FpsCounter::TextFor(int frames) {
    return "FPS: <color=#333333ff>" + std::to_string(frames) + "</color>";
}

}  // namespace velvane
