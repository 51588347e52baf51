// Widgets: label colour markup, buttons, sliders, text inputs, layout rectangles and hover,
// scroll panels, and finding widgets by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Services.h"
#include "platform/Ui.h"

using namespace velvane;

namespace {

// Exercises the widget classes through their public calls and reads the results back as values,
// boxes and recorded events. The markup table and the text filter are tested as plain functions.
// The other tests use a fixture that builds an engine and a canvas for each test and hangs named
// widgets under that canvas. Listeners append to local counters or vectors, so a test can check
// the order and number of events as well as the final state. Only the hover test advances engine
// frames; the remaining results are there as soon as a call returns.
const Color kBase = Color::white;
const Color kGreen{0, 1, 0, 1};
const Color kRed{1, 0, 0, 1};

TEST(MarkupTest, ColorRunsTable) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<TextRun> runs;
    };
    const Color grey = *ParseHex("#333333ff");
    // A tag counts only with a '#', six or eight hex digits, a closing bracket and a matching
    // close; otherwise its characters stay as text in the base colour. A close pairs with the
    // innermost open tag and goes back to the colour around it. Neighbouring runs of equal colour
    // are joined and empty ones dropped, which is why "x", an empty red tag and "y" give the
    // single run "xy".
    const std::vector<Case> cases{
        {"plain", "Editor Tester", {{"Editor Tester", kBase}}},
        {"empty", "", {}},
        {"one tag", "<color=#00FF00>Editor Tester</color>", {{"Editor Tester", kGreen}}},
        {"around text", "FPS: <color=#333333ff>59</color>", {{"FPS: ", kBase}, {"59", grey}}},
        {"lower-case hex with alpha", "<color=#ff000080>a</color>", {{"a", {1, 0, 0, 128.0f / 255}}}},
        {"nested", "<color=#FF0000>a<color=#00FF00>b</color>c</color>d",
         {{"a", kRed}, {"b", kGreen}, {"c", kRed}, {"d", kBase}}},
        {"unterminated open stays text", "<color=#FF0000>a", {{"<color=#FF0000>a", kBase}}},
        {"inner one closes, outer stays text", "<color=#FF0000>a<color=#00FF00>b</color>",
         {{"<color=#FF0000>a", kBase}, {"b", kGreen}}},
        {"stray close stays text", "a</color>b", {{"a</color>b", kBase}}},
        {"bad hex stays text", "<color=#GG0000>a</color>", {{"<color=#GG0000>a</color>", kBase}}},
        {"short hex stays text", "<color=#F00>a</color>", {{"<color=#F00>a</color>", kBase}}},
        {"no hash stays text", "<color=FF0000>a</color>", {{"<color=FF0000>a</color>", kBase}}},
        {"no closing bracket", "<color=#FF0000 a", {{"<color=#FF0000 a", kBase}}},
        {"same colour merges", "<color=#FFFFFF>a</color>b", {{"ab", kBase}}},
        {"empty tag vanishes", "x<color=#FF0000></color>y", {{"xy", kBase}}},
        {"other tags are text", "<b>bold</b>", {{"<b>bold</b>", kBase}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TextRun> runs = ParseColorMarkup(c.text, kBase);
        // Must be an ASSERT: the loop below indexes both vectors with the same i, so unequal sizes
        // would read past the end of one.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            // Compared as 8-bit channels, so tiny float differences from dividing by 255 do not
            // matter.
            EXPECT_EQ(Color32::FromColor(runs[i].color), Color32::FromColor(c.runs[i].color));
        }
    }
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Frame n ends up at n * 0.1 s, which the times in the hover script depend on.
        engine.SetFixedStep(0.1f);
        canvas = &engine.CreateObject("canvas").AddComponent<Canvas>();
    }
    // Creates an object under the canvas, or under the given parent, and returns its new
    // component. The object name is what FindWidget looks up later.
    template <typename T> T& Widget(const char* name, SceneObject* parent = nullptr) {
        return engine.CreateObject(name, parent ? parent : &canvas->gameObject()).AddComponent<T>();
    }
    Engine engine;
    // Not owned: the component belongs to an object of the engine above.
    Canvas* canvas = nullptr;
};

TEST_F(UiTest, LabelShowsTextWithoutMarkup) {
    auto& label = Widget<Label>("fps");
    label.color = {1, 1, 0.2f, 1};
    label.SetText("FPS: <color=#333333ff>30</color>");
    EXPECT_EQ(label.text(), "FPS: <color=#333333ff>30</color>");
    EXPECT_EQ(label.PlainText(), "FPS: 30");
    ASSERT_EQ(label.Runs().size(), 2u);
    // Text outside tags takes the label's own colour, so that colour serves as the base for the
    // markup.
    EXPECT_EQ(label.Runs()[0].color, label.color);
    // Switched after SetText: the flag is honoured when the text is read, with no need to set the
    // text again.
    label.richText = false;
    EXPECT_EQ(label.PlainText(), "FPS: <color=#333333ff>30</color>");
    EXPECT_EQ(FindWidget<Label>("fps"), &label);
    // Both name and component type must match; an object called "fps" without a Button gives null.
    EXPECT_EQ(FindWidget<Button>("fps"), nullptr);
    EXPECT_EQ(FindWidget<Label>("nobody"), nullptr);
}

TEST_F(UiTest, ButtonClickRaisesOnClickWhenItCan) {
    auto& button = Widget<Button>("Play");
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // The weights 1 and 10 show which listeners ran: one click with both attached gives 11.
    Subscription extra = button.onClick.Subscribe([&] { clicks += 10; });
    EXPECT_TRUE(FindWidget<Button>("Play")->Click());
    EXPECT_EQ(clicks, 11);
    // Ends only this subscription. The first listener stays, so the one later click that succeeds
    // brings the count to 12.
    extra.Reset();
    button.interactable = false;
    EXPECT_FALSE(button.Click());
    button.interactable = true;
    button.gameObject().SetActive(false);
    EXPECT_FALSE(button.Click());
    button.gameObject().SetActive(true);
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(clicks, 12);

    // A copy (a prefab instance) starts without the original's listeners.
    auto& copy = *engine.Instantiate(button.gameObject()).GetComponent<Button>();
    EXPECT_EQ(copy.onClick.Count(), 0u);
    EXPECT_TRUE(copy.Click());
    EXPECT_EQ(clicks, 12);
}

TEST_F(UiTest, SliderKeepsItsValueInRange) {
    auto& slider = Widget<Slider>("sensibility");
    std::vector<float> changes;
    // Attached before SetRange, because the clamping done there raises the first recorded event.
    slider.onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    slider.SetRange(1, 5);  // 0 is below the new range: moved up to 1
    struct Case {
        float set, expected;
    };
    // Each value differs from the one before it (1, 3, 1, 5, 1, 2.5), so each call raises one
    // event. NAN falls back to the minimum instead of being stored.
    for (const Case& c : {Case{3, 3}, Case{-2, 1}, Case{9, 5}, Case{NAN, 1}, Case{2.5f, 2.5f}}) {
        slider.SetValue(c.set);
        EXPECT_EQ(slider.value(), c.expected) << "set " << c.set;
    }
    slider.SetValue(2.5f);  // unchanged: no event
    EXPECT_EQ(changes, (std::vector<float>{1, 3, 1, 5, 1, 2.5f}));
    // (2.5 - 1) / (5 - 1) = 0.375.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.375f);
    slider.wholeNumbers = true;
    slider.SetValue(3.5f);
    EXPECT_EQ(slider.value(), 4.0f);  // halves to even
    slider.SetValueWithoutNotify(2);
    // Six events so far plus the one for 4; the silent change to 2 adds none.
    EXPECT_EQ(changes.size(), 7u);
    slider.SetRange(0, 1);
    EXPECT_EQ(slider.value(), 1.0f);
}

TEST_F(UiTest, TextInputFiltersByContentType) {
    struct Case {
        ContentType type;
        const char* typed;
        const char* kept;
    };
    // Unwanted characters are dropped one by one and the rest is kept. A minus survives only at
    // the front, and a decimal takes one separator, either '.' or ',': in "1.2,3" the comma comes
    // second and goes, leaving "1.23".
    const std::vector<Case> cases{
        {ContentType::Standard, "Level 1; -x", "Level 1; -x"},
        {ContentType::IntegerNumber, "-12a3", "-123"},
        {ContentType::IntegerNumber, "4-5", "45"},
        {ContentType::DecimalNumber, "-7.5.1", "-7.51"},
        {ContentType::DecimalNumber, "8,25", "8,25"},
        {ContentType::DecimalNumber, "1.2,3", "1.23"},
    };
    for (const Case& c : cases) EXPECT_EQ(FilterText(c.typed, c.type), c.kept) << c.typed;

    auto& input = Widget<TextInput>("levelSpeed");
    input.contentType = ContentType::DecimalNumber;
    std::vector<std::string> changed, ended;
    input.onValueChanged.AddListener([&](const std::string& s) { changed.push_back(s); });
    input.onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    // Submit filters first, so both events carry "15" and not the typed "15x".
    input.Submit("15x");
    input.SetText("15");  // same text: no event
    input.SetTextWithoutNotify("9");
    // Reports the current text even though "9" was set silently, so ended gets an entry that
    // changed never had.
    input.EndEdit();
    EXPECT_EQ(changed, std::vector<std::string>{"15"});
    EXPECT_EQ(ended, (std::vector<std::string>{"15", "9"}));
    input.interactable = false;
    // With interactable off the text stays "9".
    input.Submit("3");
    EXPECT_EQ(input.text(), "9");
}

TEST_F(UiTest, RectanglesFollowAnchorsPivotAndCanvasScale) {
    auto& panel = Widget<UiRect>("panel");
    panel.anchorMin = {0, 0};
    panel.anchorMax = {1, 1};
    panel.sizeDelta = {-40, -20};  // 20 and 10 in from each edge
    auto& button = Widget<UiRect>("button", &panel.gameObject());
    button.anchorMin = button.anchorMax = {0, 1};  // top left of the panel
    button.pivot = {0, 1};
    button.anchoredPosition = {44, -44};
    button.sizeDelta = {80, 40};

    // The canvas is 1280 x 720 with y pointing up. Stretched anchors give the panel the canvas
    // size plus sizeDelta, 1240 x 700, centred.
    const UiBox p = panel.CanvasBox();
    EXPECT_EQ(p.min, glm::vec2(20, 10));
    EXPECT_EQ(p.max, glm::vec2(1260, 710));
    // The panel's top left corner is (20, 710); adding (44, -44) puts the button's pivot, its own
    // top left, at (64, 666). The box reaches 80 to the right and 40 down from there.
    const UiBox b = button.CanvasBox();
    EXPECT_EQ(b.min, glm::vec2(64, 626));
    EXPECT_EQ(b.max, glm::vec2(144, 666));

    // Sets the resulting size whatever the anchors are: 400 x 300 around the centre (640, 360)
    // starts at (440, 210).
    panel.SetSize({400, 300});
    EXPECT_EQ(panel.size(), glm::vec2(400, 300));
    EXPECT_EQ(panel.CanvasBox().min, glm::vec2(440, 210));  // still centred

    // Width and height are both twice 1280 x 720, so the factor is 2 whichever side is matched.
    // Canvas coordinates stay the same and only the screen box doubles.
    Services::Of(engine).screen = {2560, 1440, 192, ScreenOrientation::LandscapeLeft};
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    EXPECT_EQ(canvas->size(), glm::vec2(1280, 720));
    EXPECT_EQ(panel.ScreenBox().min, glm::vec2(880, 420));
    // At 1 only the height counts: 2560 / 720 is about 3.56, where the width would give 1440 /
    // 1280 = 1.125.
    canvas->matchWidthOrHeight = 1;
    Services::Of(engine).screen = {1440, 2560, 192, ScreenOrientation::Portrait};
    EXPECT_NEAR(canvas->scaleFactor(), 2560.0f / 720, 1e-4f);
}

TEST_F(UiTest, HoverEventsFollowThePointer) {
    // Shared, so the test can add moves after handing the script to the services.
    auto script = std::make_shared<ScriptedInput>();
    Services::Of(engine).SetInputSource(script);
    auto& rect = Widget<UiRect>("option");
    rect.sizeDelta = {100, 100};  // 590..690 × 310..410
    std::vector<std::string> events;
    rect.pointerEnter.AddListener([&] { events.push_back("enter"); });
    rect.pointerLeave.AddListener([&] { events.push_back("leave"); });
    // Outside at 0.1 s, inside at 0.2 s, outside again at 0.4 s. The frame at 0.3 s must raise
    // nothing, since events come from crossing the edge and not from being inside.
    script->MoveTo(0.1, {10, 10}).MoveTo(0.2, {600, 320}).MoveTo(0.4, {700, 320});
    engine.Frame();
    EXPECT_TRUE(events.empty());
    engine.Frame();
    EXPECT_EQ(events, std::vector<std::string>{"enter"});
    EXPECT_TRUE(rect.hovered());
    engine.Frame();
    EXPECT_EQ(events.size(), 1u);
    engine.Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "leave"}));

    script->MoveTo(0.5, {640, 360});
    engine.Frame();
    rect.gameObject().SetActive(false);  // hidden while hovered: it is left
    // Checked without another frame: deactivating the object raises the leave event at once.
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "leave", "enter", "leave"}));
    EXPECT_FALSE(rect.hovered());
}

TEST_F(UiTest, ScrollPanelMovesItsContent) {
    auto& view = Widget<UiRect>("list view");
    view.sizeDelta = {300, 200};
    auto& scroll = view.gameObject().AddComponent<ScrollPanel>();
    auto& content = Widget<UiRect>("levelList", &view.gameObject());
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.pivot = {0.5f, 1};
    // 243 high in a view of 200, which leaves 43 to scroll. Anchors and pivot at the top make
    // anchoredPosition.y = 0 the top of the list.
    content.sizeDelta = {0, 80 * 3 + 3};
    scroll.content = &content;

    scroll.SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 43);  // bottom of the list in view
    // A negative amount moves towards the top: 43 - 21.5 = 21.5, half of the scrollable 43.
    scroll.ScrollBy(-21.5f);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.5f);
    scroll.ScrollToTop();
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 0);
    // Out of range positions are clamped, so -4 means the bottom.
    scroll.SetVerticalNormalizedPosition(-4);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0);
}

TEST_F(UiTest, ImageFillIsAFraction) {
    auto& image = Widget<Image>("bar");
    image.SetFillAmount(0.4f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.4f);
    // Clamped to 0..1, so 3 gives a full bar and -1 below an empty one.
    image.SetFillAmount(3);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1);
    image.SetFillAmount(-1);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0);
}

}  // namespace
