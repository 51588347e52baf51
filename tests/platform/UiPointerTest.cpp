// The headless pointer on the widgets: a press lands on the topmost widget that takes presses
// (as the window's interface decides), a button clicks on a release over it, sliders and scroll
// panels follow a drag, a text field takes the focus, typing and its editing keys; and the key
// names scripts use.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/KeyNames.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "platform/UiPointer.h"
#include "platform/UiTree.h"

using namespace velvane;

namespace {

class UiPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = &engine.CreateObject("canvas");
        canvas->AddComponent<Canvas>();
    }
    /// A widget centred at `at` (screen pixels of the 1280 x 720 headless screen), `size` big.
    SceneObject& Widget(const char* name, glm::vec2 at, glm::vec2 size, SceneObject* parent = nullptr) {
        SceneObject& o = engine.CreateObject(name, parent ? parent : canvas);
        auto& r = o.AddComponent<UiRect>();
        r.anchorMin = r.anchorMax = {0, 0};
        if (parent) r.anchorMin = r.anchorMax = {0.5f, 0.5f};
        r.anchoredPosition = at;
        r.sizeDelta = size;
        return o;
    }
    Button& Clicker(const char* name, glm::vec2 at, glm::vec2 size, int& clicks, SceneObject* parent = nullptr) {
        Button& b = Widget(name, at, size, parent).AddComponent<Button>();
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    Engine engine;
    SceneObject* canvas = nullptr;
    UiPointerRouter router{engine};
};

TEST_F(UiPointerTest, APressGoesToTheTopmostWidgetAndAClickNeedsTheReleaseOverIt) {
    int below = 0, above = 0;
    Clicker("below", {200, 200}, {200, 200}, below);
    Button& top = Clicker("above", {250, 200}, {100, 100}, above);
    EXPECT_EQ(PressTargetAt(engine, {250, 200}), &top.gameObject());
    EXPECT_TRUE(router.Press({250, 200}));
    router.Release({250, 200});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0) << "the widget under the top one gets nothing";
    router.Press({150, 200});
    router.Release({150, 200});
    EXPECT_EQ(below, 1);
    // Released beside the widget that was pressed: no click, as with a person's finger.
    router.Press({150, 200});
    router.Release({600, 600});
    EXPECT_EQ(below, 1);
    // Nothing there: the press is the game's.
    EXPECT_FALSE(router.Press({900, 600}));
    // A hidden or disabled widget takes no press; a non-interactable button still blocks.
    top.gameObject().SetActive(false);
    EXPECT_EQ(PressTargetAt(engine, {250, 200})->name, "below");
    Button& blocker = Clicker("blocker", {200, 200}, {300, 300}, above);
    blocker.interactable = false;
    router.Press({200, 200});
    router.Release({200, 200});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
}

TEST_F(UiPointerTest, ScrollPanelsClipWhatTheyHoldAndScrollWithADrag) {
    SceneObject& view = Widget("view", {640, 360}, {400, 200});
    auto& panel = view.AddComponent<ScrollPanel>();
    SceneObject& content = engine.CreateObject("content", &view);
    auto& c = content.AddComponent<UiRect>();
    c.anchorMin = {0, 1};
    c.anchorMax = {1, 1};
    c.pivot = {0.5f, 1};
    c.sizeDelta = {0, 1000};
    panel.content = &c;
    int inside = 0;
    Clicker("inside", {0, 0}, {100, 40}, inside, &content);  // the content's middle: 500 down, out of the view
    SceneObject* hidden = nullptr;
    for (const UiWidget& w : VisibleWidgets(engine))
        if (w.object->name == "inside") hidden = w.object;
    EXPECT_EQ(hidden, nullptr) << "clipped by the panel it sits in";
    EXPECT_TRUE(router.Press({640, 300}));
    router.Move({640, 500});  // a drag up of 200 pixels shows what lies further down
    router.Release({640, 500});
    EXPECT_NEAR(c.anchoredPosition.y, 200, 0.01f);
    EXPECT_EQ(inside, 0) << "the drag started on the panel, not on the button";
}

TEST_F(UiPointerTest, SlidersFollowThePointerAndTextFieldsTakeTheKeys) {
    Slider& slider = Widget("slider", {640, 100}, {400, 40}).AddComponent<Slider>();
    slider.SetRange(0, 10);
    router.Press({540, 100});
    EXPECT_NEAR(slider.value(), 2.5f, 0.01f);
    router.Move({840, 100});
    EXPECT_NEAR(slider.value(), 10, 0.01f);
    router.Release({840, 100});

    TextInput& field = Widget("field", {640, 400}, {400, 50}).AddComponent<TextInput>();
    std::string ended;
    field.onEndEdit.AddListener([&](const std::string& t) { ended = t; });
    EXPECT_FALSE(router.Type("early")) << "no field has the focus yet";
    router.Press({640, 400});
    router.Release({640, 400});
    EXPECT_EQ(router.focused(), &field);
    EXPECT_TRUE(router.Type("Grüße"));
    EXPECT_TRUE(router.Key(KeyCode::Backspace));
    EXPECT_EQ(field.text(), "Grüß") << "one character, however many bytes it has";
    EXPECT_FALSE(router.Key(KeyCode::UpArrow));
    // A press elsewhere ends the edit, as Return does.
    router.Press({100, 650});
    EXPECT_EQ(ended, "Grüß");
    EXPECT_EQ(router.focused(), nullptr);
}

TEST(KeyNames, NamesChordsAndLetters) {
    struct Case {
        const char* name;
        KeyCode key;
        bool control, shift;
    } cases[] = {
        {"Escape", KeyCode::Escape, false, false},   {"return", KeyCode::Return, false, false},
        {"Up", KeyCode::UpArrow, false, false},      {"PageDown", KeyCode::PageDown, false, false},
        {"Ctrl+Z", KeyCode::Z, true, false},         {"ctrl+shift+z", KeyCode::Z, true, true},
        {"W", KeyCode::W, false, false},             {"s", KeyCode::S, false, false},
        {"A", KeyCode::A, false, false},             {"Backspace", KeyCode::Backspace, false, false},
    };
    for (const Case& c : cases) {
        const auto chord = ParseKeyName(c.name);
        ASSERT_TRUE(chord) << c.name;
        EXPECT_EQ(chord->key, c.key) << c.name;
        EXPECT_EQ(chord->control, c.control) << c.name;
        EXPECT_EQ(chord->shift, c.shift) << c.name;
    }
    for (const char* bad : {"", "Ctrl+", "Alt+Z", "Banana", "ZZ"}) EXPECT_FALSE(ParseKeyName(bad)) << bad;
    // Every letter is a key of its own, and its name reads back.
    for (char c = 'A'; c <= 'Z'; ++c) {
        const KeyCode k = ParseKeyName(std::string(1, c))->key;
        EXPECT_EQ(KeyName(k), std::string(1, c));
    }
}

}  // namespace
