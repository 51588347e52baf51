/*
 * Holds the rule that ties orientation to the reported size, and forwards the free functions to
 * the current engine's screen state.
 */
#include "platform/Screen.h"

#include <utility>

#include "platform/Services.h"

namespace velvane {

void ScreenState::SetOrientation(ScreenOrientation o) {
    orientation = o;
    const bool portrait = o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
    const bool landscape = o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
    // Swaps only on a mismatch: 1280 × 720 becomes 720 × 1280 for Portrait, then stays so for
    // PortraitUpsideDown. AutoRotation matches neither case.
    if ((portrait && width > height) || (landscape && height > width)) std::swap(width, height);
}

namespace Screen {
int Width() { return Services::Current().screen.width; }
int Height() { return Services::Current().screen.height; }
float Dpi() { return Services::Current().screen.dpi; }
ScreenOrientation Orientation() { return Services::Current().screen.orientation; }
void SetOrientation(ScreenOrientation o) { Services::Current().screen.SetOrientation(o); }
}  // namespace Screen

}  // namespace velvane
