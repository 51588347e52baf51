/*
 * Builds the play scene's display in two stages. The first keeps the root asleep while it adds the
 * canvas, animator and controller, lays out the running display and then the result panel, and
 * stores the created widgets in the controller's fields or in the returned struct. The second
 * needs the game state, so it runs later: it adds the start prompt and gives the two buttons
 * listeners that look the state up again at each click. The music meters are separate and go on
 * whichever object the caller passes.
 */
#include "content/SceneDisplay.h"

#include <string>

#include "content/DisplayAnimations.h"
#include "content/PickupIcons.h"
#include "content/UiKit.h"
#include "platform/Animator.h"
#include "runtime/GameStats.h"
#include "ui/AudioSpectre.h"
#include "ui/StartPrompt.h"
#include "ui/AudioSpectrum.h"
#include "ui/SyncButton.h"
#include "ui/UiRectMotion.h"

namespace velvane {
namespace {

// Handed to the canvas as its reference resolution; the positions and sizes in this file are
// chosen for it, so changing it rescales the whole display.
constexpr glm::vec2 kReference{1280, 720};
constexpr glm::vec2 kPanelSize{600, 480};
// The spacing runs from centre to centre: slots 48 wide at steps of 64 leave 16 between
// neighbours.
constexpr float kSlot = 48, kSlotSpacing = 64;  // crown slots

const Color kPanelColor{0.09f, 0.09f, 0.13f, 0.94f};
const Color kBackdrop{0, 0, 0, 0.55f};
const Color kDim{0.72f, 0.74f, 0.8f, 1};
const Color kSlotColor{0.66f, 0.68f, 0.78f, 0.85f};  // an unearned crown: its outline, light on the panel
const Color kCrownColor{1.0f, 0.82f, 0.2f, 1};
const Color kTrackColor{0.2f, 0.21f, 0.27f, 1};
const Color kBarColor{0.35f, 0.85f, 0.45f, 1};
const Color kRim{0.02f, 0.02f, 0.05f, 0.9f};
const Color kRestartColor{0.22f, 0.62f, 0.34f, 1};
const Color kBackColor{0.34f, 0.34f, 0.42f, 1};

using UiKit::Place;
using PickupIcons::Kind;

// The pivot defaults to the middle of the piece, so a piece hung from an edge or a corner has to
// pass its own, as the percentage and the frames counter do.
Place At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivot = glm::vec2(0.5f)) {
    return UiKit::Anchored(anchor, position, size, pivot);
}
Place Fill(float inset = 0) { return UiKit::Filling(inset); }
SceneObject& Widget(SceneObject& parent, std::string name, const Place& p) { return UiKit::Node(parent, std::move(name), p); }

Label& Text(SceneObject& parent, std::string name, const Place& p, int fontSize, std::string text = {},
            TextAlignment alignment = TextAlignment::MiddleCenter, Color color = Color::white) {
    return UiKit::Caption(parent, std::move(name), p, std::move(text), fontSize, alignment, color);
}

/// Text over the running game: a dark rim and a shadow keep it readable on any sky.
Label& GameText(SceneObject& parent, std::string name, const Place& p, int fontSize, std::string text) {
    Label& l = Text(parent, std::move(name), p, fontSize, std::move(text), TextAlignment::MiddleCenter);
    // Rim and shadow grow with the font, so they look alike at every size: at 42 the outline is
    // 3.15 and the shadow offset 2.52.
    l.outline = kRim;
    l.outlineSize = float(fontSize) * 0.075f;
    l.shadowOffset = float(fontSize) * 0.06f;
    return l;
}

SceneObject& Box(SceneObject& parent, std::string name, const Place& p, Color color) {
    SceneObject& o = Widget(parent, std::move(name), p);
    o.AddComponent<Image>().color = color;
    return o;
}

// The label is a child filling the box, while the Button sits on the same object as the box's
// Image. The returned Button is what callers attach listeners to.
Button& MakeButton(SceneObject& parent, std::string name, const Place& p, Color color, std::string text) {
    SceneObject& o = Box(parent, std::move(name), p, color);
    Text(o, "label", Fill(), 26, std::move(text));
    return o.AddComponent<Button>();
}

void BuildHud(SceneObject& root, SceneDisplay& d) {
    Label& percent = GameText(root, "percent", At({0.5f, 1.0f}, {0, -14}, {320, 56}, {0.5f, 1.0f}), 42, "0%");
    // GameText centres its text in both directions; this moves the figure to the top of its box.
    percent.alignment = TextAlignment::UpperCenter;
    percent.gameObject().AddComponent<UiRectMotion>();
    d.percent = &percent;
    Label& prompt = GameText(root, "start prompt", At({0.5f, 0.14f}, {0, 0}, {640, 70}), 48, "Tap to start");  // below the ball
    prompt.gameObject().AddComponent<UiRectMotion>();
    d.startPrompt = &prompt;
    d.fps = &Text(root, "fps", At({0.0f, 1.0f}, {12, -12}, {280, 30}, {0.0f, 1.0f}), 18, "FPS: 0",
                  TextAlignment::UpperLeft);
}

/// The crown slots of a level with 1, 2 and 3 crowns: every crown of the level shows, as an
/// outline until its mark, the crown itself, covers it.
void BuildCrowns(SceneObject& panel, UIController& ui) {
    // Builds all three sets on top of each other in the same row, each stored at index count - 1,
    // so whoever shows the result can pick the one that fits the level.
    SceneObject& row = Widget(panel, "crowns", At({0.5f, 1.0f}, {0, -262}, {520, 60}));
    for (int count = 1; count <= 3; ++count) {
        SceneObject& set = Widget(row, "crowns " + std::to_string(count), Fill());
        ui.crownIndicators[size_t(count - 1)] = &set;
        for (int slot = 1; slot <= count; ++slot) {
            // Centres the slots on the row whatever their count: three slots land at -64, 0 and
            // 64, two at -32 and 32, a single one at 0.
            const float x = (float(slot) - float(count + 1) / 2) * kSlotSpacing;
            SceneObject& s =
                PickupIcons::AddOutline(set, "slot " + std::to_string(slot), At({0.5f, 0.5f}, {x, 0}, {kSlot, kSlot}), Kind::Crown,
                                        kSlotColor)
                    .gameObject();
            // The mark is a child that fills its slot, so it follows the slot's place and is
            // hidden along with its set.
            SceneObject& mark = PickupIcons::Add(s, "crown", Fill(), Kind::Crown).gameObject();
            // The first crown has a mark in each of the three sets and the second in two, so those
            // fields are lists. Only the set of three has a third slot, so crown3 is a single
            // reference.
            if (slot == 1) ui.crown1.emplace_back(&mark);
            if (slot == 2) ui.crown2.emplace_back(&mark);
            if (slot == 3) ui.crown3 = &mark;
        }
    }
}

/// One pickup's panel: its icon, the counted number and the level's total.
SceneObject& BuildCount(SceneObject& row, std::string name, float side, Kind icon, Ref<Label>& amount,
                        Ref<Label>& total) {
    // `side` is the horizontal anchor within the row. In a row 520 wide, 0.25 and 0.75 put the
    // centres at 130 and 390, so two panels of 240 stand 20 apart. `amount` and `total` are the
    // controller's own fields, filled in here.
    SceneObject& panel = Widget(row, std::move(name), At({side, 0.5f}, {0, 0}, {240, 48}));
    PickupIcons::Add(panel, "icon", At({0.5f, 0.5f}, {-84, 0}, {44, 44}), icon);
    // Right-aligned here and left-aligned for the total, so both numbers stay close to the slash
    // and grow away from it as they gain digits.
    amount = &Text(panel, "amount", At({0.5f, 0.5f}, {-22, 0}, {70, 44}), 30, "0", TextAlignment::MiddleRight);
    Text(panel, "slash", At({0.5f, 0.5f}, {24, 0}, {22, 44}), 30, "/", TextAlignment::MiddleCenter, kDim);
    total = &Text(panel, "total", At({0.5f, 0.5f}, {72, 0}, {70, 44}), 30, "0", TextAlignment::MiddleLeft, kDim);
    return panel;
}

void BuildResult(SceneObject& root, UIController& ui, SceneDisplay& d) {
    // The names "result" and "panel" also form a path: the "New best" mark is attached by looking
    // up "result/panel" below the display, and is left out if that lookup finds nothing.
    SceneObject& result = Box(root, "result", Fill(), kBackdrop);
    SceneObject& panel = Box(result, "panel", At({0.5f, 0.5f}, {0, 0}, kPanelSize), kPanelColor);
    panel.AddComponent<UiRectMotion>();

    const glm::vec2 top{0.5f, 1.0f};
    constexpr TextAlignment centre = TextAlignment::MiddleCenter;
    // Both titles are created in the same rectangle, so they are meant to show one at a time.
    // Neither is stored in a field; their object names are the only handle on them.
    Text(panel, "win title", At(top, {0, -44}, {560, 50}), 36, "Level complete", centre, kCrownColor);
    Text(panel, "lose title", At(top, {0, -44}, {560, 50}), 36, "Level failed");
    ui.levelName = &Text(panel, "level name", At(top, {0, -90}, {560, 32}), 22, "", centre, kDim);
    ui.levelAuthor = &Text(panel, "level author", At(top, {0, -120}, {560, 26}), 20, "", centre, kDim);

    SceneObject& figures = Widget(panel, "figures", At(top, {0, -182}, {520, 84}));
    ui.finalPercentage = &Text(figures, "final percentage", At({0.5f, 1.0f}, {0, -26}, {520, 52}), 44, "0%");
    // The bar: a dark track with a rim, filled from the left as the figure counts.
    SceneObject& rim = Box(figures, "progress rim", At({0.5f, 0.0f}, {0, 10}, {488, 26}), kRim);
    // Inset by 3 on each side, the track leaves the rim visible around it: 482 by 20 inside 488 by
    // 26. The bar fills the track and starts empty.
    SceneObject& track = Box(rim, "progress track", Fill(3), kTrackColor);
    Image* bar = Box(track, "final progress", Fill(), kBarColor).GetComponent<Image>();
    bar->SetFillAmount(0);
    ui.finalProgress = bar;

    BuildCrowns(panel, ui);

    SceneObject& pickups = Widget(panel, "pickups", At(top, {0, -334}, {520, 52}));
    ui.gemsIndicators = &BuildCount(pickups, "gems", 0.25f, Kind::Gem, ui.gemsAmount, ui.maxGems);
    ui.boxesIndicators = &BuildCount(pickups, "boxes", 0.75f, Kind::Box, ui.boxesAmount, ui.maxBoxes);

    SceneObject& buttons = Widget(panel, "buttons", At({0.5f, 0.0f}, {0, 28}, {520, 60}, {0.5f, 0.0f}));
    // Offsets of 130 either way with a width of 230 leave 30 between the two buttons. Only this
    // one gets the SyncButton.
    Button& restart = MakeButton(buttons, "restart", At({0.5f, 0.5f}, {-130, 0}, {230, 60}), kRestartColor, "Restart");
    restart.gameObject().AddComponent<SyncButton>();
    restart.gameObject().AddComponent<UiRectMotion>();
    d.restart = &restart;
    d.quit = &MakeButton(buttons, "quit", At({0.5f, 0.5f}, {130, 0}, {230, 60}), kBackColor, "Back");
}

}  // namespace

SceneDisplay BuildSceneDisplay(SceneObject& root) {
    const bool wasActive = root.activeSelf();
    root.SetActive(false);  // wired first, woken after

    SceneDisplay d;
    d.root = &root;
    Canvas* canvas = root.GetComponent<Canvas>();
    // A canvas already on the root is reused, and its scaling values are overwritten below.
    if (!canvas) canvas = &root.AddComponent<Canvas>();
    canvas->referenceResolution = kReference;
    canvas->matchWidthOrHeight = 0.5f;  // phones turn: keep the panel whole either way

    auto& animator = root.AddComponent<Animator>();
    animator.SetController(DisplayAnimator());
    auto& ui = root.AddComponent<UIController>();
    ui.anim = &animator;
    ui.SetEnabled(false);
    d.controller = &ui;

    BuildHud(root, d);
    BuildResult(root, ui, d);

    root.SetActive(wasActive);
    return d;
}

// Call it once per display: each call adds another StartPrompt to the root and another listener to
// each button. Parts that the display lacks are skipped.
void WireSceneDisplay(const SceneDisplay& display, GameStats& stats) {
    const Ref<GameStats> game(&stats);
    if (SceneObject* root = display.root.Get(); root && display.startPrompt) {
        auto& prompt = root->AddComponent<StartPrompt>();
        prompt.game = game;
        prompt.prompt = display.startPrompt.Get();
    }
    // The listener keeps a Ref rather than the plain reference, and checks it at each click, so a
    // click after the game state has gone does nothing.
    if (Button* b = display.restart.Get()) b->onClick.AddListener([game] {
        if (GameStats* s = game.Get()) s->Restart();
    });
    if (Button* b = display.quit.Get()) b->onClick.AddListener([game] {
        if (GameStats* s = game.Get()) s->Quit();
    });
}

void AddMusicMeters(SceneObject& object, AudioSource& music) {
    const bool wasActive = object.activeSelf();
    object.SetActive(false);  // the loudness meter checks its source when it wakes
    object.AddComponent<AudioSpectrum>();
    // The source can be assigned only after AddComponent returns; on an active object the meter
    // could wake before that.
    object.AddComponent<AudioSpectre>().audioSource = &music;
    object.SetActive(wasActive);
}

}  // namespace velvane
