// The settings screen of the menu scene: steering sensitivity, the player's name, music and
// effects volume, fullscreen, the audio offset (with its calibration) and the access code.
#include "content/MenuParts.h"
#include "content/PlayScene.h"
#include "content/UiKit.h"
#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/Texture.h"
#include "platform/SoundEffects.h"
#include "ui/AudioCalibration.h"
#include "ui/PassWord.h"
#include "ui/PlayerOptions.h"
#include "ui/UIManager.h"

namespace velvane {
namespace {

using namespace UiKit;

// Must match the rows that BuildSettings creates, numbered 0 to 6. With a seventh index and no
// change here, the new row would fall below the column.
constexpr int kRows = 7;

/// Row `n` of the settings' column, from the top: the rows share the column's height, so a tall
/// screen spreads them out.
Place Row(int n) { return Spanning({0, 1 - float(n + 1) / kRows}, {1, 1 - float(n) / kRows}); }
/// A band `height` units high across a row from `from` to `to` of its width, `gap` short of its end.
Place Part(float from, float to, float height, float gap = 0) {
    // Both anchors lie on the row's middle line, so the negative insets alone give the height: 54
    // becomes 27 above and 27 below. The band keeps that height however tall the row gets.
    return Spanning({from, 0.5f}, {to, 0.5f}, {0, -height / 2, gap, -height / 2});
}
/// The left (label) and right (control) parts of a row.
Place Left() { return Part(0, 0.42f, 54, 12); }
// Starts at 0.42, where Left ends; Left's gap of 12 keeps the label off the control.
Place Right() { return Part(0.42f, 1, 46); }

/// A row of the column with its faint card behind it.
SceneObject& RowNode(SceneObject& column, const char* name, int n) {
    SceneObject& row = Node(column, name, Row(n));
    // The card reaches 14 past the row on the left and right but stops 6 short above and below,
    // which leaves 12 between neighbouring cards.
    Panel(row, "card", Spanning({0, 0}, {1, 1}, {-14, 6, -14, 6}), Color{1, 1, 1, 0.04f});
    return row;
}

// Shows the stored volume and, from then on, passes each slider move to the setting, the mixer and
// the label. The mixer is captured by reference, so it must outlive the slider.
void VolumeRow(SceneObject& column, int n, const char* name, const char* text, const char* key, AudioMixer& mixer) {
    SceneObject& row = RowNode(column, name, n);
    Label& label = Caption(row, "label", Left(), "", 24);
    Slider& slider = Bar(row, "slider", Right(), 0, 1);
    // Uses 0 as the fallback for a missing setting, and limits a stored value to the range from
    // silent to 0 before it is turned into a slider position.
    const float volume = std::clamp(Settings::GetFloat(key, 0), PlayerOptions::kSilent, 0.0f);
    // Set without notifying, so opening the screen neither rewrites the setting nor touches the
    // mixer.
    slider.SetValueWithoutNotify(PlayerOptions::SliderFromVolume(volume));
    label.SetText(PlayerOptions::VolumeText(text, volume));
    const Ref<Label> l(&label);
    // Copied into strings because the listener runs long after this call and should not depend on
    // the caller's pointers.
    const std::string what = text, setting = key;
    slider.onValueChanged.AddListener([l, what, setting, &mixer](float share) {
        const float db = PlayerOptions::VolumeFromSlider(share);
        Settings::SetFloat(setting, db);
        mixer.SetFloat("volume", db);
        if (l) l->SetText(PlayerOptions::VolumeText(what, db));
    });
}

// Also creates the panel's MenuSettings, which BuildSettings fetches again for the name rows, so
// this row has to be built before them.
void SensitivityRow(SceneObject& column, SceneObject& panel) {
    SceneObject& row = RowNode(column, "sensitivity", 0);
    auto& settings = panel.AddComponent<MenuSettings>();
    settings.senseIndicator = &Caption(row, "label", Left(), "Sensibility: 1", 24);
    Slider& slider = Bar(row, "slider", Right(), 0.2f, 3);
    settings.sensibility = &slider;
    const Ref<MenuSettings> s(&settings);
    slider.onValueChanged.AddListener([s](float v) {
        if (s) s->SetSensibility(v);
    });
    auto& manager = panel.AddComponent<UIManager>();
    manager.Ctrl = &row;
}

/// The name row, laid out for a portrait screen (label above the field) and a landscape one.
void NameRows(SceneObject& column, MenuSettings& settings) {
    const Ref<MenuSettings> s(&settings);
    // The card is a node of its own, apart from both layouts, so it stays in place whichever of
    // them is showing.
    RowNode(column, "name card", 1);
    SceneObject& wide = Node(column, "name", Row(1));
    Caption(wide, "label", Left(), "Player name", 24);
    TextInput& wideField = Field(wide, "player name", Right(), "Your name");
    SceneObject& tall = Node(column, "name (portrait)", Row(1));
    // The label spans from 6 to 40 above the row's middle and the field below it from 2 to 44
    // under it, so the two stay 8 apart.
    Caption(tall, "label", Spanning({0, 0.5f}, {1, 0.5f}, {0, 6, 0, -40}), "Player name", 20);
    TextInput& tallField = Field(tall, "player name", Spanning({0, 0.5f}, {1, 0.5f}, {0, -44, 0, 2}), "Your name");
    tallField.SetTextWithoutNotify(Settings::GetString("UserName"));
    // The portrait layout comes first, the landscape one second; both occupy row 1.
    settings.names = {&tall, &wide};
    settings.nameInput = &wideField;
    // Either field sets the name; the other shows it too.
    const Ref<TextInput> a(&wideField), b(&tallField);
    // The other field is updated without notifying. Otherwise its own listener would run, set the
    // name again and write back into this field.
    wideField.onValueChanged.AddListener([s, b](const std::string& name) {
        if (s) s->SetName(name);
        if (b) b->SetTextWithoutNotify(name);
    });
    tallField.onValueChanged.AddListener([s, a](const std::string& name) {
        if (s) s->SetName(name);
        if (a) a->SetTextWithoutNotify(name);
    });
}

// Reads the option afresh on each call, so the text is right only once a change has been stored.
std::string FullscreenText() { return std::string("Fullscreen: ") + (PlayerOptions::Fullscreen() ? "On" : "Off"); }

void DisplayRow(SceneObject& column, int n) {
    SceneObject& row = RowNode(column, "display", n);
    Caption(row, "label", Left(), "Display", 24);
    Button& toggle = TextButton(row, "Fullscreen", Part(0.42f, 1, 54), FullscreenText(), kQuiet, {}, 22);
    const Ref<Label> text(toggle.GetComponentInChildren<Label>());
    toggle.onClick.AddListener([text] {
        const bool on = !PlayerOptions::Fullscreen();
        // Stored as 1 or 0 before the label is refreshed, because FullscreenText reads the setting
        // back.
        Settings::SetFloat(PlayerOptions::kFullscreen, on ? 1 : 0);
        Services::Current().screen.fullScreen = on;
        if (text) text->SetText(FullscreenText());
    });
}

// Rounds to the nearest whole number, so 12.6 shows as 13 and -12.6 as -13.
std::string OffsetText(float ms) { return "Audio offset: " + std::to_string(int(std::lround(ms))) + " ms"; }

// The slider stops at 0.74 of the row, less a gap of 12, to leave room for the Calibrate button.
void OffsetRow(SceneObject& column, int n, MenuParts& parts) {
    SceneObject& row = RowNode(column, "audio offset", n);
    Label& label = Caption(row, "label", Left(), OffsetText(PlayerOptions::AudioOffsetMs()), 24);
    Slider& slider = Bar(row, "slider", Part(0.42f, 0.74f, 46, 12), PlayerOptions::kMinOffset,
                         PlayerOptions::kMaxOffset);
    slider.wholeNumbers = true;
    // Placed before the listener is added and without notifying, so showing the stored offset does
    // not save it again.
    slider.SetValueWithoutNotify(PlayerOptions::AudioOffsetMs());
    const Ref<Label> l(&label);
    slider.onValueChanged.AddListener([l](float ms) {
        PlayerOptions::SetAudioOffsetMs(ms);
        if (l) l->SetText(OffsetText(ms));
    });
    // Has to come before the button below: it creates the dialog and sets parts.calibration, which
    // the button's reference is taken from.
    BuildCalibration(parts, slider);
    const Ref<SceneObject> dialog(parts.calibration);
    TextButton(row, "Calibrate", Part(0.74f, 1, 54), "Calibrate", kCalm, [dialog] {
        if (dialog) dialog->SetActive(true);
    }, 22);
}

// Each edit hands the field's whole text to the PassWord component, and the button then calls
// Enter on it. The field itself is masked.
void AccessRow(SceneObject& column, int n, SceneObject& panel) {
    SceneObject& row = RowNode(column, "access code", n);
    Caption(row, "label", Left(), "Access code", 24);
    auto& code = panel.AddComponent<PassWord>();
    TextInput& field = Field(row, "code", Part(0.42f, 0.78f, 46, 12), "Code");
    field.masked = true;
    const Ref<PassWord> p(&code);
    field.onValueChanged.AddListener([p](const std::string& text) {
        if (p) p->EnterPassword(text);
    });
    TextButton(row, "Enter", Part(0.78f, 1, 54), "Enter", kAccent, [p] {
        if (p) p->Enter();
    }, 22);
}

}  // namespace

// Expects `parts.root` and `parts.escape` to be set, and sets `parts.calibration`. `offset` is the
// slider of the audio offset row, which the calibration keeps a reference to.
void BuildCalibration(MenuParts& parts, Slider& offset) {
    SceneObject& panel = Dialog(*parts.root, "calibration", {620, 420}, nullptr);
    // Dialog returns the inner panel; its parent is the object that is shown and hidden as a
    // whole, so the calibration and its sound go on that one.
    parts.calibration = panel.parent();
    parts.escape->dialogs.push_back(parts.calibration);
    auto& calibration = parts.calibration->AddComponent<AudioCalibration>();
    auto& sound = parts.calibration->AddComponent<AudioSource>();
    sound.clip = SoundEffects::Shared().Get("click");
    sound.outputMixer = &EffectsMixer();
    calibration.click = &sound;
    calibration.offset = &offset;
    Caption(panel, "heading", Anchored({0.5f, 1}, {0, -44}, {560, 40}), "Audio offset", 32, TextAlignment::MiddleCenter);
    calibration.status = &Caption(panel, "status", Anchored({0.5f, 1}, {0, -92}, {560, 30}), "", 20,
                                  TextAlignment::MiddleCenter, kDim);
    const Ref<AudioCalibration> c(&calibration);
    Button& tap = TextButton(panel, "Tap", Anchored({0.5f, 0.5f}, {0, 0}, {300, 120}), "Tap", kAccent, {}, 40);
    // Listens for the press itself, not a completed click, so the time the finger stays down does
    // not delay the tap.
    tap.onPress.AddListener([c] {
        if (c) c->Tap();
    });
    const Ref<SceneObject> dialog(parts.calibration);
    // Applies first and then closes the dialog; Cancel below only closes it.
    calibration.apply = &TextButton(panel, "Apply", Anchored({0.5f, 0}, {-115, 40}, {200, 64}), "Apply", kGood, [c, dialog] {
        if (c) c->Apply();
        if (dialog) dialog->SetActive(false);
    });
    TextButton(panel, "Cancel", Anchored({0.5f, 0}, {115, 40}, {200, 64}), "Cancel", kQuiet, [dialog] {
        if (dialog) dialog->SetActive(false);
    });
}

// Needs `parts.settings` to exist. The row numbers passed here decide the places in the column,
// and the panel itself carries the components that several rows share.
void BuildSettings(MenuParts& parts) {
    SceneObject& panel = *parts.settings;
    // Made once per process and shared by later builds of the menu scene.
    static const auto shade = Texture::VerticalGradient(4, 256, {0.05f, 0.05f, 0.1f, 1}, {0.13f, 0.13f, 0.22f, 1});
    Panel(panel, "backing", Filling(), Color::white).sprite = shade;
    const Ref<MainMenu> menu(parts.menu);
    TextButton(panel, "Back", Anchored({0, 1}, {40, -36}, {130, 56}, {0, 1}), "Back", kQuiet, [menu] {
        if (menu) menu->TriggerCoroutineOff(MainMenu::kSettings);
    });
    Caption(panel, "heading", Anchored({0, 1}, {188, -36}, {400, 56}, {0, 1}), "Settings", 36);
    // The 110 kept free at the top holds the Back button and the heading: they start 36 down and
    // are 56 high, so they end at 92, 18 above the column.
    SceneObject& column = Node(panel, "column", Spanning({0, 0}, {1, 1}, {56, 24, 56, 110}));
    SensitivityRow(column, panel);
    NameRows(column, *panel.GetComponent<MenuSettings>());
    VolumeRow(column, 2, "music volume", "Music volume", PlayerOptions::kMusicVolume, MusicMixer());
    VolumeRow(column, 3, "effects volume", "Effects volume", PlayerOptions::kEffectsVolume, EffectsMixer());
    DisplayRow(column, 4);
    OffsetRow(column, 5, parts);
    AccessRow(column, 6, panel);
}

}  // namespace velvane
