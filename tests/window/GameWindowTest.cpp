// The game's window end to end: real SDL events and real GL frames with the interface drawn
// over the scene. Image widgets show their textures, presses over a widget work it and stay away
// from the game, presses beside every widget and keys without a text field reach the game, typing
// reaches a focused text field, and every drawn frame is counted. Like the other window tests it
// runs only when asked for (VELVANE_WINDOW_TESTS), on a display or SDL's offscreen driver.
#include <gtest/gtest.h>

#include "window/WindowTests.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Services.h"
#include "platform/Texture.h"
#include "platform/Ui.h"
#include "platform/backends/glImageFile.h"
#include "platform/backends/imguiLayer.h"
#include "platform/backends/sdlGameWindow.h"

using namespace velvane;

namespace {

using velvane::testing::WindowTestsWanted;

constexpr int kWidth = 640, kHeight = 360;

/// Pixels of `shot` inside the box (screen pixels, y up) close to `c`.
int PixelsNear(const Texture& shot, Color32 c, const UiBox& box) {
    int n = 0;
    for (int y = int(box.min.y); y < int(box.max.y); ++y)
        for (int x = int(box.min.x); x < int(box.max.x); ++x) {
            const Color32 p = shot.GetPixel(x, y);
            n += std::abs(p.r - c.r) < 40 && std::abs(p.g - c.g) < 40 && std::abs(p.b - c.b) < 40;
        }
    return n;
}

class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!WindowTestsWanted()) GTEST_SKIP() << "window tests not asked for (VELVANE_WINDOW_TESTS)";
        WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.vsync = false;
        o.offscreen = !(std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER"));
        std::string error;
        window = GameWindow::Open(o, error);
        ASSERT_TRUE(window) << error;
        engine.SetFixedStep(1.0f / 60);
        window->Attach(engine);
        ASSERT_NE(window->ui(), nullptr);
        canvas = &engine.CreateObject("canvas");
        canvas->AddComponent<Canvas>().referenceResolution = {float(kWidth), float(kHeight)};
    }
    void TearDown() override { window.reset(); }  // the interface goes while the engine still exists

    void Frames(int n) {
        for (int k = 0; k < n; ++k) ASSERT_TRUE(window->Frame(engine, [&] { engine.Frame(); }));
    }
    /// A widget centred at the canvas centre plus `offset` (layout units, y up).
    SceneObject& Widget(const char* name, glm::vec2 size, glm::vec2 offset = {0, 0}) {
        SceneObject& o = engine.CreateObject(name, canvas);
        auto& rect = o.AddComponent<UiRect>();
        rect.sizeDelta = size;
        rect.anchoredPosition = offset;
        return o;
    }
    /// A pointer event at a screen pixel (y up), as SDL delivers it (points, y down).
    void Pointer(Uint32 type, glm::vec2 at) {
        int pw = 0, ph = 0;
        SDL_Window* handle = window->sdl().handle();
        SDL_GetWindowSize(handle, &pw, &ph);
        const float scale = float(pw) / float(window->sdl().drawableWidth());
        const int x = int(at.x * scale), y = int((float(window->sdl().drawableHeight()) - at.y) * scale);
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
            e.motion.windowID = SDL_GetWindowID(handle);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x, e.button.y = y;
            e.button.windowID = SDL_GetWindowID(handle);
        }
        SDL_PushEvent(&e);
    }
    /// A finger event at a screen pixel (y up).
    void Finger(Uint32 type, glm::vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        e.tfinger.x = at.x / float(window->sdl().drawableWidth());
        e.tfinger.y = 1 - at.y / float(window->sdl().drawableHeight());
        e.tfinger.windowID = SDL_GetWindowID(window->sdl().handle());
        SDL_PushEvent(&e);
    }
    /// Moves there, presses, checks what the game's input saw of the press, releases.
    bool PressReachesTheGame(glm::vec2 at) {
        Pointer(SDL_MOUSEMOTION, at);
        Frames(2);  // the interface learns what is under the pointer
        Pointer(SDL_MOUSEBUTTONDOWN, at);
        Frames(1);
        const bool seen = Input::GetMouseButtonDown(0);
        Pointer(SDL_MOUSEBUTTONUP, at);
        Frames(2);  // a click reaches its widget at the start of the next engine frame
        return seen;
    }
    void Key(SDL_Keycode sym, SDL_Scancode code) {
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = sym;
            e.key.keysym.scancode = code;
            e.key.windowID = SDL_GetWindowID(window->sdl().handle());
            SDL_PushEvent(&e);
        }
    }
    glm::vec2 Centre() const { return {kWidth / 2.0f, kHeight / 2.0f}; }

    Engine engine;
    std::unique_ptr<GameWindow> window;
    SceneObject* canvas = nullptr;
};

TEST_F(GameWindowTest, ImagesShowTheirTexturesAndLabelsTheirText) {
    SceneObject& picture = Widget("picture", {320, 160}, {0, 40});
    picture.AddComponent<Image>().sprite = Texture::Checker(64, 2, Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
    SceneObject& caption = Widget("caption", {600, 60}, {0, -130});
    auto& label = caption.AddComponent<Label>();
    label.SetText("<color=#00FF00>PLAY</color>");
    label.fontSize = 48;
    label.alignment = TextAlignment::MiddleCenter;
    Frames(3);
    const auto shot = window->Screenshot();
    ASSERT_TRUE(shot);
    if (const char* out = std::getenv("VELVANE_SMOKE_OUT"); out && *out)
        WritePng(*shot, std::filesystem::path(out) / "game-window-widgets.png");
    const UiBox image = picture.GetComponent<UiRect>()->ScreenBox();
    const int area = int(image.size().x * image.size().y);
    // Both colours of the checker, each on about half the image: the texture, not a plain colour.
    EXPECT_GT(PixelsNear(*shot, {255, 0, 0, 255}, image), area / 3);
    EXPECT_GT(PixelsNear(*shot, {0, 0, 255, 255}, image), area / 3);
    EXPECT_GT(PixelsNear(*shot, {0, 255, 0, 255}, caption.GetComponent<UiRect>()->ScreenBox()), 200);
}

TEST_F(GameWindowTest, PressesWorkTheWidgetUnderThemAndOtherwiseReachTheGame) {
    SceneObject& start = Widget("start", {200, 100});
    start.AddComponent<Image>().color = Color{0.2f, 0.6f, 0.2f, 1};
    int clicks = 0;
    start.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });

    EXPECT_FALSE(PressReachesTheGame(Centre()));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(PressReachesTheGame({40, 40}));  // beside the button
    EXPECT_EQ(clicks, 1);
}

TEST_F(GameWindowTest, ATapWorksAButtonWithoutHoveringItFirst) {
    SceneObject& restart = Widget("restart", {200, 100});
    restart.AddComponent<Image>();
    int clicks = 0;
    restart.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    Frames(1);
    Finger(SDL_FINGERDOWN, Centre());  // a finger comes down out of nowhere
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0) << "the tap is the button's, not the game's";
    Finger(SDL_FINGERUP, Centre());
    Frames(2);
    EXPECT_EQ(clicks, 1);

    Finger(SDL_FINGERDOWN, {40, 40});
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 1) << "beside the button the game has it";
    Finger(SDL_FINGERUP, {40, 40});
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(GameWindowTest, KeysReachTheGameUnlessATextFieldHasThem) {
    SceneObject& field = Widget("name", {300, 50});
    auto& input = field.AddComponent<TextInput>();
    Frames(1);
    Key(SDLK_w, SDL_SCANCODE_W);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W)) << "no field has focus";

    EXPECT_FALSE(PressReachesTheGame(Centre()));  // focuses the field
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = SDL_GetWindowID(window->sdl().handle());
    SDL_strlcpy(text.text.text, "Ada", sizeof text.text.text);
    SDL_PushEvent(&text);
    Key(SDLK_w, SDL_SCANCODE_W);
    bool seen = false;
    for (int k = 0; k < 3; ++k) {
        Frames(1);
        seen = seen || Input::GetKeyDown(KeyCode::W);
    }
    EXPECT_FALSE(seen) << "the field has the keys";
    EXPECT_EQ(input.text(), "Ada");
}

TEST_F(GameWindowTest, CountsEveryDrawnFrameAndStopsOnceClosed) {
    SceneObject& eye = engine.CreateObject("camera");
    eye.transform.localPosition = {0, 1, -4};
    eye.AddComponent<Camera>();
    SceneObject& box = engine.CreateObject("box");
    auto& r = box.AddComponent<MeshRenderer>();
    r.mesh = std::make_shared<Mesh>(Mesh::Box({1, 1, 1}));
    r.sharedMaterial = std::make_shared<Material>("Standard");
    Frames(4);
    EXPECT_EQ(window->stats().frames(), 4u);
    EXPECT_EQ(window->stats().all().back().drawCalls, 1);
    EXPECT_EQ(window->stats().all().back().triangles, 12u);
    EXPECT_GT(window->stats().all().back().renderMs, 0.0);
    const WindowFacts facts = window->facts();
    EXPECT_EQ(facts.width, window->sdl().drawableWidth());
    EXPECT_FALSE(facts.renderer.empty());

    // The engine's own frames draw nothing: only the window's do.
    const uint64_t before = engine.time.frameCount;
    engine.Frame();
    EXPECT_EQ(window->stats().frames(), 4u);
    EXPECT_EQ(engine.time.frameCount, before + 1);

    int logic = 0;
    EXPECT_FALSE(window->Frame(engine, [&] { ++logic, window->Close(); }));
    EXPECT_FALSE(window->Frame(engine, [&] { ++logic; }));
    EXPECT_EQ(logic, 1);
    EXPECT_TRUE(window->isClosed());
    EXPECT_EQ(window->stats().frames(), 4u) << "a frame whose logic closed the window is not drawn";
}

}  // namespace
