/*
 * Picks a scale for ImGui's own widgets from the display's density, and the atlas font that suits
 * it; Begin applies both and End puts the former style and font scale back.
 */
#include "platform/backends/imguiScale.h"

#include <algorithm>
#include <cmath>

namespace velvane {
namespace {

constexpr float kDesktopDpi = 96;
constexpr float kFontPoints = 18;  // ImGui's default font, the first of the atlas (ImGuiUi::LoadFonts)

}  // namespace

float WidgetScale(float dpi, float pixelsPerPoint) {
    // Written as negations so that NaN also falls back to 1.
    if (!(dpi > 0) || !(pixelsPerPoint > 0)) return 1;
    const float scale = dpi / kDesktopDpi / pixelsPerPoint;
    // 400 dpi at one pixel per point gives 4.17, rounded to 4.25; nothing goes below 1.
    return std::max(1.0f, std::round(scale * 4) / 4);
}

ImFont* FontFor(float pixels) {
    ImFont* best = nullptr;
    for (ImFont* f : ImGui::GetIO().Fonts->Fonts) {
        const bool bigEnough = f->FontSize >= pixels;
        if (!best || (bigEnough && (best->FontSize < pixels || f->FontSize < best->FontSize)) ||
            (!bigEnough && best->FontSize < pixels && f->FontSize > best->FontSize))
            best = f;
    }
    return best ? best : ImGui::GetFont();
}

void ImGuiScale::Begin(float scale, float pixelsPerPoint) {
    ImGuiStyle& style = ImGui::GetStyle();
    base = style;
    style.ScaleAllSizes(scale);
    ImGuiIO& io = ImGui::GetIO();
    const float points = kFontPoints * scale;
    ImFont* font = FontFor(points * std::max(pixelsPerPoint, 1.0f));
    fontScale = io.FontGlobalScale;
    // At scale 1 and two pixels per point, the 48 font is chosen and shrunk by 18/48.
    io.FontGlobalScale = points / font->FontSize;  // read as the font is pushed
    ImGui::PushFont(font);
}

void ImGuiScale::End() {
    ImGui::GetIO().FontGlobalScale = fontScale;
    ImGui::PopFont();
    ImGui::GetStyle() = base;
}

}  // namespace velvane
