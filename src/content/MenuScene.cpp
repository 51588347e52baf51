#include "content/MenuScene.h"

#include <string>

#include "content/MenuParts.h"
#include "content/PlayScene.h"
#include "content/UiKit.h"
#include "core/CommandLines.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Texture.h"
#include "ui/MenuManager.h"
#include "ui/TitleManager.h"
#include "ui/UIHoverEvent.h"

namespace velvane {
namespace {

using namespace UiKit;

constexpr const char* kTitle = "VELVANE";
constexpr float kLetterWidth = 78;
constexpr glm::vec2 kButtonSize{340, 74};

std::shared_ptr<Texture> Backdrop() {
    static const auto texture = Texture::VerticalGradient(4, 256, {0.05f, 0.04f, 0.12f, 1}, {0.2f, 0.12f, 0.32f, 1});
    return texture;
}

/// A round glowing disc, for the ball of the back panorama.
std::shared_ptr<Texture> Disc() {
    static const auto texture = [] {
        auto t = std::make_shared<Texture>(128, 128);
        t->Generate([](float u, float v) {
            const float d = glm::length(glm::vec2(u - 0.5f, v - 0.5f)) * 2;
            const float body = glm::clamp((1 - d) * 12, 0.0f, 1.0f);
            const float glow = glm::clamp(1 - d, 0.0f, 1.0f) * 0.35f;
            const float light = glm::clamp(1.2f - glm::length(glm::vec2(u - 0.38f, v - 0.62f)) * 2.4f, 0.0f, 1.0f);
            return Color{0.55f + 0.45f * light, 0.75f + 0.25f * light, 1.0f, std::max(body, glow)};
        });
        return t;
    }();
    return texture;
}

/// The back panorama: a five-lane track running into the distance and the ball above it.
void BuildBackPanorama(SceneObject& root, MainMenu& menu) {
    SceneObject& back = Node(root, "back panorama", Filling());
    menu.backPanorama = back.GetComponent<UiRect>();
    // In the bottom right corner, clear of the buttons on a wide screen and a tall one alike.
    SceneObject& track = Node(back, "track", Anchored({1, 0}, {-30, -330}, {540, 640}, {1, 0}));
    for (int row = 0; row < 9; ++row)
        for (int lane = 0; lane < 5; ++lane) {
            const bool hole = (row * 7 + lane * 3) % 11 == 0;
            const float shade = 0.2f + 0.06f * float(row);
            Panel(track, "tile", Spanning({0.2f * float(lane), float(row) / 9}, {0.2f * float(lane + 1), float(row + 1) / 9},
                                          glm::vec4(3)),
                  hole ? Color{0, 0, 0, 0} : Color{shade, shade * 0.8f, shade * 1.6f, 0.9f});
        }
    Image& ball = Panel(back, "ball", Anchored({1, 0}, {-300, 400}, {150, 150}), Color::white);
    ball.sprite = Disc();
}

void BuildTitle(SceneObject& front, TitleManager& title) {
    SceneObject& letters = Node(front, "title", Anchored({0, 1}, {60, -150}, {kLetterWidth * 7, 120}, {0, 0.5f}));
    const std::string text = kTitle;
    for (size_t i = 0; i < text.size(); ++i) {
        Label& l = Caption(letters, std::string("letter ") + text[i],
                           Anchored({0, 0.5f}, {kLetterWidth * (float(i) + 0.5f), 0}, {kLetterWidth, 120}),
                           std::string(1, text[i]), 96, TextAlignment::MiddleCenter);
        title.letter.emplace_back(l.GetComponent<UiRect>());
    }
    title.fade = Gradient({{0, {0.5f, 0.45f, 0.7f, 1}}, {0.5f, {1, 0.7f, 0.35f, 1}}, {1, {1, 0.92f, 0.75f, 1}}});
    title.fallOff = AnimationCurve::EaseInOut(0, 20, 1, 0);
    title.titleMaterial = std::make_shared<Material>("Unlit", "title");
    Caption(front, "tagline", Anchored({0, 1}, {64, -226}, {560, 34}, {0, 0.5f}), "Roll to the rhythm", 24,
            TextAlignment::MiddleLeft, kDim);
}

/// One main button: starts off the screen to the left (its slide position 0) and a little larger on hover.
UiRect& MainButton(SceneObject& front, const char* name, float y, const char* text, Color color,
                   std::function<void()> onClick) {
    Button& b = TextButton(front, name, Anchored({0, 0.5f}, {0, y}, kButtonSize, {1, 0.5f}), text, color,
                           std::move(onClick), 32);
    UiRect* rect = b.GetComponent<UiRect>();
    auto& hover = b.gameObject().AddComponent<UIHoverEvent>();
    const Ref<UiRect> r(rect);
    hover.hovered.AddListener([r](bool on) {
        if (r) r->sizeDelta = on ? kButtonSize + glm::vec2(16, 6) : kButtonSize;
    });
    return *rect;
}

void BuildMainButtons(MenuParts& parts, MenuManager& buttons) {
    const Ref<MainMenu> menu(parts.menu);
    const Ref<SceneObject> front(parts.front);
    buttons.playButton = &MainButton(*parts.front, "Play", -10, "Play", kAccent, [menu] {
        if (menu) menu->TriggerCoroutineOn(MainMenu::kLibrary);
    });
    buttons.optionButton = &MainButton(*parts.front, "Options", -100, "Options", kCalm, [menu] {
        if (menu) menu->TriggerCoroutineOn(MainMenu::kSettings);
    });
    buttons.quitButton = &MainButton(*parts.front, "Quit", -190, "Quit", kQuiet, [] { Application::Quit(); });
}

}  // namespace

void BuildMenuScene(Engine& engine) {
    // The start options are read once per process, by the first scene.
    engine.CreateObject("start options").AddComponent<CommandLines>(&EffectsMixer(), &MusicMixer());

    MenuParts parts;
    SceneObject& root = engine.CreateObject("menu");
    root.SetActive(false);  // wired first, woken after
    parts.root = &root;
    auto& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution = {1280, 720};
    canvas.matchWidthOrHeight = 0.5f;  // landscape and portrait alike
    Panel(root, "background", Filling(), Color::white).sprite = Backdrop();

    parts.menu = &root.AddComponent<MainMenu>();
    parts.menu->easing = AnimationCurve::EaseInOut(0, 0, 1, 1);
    BuildBackPanorama(root, *parts.menu);

    parts.front = &Node(root, "front panorama", Filling());
    parts.menu->frontPanorama = parts.front->GetComponent<UiRect>();
    BuildTitle(*parts.front, root.AddComponent<TitleManager>());
    BuildMainButtons(parts, root.AddComponent<MenuManager>());

    // The settings wait below the front panorama, as far as it rises (720 units: a landscape
    // screen), so they fill the screen when it has risen, however tall the screen is.
    parts.settings = &Node(*parts.front, "settings", Spanning({0, 0}, {1, 1}, {0, -720, 0, 720}));
    parts.settings->SetActive(false);
    parts.menu->settingsPanel = parts.settings;

    // The library comes up from below as `name` rises to its place.
    SceneObject& name = Node(root, "library holder", Filling());
    parts.menu->name = name.GetComponent<UiRect>();
    parts.library = &Node(name, "library", Spanning({0, 0}, {1, 1}, {0, -256, 0, 256}));
    name.SetActive(false);
    parts.menu->libraryPanel = &name;

    parts.escape = &root.AddComponent<MenuEscape>();
    parts.escape->menu = parts.menu;
    BuildLibrary(parts);
    BuildSettings(parts);
    root.SetActive(true);
}

}  // namespace velvane
