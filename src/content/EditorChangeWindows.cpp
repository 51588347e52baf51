// The windows of the editor's change rows (theme and filter) and the strip that lists them.
#include <string>

#include "content/EditorUi.h"
#include "content/EditorWindowsBuild.h"
#include "editor/Editor1.h"
#include "editor/EditorCameraManager.h"
#include "editor/EditorFilterSettings.h"
#include "editor/EditorLayout.h"
#include "editor/EditorThemeSettings.h"
#include "editor/EditorTimeline.h"
#include "editor/FilterKindFields.h"
#include "editor/FilterValueEditor.h"
#include "editor/LevelDesignEditor.h"
#include "look/ThemeManager.h"
#include "platform/Engine.h"

namespace velvane {

using namespace EditorUi;

namespace {

// Places in the windows count from the centre, so x runs from -280 to 280 and y from -270 to 270.
// The title at y 240, 36 high, ends at 258.
constexpr glm::vec2 kWindowSize{560, 540};
const Color kDanger = UiKit::kDanger;

/// A button of the window at a place of its own.
Button& PlacedAction(const Ui& ui, SceneObject& window, const std::string& label, Color color, std::function<void()> click,
                     glm::vec2 at, glm::vec2 size = {200, 44}) {
    Button& b = ui.Action(window, label, color, std::move(click), {}, size);
    Place(b, at);
    return b;
}

Label& PlacedText(const Ui& ui, SceneObject& parent, const std::string& name, glm::vec2 size, int fontSize,
                  std::string text, glm::vec2 at, TextAlignment align = TextAlignment::MiddleLeft, Color color = Color::white) {
    Label& l = ui.Text(parent, name, size, fontSize, std::move(text), align, color);
    Place(l, at);
    return l;
}

/// The option button that the design list copies: a pale button with its name.
SceneObject& OptionTemplate(Engine& e) {
    // The const covers the struct alone: its members refer to the live parts, so the changes below
    // reach the template object itself.
    const TemplateButton b = MakeTemplateButton(e, "style option", 16, TextAlignment::MiddleCenter, 0);
    b.rect.sizeDelta = {168, 40};
    // Anchors and pivot share the top left corner, so a copy's position is measured from the
    // list's top left to its own.
    b.rect.anchorMin = b.rect.anchorMax = b.rect.pivot = {0, 1};
    b.background.color = DesignSelectorButtonManager::kOther;
    b.object.AddComponent<DesignSelectorButtonManager>().optionName = &b.caption;
    return b.object;
}

/// A window of a change row: its controller on it, its title at the top.
template <typename Window>
Window& ChangeWindow(const Ui& ui, const EditorWindowHosts& h, const std::string& name) {
    // Window can be any component with editorCore, effectWindow and title. The controller sits on
    // the window object itself, and the callers get that object back through effectWindow, so it
    // has to be set here.
    SceneObject& window = ui.Panel(h.windows, name, kWindowSize, kWindow);
    auto& w = window.AddComponent<Window>();
    w.editorCore = &h.editor;
    w.effectWindow = &window;
    w.title = &PlacedText(ui, window, name + " title", {520, 36}, 22, "", {0, 240}, TextAlignment::MiddleCenter);
    window.SetActive(false);
    return w;
}

// Builds the theme chooser as a panel inside the theme window, 16 units smaller each way. Picking
// a picture passes the theme's index to the controller, while Back just hides the panel and leaves
// the window open.
void BuildThemeList(const Ui& ui, SceneObject& window, EditorThemeSettings& w, const ThemeManager& themes) {
    SceneObject& list = ui.Panel(window, "theme list", kWindowSize - glm::vec2(16), kPanel);
    w.themeWindow = &list;
    PlacedText(ui, list, "theme list title", {500, 36}, 20, "Choose a theme", {0, 235}, TextAlignment::MiddleCenter);
    // The click handlers hold a Ref and test it before use, so a click does nothing once the
    // controller is gone. The other handlers built here follow the same pattern.
    const Ref<EditorThemeSettings> ref(&w);
    for (size_t n = 0; n < themes.ThemesSettings.size(); ++n) {
        const ThemeSettings& t = themes.ThemesSettings[n];
        // Three to a row: theme 4 falls in column 1 of row 1, at (0, 20). Rows at 150, 20 and -110
        // hold nine themes above the Back button. Within a cell the picture reaches down to 30
        // below this point and the caption starts at 32 below, so they don't touch.
        const glm::vec2 at{-170 + float(n % 3) * 170, 150 - float(n / 3) * 130};
        // The picture is the button, its name below it (words on a texture would not read).
        Image& image = UiKit::Panel(list, t.name, UiKit::Anchored({0.5f, 0.5f}, at + glm::vec2(0, 12), {150, 84}), Color::white);
        image.sprite = t.General;
        image.gameObject().AddComponent<Button>().onClick.AddListener([ref, n] { if (ref) ref->ChangeTheme(int(n)); });
        PlacedText(ui, list, t.name + " caption", {160, 24}, 15, t.name, at + glm::vec2(0, -44), TextAlignment::MiddleCenter);
        w.themes.push_back({t.name, &image});
    }
    PlacedAction(ui, list, "Back", kTool, [l = Ref<SceneObject>(&list)] { if (l) l->SetActive(false); }, {0, -235});
    list.SetActive(false);
}

}  // namespace

// Builds the window of a theme change: the chosen theme at the top, then the style categories with
// the options of the open one. Two controllers share the window object, one for the theme and one
// for the styles, and both get the same editor.
void BuildThemeWindow(const EditorWindowHosts& h, const std::vector<DesignCategory>& designs) {
    const Ui ui;
    auto& w = ChangeWindow<EditorThemeSettings>(ui, h, "theme window");
    SceneObject& window = *w.effectWindow;
    w.preview = &h.camera;
    h.editor.themeEditor = &w;
    const Ref<EditorThemeSettings> ref(&w);
    SceneObject& picture = ui.Panel(window, "chosen theme", {110, 80}, Color::white);
    picture.GetComponent<UiRect>()->anchoredPosition = {-200, 165};
    w.themeIndicator = picture.GetComponent<Image>();
    w.themeName = &PlacedText(ui, window, "theme name", {200, 36}, 20, "", {-20, 165});
    PlacedAction(ui, window, "Choose theme", kTool, [ref] { if (ref) ref->SetTheme(); }, {175, 165}, {170, 44});

    auto& list = window.AddComponent<LevelDesignEditor>();
    w.designEditor = &list;
    list.editorCore = &h.editor;
    list.buttonReference = &OptionTemplate(h.engine);
    // The first category starts open; -1 stands for none when there are no designs.
    list.openCategory = designs.empty() ? -1 : 0;
    PlacedText(ui, window, "styles caption", {500, 30}, 18, "Styles of this theme change", {0, 100});
    const Ref<LevelDesignEditor> designList(&list);
    for (size_t i = 0; i < designs.size(); ++i) {
        // Settings are added in the order of the buttons, since a button passes its index i to
        // select settings[i].
        list.settings.push_back(designs[i].settings);
        PlacedAction(ui, window, designs[i].name, kTool, [designList, i] { if (designList) designList->SelectOpion(int(i)); },
                     {-190 + float(i % 3) * 130, 55}, {120, 40});
    }
    // The pivot is at the top edge, so the list hangs down from y 20 to -150 and ends just above
    // the hint, whose top is at -153. The width of 352 takes two options of 168 with 16 to spare.
    list.optionList = &ui.Rect(window, "style options", {352, 170}, {0.5f, 0.5f}, {-74, 20}, {0.5f, 1});
    PlacedText(ui, window, "styles hint", {520, 24}, 14, "Pieces with styles show the one chosen here from this row on.",
               {0, -165}, TextAlignment::MiddleCenter, kHint);

    w.deleteButton = &PlacedAction(ui, window, "Delete change", kDanger, [ref] { if (ref) ref->Delete(); }, {-130, -225})
                          .gameObject();
    PlacedAction(ui, window, "Close", kAction, [ref] { if (ref) ref->Close(); }, {130, -225});
    // Built last so that the list, once shown, covers the controls made before it.
    BuildThemeList(ui, window, w, h.themes);
}

namespace {

/// One row of a sub-window page: caption, slider and field of one value.
void ValueRow(const Ui& ui, SceneObject& page, FilterValueEditor& sub, size_t index, bool endPage, float y) {
    // The caption and range come from the editor's own Fields(), while BuildSubWindow counts the
    // rows from its table entry, so both must describe the same filter kind.
    const FilterValueField& v = sub.Fields().values[index];
    const std::string name = std::string(v.name) + (endPage ? " end" : " start");
    PlacedText(ui, page, name + " caption", {130, 40}, 17, v.name, {-190, y});
    Slider& slider = UiKit::Bar(page, name + " slider", UiKit::Anchored({0.5f, 0.5f}, {5, y}, {220, 24}), float(v.min),
                                float(v.max));
    // The field beside the slider takes integers, so the slider moves in whole steps too.
    slider.wholeNumbers = true;
    TextInput& field = ui.Field(page, name, {96, 40}, ContentType::IntegerNumber, "0");
    Place(field, {190, y});
    const Ref<FilterValueEditor> ref(&sub);
    // Slider and field both report to SetValue with the same index and page. The slider passes a
    // number, and the field passes its text as a string_view to reach the overload for typed
    // input.
    slider.onValueChanged.AddListener([ref, index, endPage](float value) { if (ref) ref->SetValue(index, endPage, value); });
    field.onEndEdit.AddListener([ref, index, endPage](const std::string& text) {
        if (ref) ref->SetValue(index, endPage, std::string_view(text));
    });
    (endPage ? sub.slidersE : sub.slidersS).push_back(&slider);
    (endPage ? sub.fieldsE : sub.fieldsS).push_back(&field);
}

// Builds the settings panel of one filter kind: a start page and an end page with the same rows,
// and below them the length, which belongs to both. Its editor reports back to the filter window's
// controller w.
FilterValueEditor& BuildSubWindow(const Ui& ui, SceneObject& window, EditorFilterSettings& w, const FilterKindFields& kind) {
    SceneObject& sub = ui.Panel(window, std::string(kind.name) + " settings", kWindowSize - glm::vec2(16), kPanel);
    auto& editor = sub.AddComponent<FilterValueEditor>();
    editor.kind = kind.kind;
    editor.filterEditor = &w;
    editor.editorWindow = &sub;
    const Ref<FilterValueEditor> ref(&editor);
    PlacedText(ui, sub, "filter name", {500, 36}, 22, kind.name, {0, 230}, TextAlignment::MiddleCenter);
    editor.optionIndicator = &PlacedText(ui, sub, "page", {200, 36}, 20, "Start", {-150, 170});
    PlacedAction(ui, sub, "Start / End", kTool, [ref] { if (ref) ref->Switch(); }, {150, 170}, {170, 44});
    // Both pages take the same area and neither is hidden here; the editor gets them as optionA
    // (start) and optionB (end).
    for (bool endPage : {false, true}) {
        SceneObject& page = ui.Rect(sub, endPage ? "end page" : "start page", kWindowSize - glm::vec2(16));
        // Rows are built in value order because ValueRow appends each slider and field to its
        // page's lists, which makes a position there the value's index. Index 2 lands at y -20.
        for (size_t i = 0; i < kind.values.size(); ++i) ValueRow(ui, page, editor, i, endPage, 100 - float(i) * 60);
        (endPage ? editor.optionB : editor.optionA) = &page;
    }
    PlacedText(ui, sub, "length caption", {260, 40}, 17, "Rows to the end value", {-120, -110});
    // A child of the panel rather than of a page, so it stays in view whichever page is shown.
    TextInput& length = ui.Field(sub, "Length", {96, 40}, ContentType::IntegerNumber, "0");
    Place(length, {190, -110});
    length.onEndEdit.AddListener([ref](const std::string& text) { if (ref) ref->SetEndPos(text); });
    editor.endPos = &length;
    PlacedText(ui, sub, "length hint", {520, 24}, 14, "0 or 1: the filter takes its start value at once.", {0, -150},
               TextAlignment::MiddleCenter, kHint);
    PlacedAction(ui, sub, "Remove filter", kDanger, [ref] { if (ref) ref->Remove(); }, {-130, -220});
    PlacedAction(ui, sub, "Done", kAction, [ref] { if (ref) ref->Done(); }, {130, -220});
    sub.SetActive(false);
    return editor;
}

}  // namespace

// Builds the window of a filter change: a button with an indicator light for each entry of the
// kind table, then a settings panel for each. Button and panel are matched by table index alone,
// so both loops must walk the same table in the same order.
void BuildFilterWindow(const EditorWindowHosts& h) {
    const Ui ui;
    auto& w = ChangeWindow<EditorFilterSettings>(ui, h, "filter window");
    SceneObject& window = *w.effectWindow;
    w.preview = &h.filters;
    h.editor.filterEditor = &w;
    const Ref<EditorFilterSettings> ref(&w);
    PlacedText(ui, window, "filter hint", {520, 24}, 15, "Green: switched on at this row. Tap a filter to set it.",
               {0, 195}, TextAlignment::MiddleCenter, kHint);
    const auto& table = FilterKindTable();
    for (size_t i = 0; i < table.size(); ++i) {
        // No panel exists yet when the button is made, so the click looks it up by index and
        // checks the bounds and the reference first. The buttons stand in two columns: entry 3
        // goes to (130, 50).
        Button& open = PlacedAction(ui, window, table[i].name, kTool, [ref, i] {
            if (ref && i < ref->subWindows.size() && ref->subWindows[i]) ref->subWindows[i]->Edit();
        }, {-130 + float(i % 2) * 260, 120 - float(i / 2) * 70}, {240, 56});
        SceneObject& light = ui.Panel(open.gameObject(), "indicator", {22, 22}, EditorFilterSettings::kOff);
        UiRect* r = light.GetComponent<UiRect>();
        r->anchorMin = r->anchorMax = {0, 0.5f};
        r->anchoredPosition = {22, 0};
        Image* indicator = light.GetComponent<Image>();
        // The controller has a separate member for each light. A new filter kind needs its own
        // member and case here, or its light is drawn but never handed to the controller.
        switch (table[i].kind) {
            case FilterKind::GrayScale: w.grayScaleIndicator = indicator; break;
            case FilterKind::ChromaticAberration: w.chromaticIndicator = indicator; break;
            case FilterKind::Negative: w.negativeIndicator = indicator; break;
            case FilterKind::Glitch: w.glitchIndicator = indicator; break;
            case FilterKind::ScanLines: w.linesIndicator = indicator; break;
            case FilterKind::HueShift: w.hueShiftIndicator = indicator; break;
        }
    }
    PlacedText(ui, window, "preview hint", {520, 24}, 14, "The view shows the filters while this window is open.",
               {0, -110}, TextAlignment::MiddleCenter, kHint);
    PlacedAction(ui, window, "Delete change", kDanger, [ref] { if (ref) ref->Delete(); }, {-130, -225});
    PlacedAction(ui, window, "Close", kAction, [ref] { if (ref) ref->Close(); }, {130, -225});
    // Made last, so they open over the window's buttons.
    for (const FilterKindFields& kind : table) w.subWindows.push_back(&BuildSubWindow(ui, window, w, kind));
}

// Builds the strip with its title, count and scrolling list, and returns its rect to the caller.
// The width is fixed here, while the height is left at 0.
UiRect& BuildTimeline(const EditorWindowHosts& h) {
    const Ui ui;
    SceneObject& strip = ui.Panel(h.canvas, "changes strip", {EditorLayout::kTimelineWidth, 0}, kPanel);
    auto& timeline = strip.AddComponent<EditorTimeline>();
    timeline.editor = &h.editor;
    timeline.camera = &h.camera;
    // Names are kept in the order of ThemesSettings, so a theme's index also finds its name.
    for (const ThemeSettings& t : h.themes.ThemesSettings) timeline.themeNames.push_back(t.name);
    Label& title = ui.Text(strip, "changes title", {0, 30}, 17, "Changes", TextAlignment::MiddleLeft);
    UiRect* r = title.GetComponent<UiRect>();
    r->anchorMin = {0, 1};
    r->anchorMax = {1, 1};
    r->pivot = {0.5f, 1};
    // The anchors stretch the title across the strip, so this width is an addition to the strip's
    // own: -16 leaves 8 units free on either side.
    r->sizeDelta = {-16, 30};
    r->anchoredPosition = {0, -6};
    timeline.summary = &ui.Text(strip, "changes count", {0, 24}, 14, "", TextAlignment::MiddleLeft, kHint);
    r = timeline.summary->GetComponent<UiRect>();
    r->anchorMin = {0, 1};
    r->anchorMax = {1, 1};
    r->pivot = {0.5f, 1};
    r->sizeDelta = {-16, 24};
    r->anchoredPosition = {0, -34};
    // The inset of 64 keeps the list below the header: the count starts at 34 and is 24 high, so
    // it ends at 58, which leaves a gap of 6.
    SceneObject& view = UiKit::Node(strip, "changes list", UiKit::Spanning({0, 0}, {1, 1}, {6, 6, 6, 64}));
    auto& scroll = view.AddComponent<ScrollPanel>();
    SceneObject& content = UiKit::Node(view, "changes entries", UiKit::Spanning({0, 1}, {1, 1}));
    UiRect* c = content.GetComponent<UiRect>();
    // With the pivot at the top, the content grows downwards from its starting height of 0 as
    // entries are added.
    c->pivot = {0.5f, 1};
    c->sizeDelta.y = 0;
    // The scroll panel and the timeline share this one rect: the first moves it, the second fills
    // it.
    scroll.content = c;
    timeline.content = c;

    const TemplateButton entry = MakeTemplateButton(h.engine, "change entry", 14, TextAlignment::MiddleLeft, 10);
    entry.rect.anchorMin = {0, 1};
    entry.rect.anchorMax = {1, 1};
    entry.rect.pivot = {0.5f, 1};
    // A width of 0 on stretched anchors means exactly as wide as the content. The height is taken
    // from the timeline, so the template and the timeline's own entryHeight agree.
    entry.rect.sizeDelta = {0, timeline.entryHeight};
    timeline.entryTemplate = &entry.object;
    return *strip.GetComponent<UiRect>();
}

}  // namespace velvane
