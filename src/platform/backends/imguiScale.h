#pragma once
// How large Dear ImGui's own widgets (the file dialog, its buttons and lists) and their text are
// drawn. ImGui lays them out in window points; where the system scales points to pixels itself
// (a drawable of more pixels than the window has points) ImGui already draws at that ratio, but
// where a point is a pixel, a display of many dots per inch (a phone's 400 against a desktop's
// 96) shows them tiny. The game's own widgets scale with the screen (Canvas) instead.
#include <imgui.h>

namespace velvane {

/// The size of ImGui's widgets for a display of `dpi` dots per inch with `pixelsPerPoint`
/// drawable pixels per window point: 1 on a desktop display, more on dense ones, in quarter
/// steps (so small differences in the reported dpi change nothing).
float WidgetScale(float dpi, float pixelsPerPoint);

/// The smallest font of ImGui's atlas at least `pixels` high, else the largest.
ImFont* FontFor(float pixels);

/// Draws ImGui's own widgets between Begin and End at a widget scale: its style's sizes scaled,
/// and its text in the font of the atlas that draws it crisply at that size. Everything else
/// ImGui draws keeps its sizes.
class ImGuiScale {
public:
    /// Needs the current ImGui context, within its frame.
    void Begin(float scale, float pixelsPerPoint);
    void End();

private:
    ImGuiStyle base;
    float fontScale = 1;
};

}  // namespace velvane
