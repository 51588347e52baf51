#pragma once
// The screen (window) the game draws to, in pixels. The backend sets the size and dpi and turns
// the device or window when the game asks for an orientation; headless it is 1280 × 720.
namespace velvane {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
    /// The orientation the game asked for; AutoRotation lets the device turn freely.
    ScreenOrientation orientation = ScreenOrientation::AutoRotation;
    /// The game asks for the whole screen (a window backend follows it; headless it is only kept).
    bool fullScreen = false;

    /// Asks for an orientation. A fixed one turns the reported size at once to match it (portrait:
    /// taller than wide), as a device does when it rotates.
    void SetOrientation(ScreenOrientation o);
};

/// The current engine's screen.
namespace Screen {
int Width();
int Height();
float Dpi();
ScreenOrientation Orientation();
void SetOrientation(ScreenOrientation o);
}  // namespace Screen

}  // namespace velvane
