// Dear ImGui drawn into a real GL frame through the window's overlay: a label's colour runs and
// an image show up in the screenshot. Like the window smoke test, it runs only when window tests
// are asked for (VELVANE_WINDOW_TESTS), on a display or SDL's offscreen driver; with
// VELVANE_SMOKE_OUT set it leaves its screenshot there.
#include <gtest/gtest.h>

#include "window/WindowTests.h"

#include <cstdlib>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "platform/Texture.h"
#include "platform/Ui.h"
#include "platform/backends/glImageFile.h"
#include "platform/backends/glRenderer.h"
#include "platform/backends/imguiLayer.h"
#include "platform/backends/sdlWindow.h"

using namespace velvane;

namespace {

using velvane::testing::WindowTestsWanted;

/// Pixels of the screenshot close to `c`.
int PixelsNear(const Texture& shot, Color32 c) {
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const Color32 p = shot.GetPixel(x, y);
            n += std::abs(p.r - c.r) < 40 && std::abs(p.g - c.g) < 40 && std::abs(p.b - c.b) < 40;
        }
    return n;
}

TEST(ImGuiLayerTest, WidgetsAppearInTheFrame) {
    if (!WindowTestsWanted()) GTEST_SKIP() << "window tests not asked for (VELVANE_WINDOW_TESTS)";
    WindowOptions options;
    options.width = 640;
    options.height = 360;
    options.offscreen = true;
    std::string error;
    auto window = SdlWindow::Open(options, error);
    if (!window) GTEST_SKIP() << "no window: " << error;
    Engine engine;
    engine.SetFixedStep(1.0f / 60);
    window->Attach(engine);
    auto ui = ImGuiLayer::Create(window->handle(), window->glContext(), window->glslVersion(), error);
    ASSERT_NE(ui, nullptr) << error;
    EXPECT_NE(ui->fontName().find("DejaVuSans"), std::string::npos) << ui->fontName();
    window->renderer()->SetOverlay([&](int, int) { ui->Render(engine); });

    SceneObject& canvas = engine.CreateObject("canvas");
    canvas.AddComponent<Canvas>().referenceResolution = {640, 360};
    SceneObject& panel = engine.CreateObject("panel", &canvas);
    panel.AddComponent<UiRect>().sizeDelta = {600, 300};
    panel.AddComponent<Image>().color = Color{0, 0, 1, 1};
    auto& label = panel.AddComponent<Label>();
    label.SetText("<color=#FF0000>RED</color> white");
    label.fontSize = 60;
    label.alignment = TextAlignment::MiddleCenter;
    for (int i = 0; i < 3; ++i) {
        window->PumpEvents();
        engine.Frame();
        window->Present();
    }
    const auto shot = window->renderer()->Screenshot();
    ASSERT_NE(shot, nullptr);
    if (const char* out = std::getenv("VELVANE_SMOKE_OUT"); out && *out) WritePng(*shot, fs::path(out) / "imgui-widgets.png");
    EXPECT_GT(PixelsNear(*shot, {0, 0, 255, 255}), shot->width() * shot->height() / 2);
    EXPECT_GT(PixelsNear(*shot, {255, 0, 0, 255}), 300);
    EXPECT_GT(PixelsNear(*shot, {255, 255, 255, 255}), 300);
    ui.reset();  // before the GL context goes
}

}  // namespace
