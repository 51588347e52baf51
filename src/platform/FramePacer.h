#pragma once
// Caps the frame rate at the display's refresh rate (60, 90, 120 Hz ...) where showing a frame
// does not wait for the display by itself (vsync refused, as Xvfb and some drivers do), so that
// a window does not spin a core at hundreds of frames a second. It keeps a deadline per frame:
// a late frame does not push the later ones back, and after a long stall it starts afresh
// rather than rushing to catch up. Only real-time frames are paced; scripted runs step their
// logic by a fixed step, which no pacing changes.
//
//   FramePacer pacer(displayHz);
//   ... draw, show ...; Sleep(pacer.WaitBeforeNext(NowSeconds()));
namespace velvane {

class FramePacer {
public:
    /// Unknown rates (0 or less) count as 60 Hz.
    explicit FramePacer(int refreshHz = 0) { SetRefreshRate(refreshHz); }
    /// The display's rate changed (the window moved to another display).
    void SetRefreshRate(int refreshHz);
    double periodSeconds() const { return period; }
    /// Seconds to wait, from `nowSeconds` (any steady clock), until the next frame is due.
    double WaitBeforeNext(double nowSeconds);

private:
    double period = 1.0 / 60;
    double due = 0;
    bool started = false;
};

}  // namespace velvane
