// The widgets drawn and worked through Dear ImGui, without a GL context (ImGui runs on the CPU
// alone here): clicks reach buttons at the next engine frame, colour runs keep their colours,
// sliders drag, text fields filter and finish, scroll panels scroll and clip, and the file
// picker's dialog answers.
#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <unistd.h>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "platform/Texture.h"
#include "platform/Ui.h"
#include "platform/backends/imguiUi.h"

using namespace velvane;

namespace {

constexpr int kEnter = 13, kEscape = 27;

class ImGuiUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 720);
        io.DeltaTime = 1.0f / 60;
        io.KeyMap[ImGuiKey_Enter] = kEnter;
        io.KeyMap[ImGuiKey_Escape] = kEscape;
        ImGuiUi::LoadFonts();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        engine.SetFixedStep(1.0f / 60);
        canvas = &engine.CreateObject("canvas");
        canvas->AddComponent<Canvas>();
        Step();  // ImGui knows its window from the second frame on
    }
    void TearDown() override { ImGui::DestroyContext(context); }

    /// One drawn frame with the pointer at `at` (ImGui's y runs down), then the engine's frame.
    void Step(ImVec2 at = {-100, -100}, bool down = false) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = at;
        io.MouseDown[0] = down;
        ImGui::NewFrame();
        ui.Draw(engine);
        ImGui::Render();
        io.MouseWheel = 0;
        engine.Frame();
    }
    void Click(ImVec2 at) {
        Step(at);
        Step(at, true);
        Step(at);
    }
    /// A widget object centred `offset` layout units from the canvas centre (y up).
    SceneObject& Widget(const char* name, glm::vec2 offset, glm::vec2 size, SceneObject* parent = nullptr) {
        SceneObject& o = engine.CreateObject(name, parent ? parent : canvas);
        auto& r = o.AddComponent<UiRect>();
        r.anchoredPosition = offset;
        r.sizeDelta = size;
        return o;
    }
    /// Vertices drawn in one colour.
    static int VerticesOf(ImU32 color, float* minX = nullptr, float* maxX = nullptr) {
        int n = 0;
        const ImDrawData* d = ImGui::GetDrawData();
        for (int l = 0; l < d->CmdListsCount; ++l)
            for (const ImDrawVert& v : d->CmdLists[l]->VtxBuffer)
                if (v.col == color) {
                    ++n;
                    if (minX) *minX = std::min(*minX, v.pos.x);
                    if (maxX) *maxX = std::max(*maxX, v.pos.x);
                }
        return n;
    }

    ImGuiContext* context = nullptr;
    Engine engine;
    ImGuiUi ui;
    SceneObject* canvas = nullptr;
};

TEST_F(ImGuiUiTest, ClicksReachButtonsAtTheNextFrame) {
    auto& play = Widget("play", {0, 0}, {200, 80}).AddComponent<Button>();
    auto& locked = Widget("locked", {0, -200}, {200, 80}).AddComponent<Button>();
    locked.interactable = false;
    int plays = 0, locks = 0;
    play.onClick.AddListener([&] { ++plays; });
    locked.onClick.AddListener([&] { ++locks; });

    const ImVec2 centre(640, 360);  // the canvas centre, in ImGui's y-down points
    Step(centre);
    EXPECT_TRUE(ui.wantsPointer());
    Step(centre, true);
    EXPECT_EQ(plays, 0);
    // Released over the button: the click is queued while drawing and delivered at the frame start.
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = centre;
    io.MouseDown[0] = false;
    ImGui::NewFrame();
    ui.Draw(engine);
    ImGui::Render();
    EXPECT_EQ(plays, 0);
    EXPECT_EQ(ui.pendingActions(), 1u);
    engine.Frame();
    EXPECT_EQ(plays, 1);

    Click({640, 560});  // the locked one: 200 units lower
    Click({100, 100});  // nothing there
    EXPECT_EQ(locks, 0);
    EXPECT_EQ(plays, 1);
    EXPECT_FALSE(ui.wantsPointer());
}

TEST_F(ImGuiUiTest, LabelsKeepTheirColourRunsAndAlignment) {
    SceneObject& o = Widget("title", {0, 0}, {600, 100});
    auto& label = o.AddComponent<Label>();
    label.SetText("<color=#FF0000>red</color> and white");
    label.fontSize = 40;
    label.alignment = TextAlignment::MiddleCenter;
    Step();
    float minX = 1e9f, maxX = -1e9f;
    EXPECT_GT(VerticesOf(IM_COL32(255, 0, 0, 255), &minX, &maxX), 0);
    EXPECT_GT(VerticesOf(IM_COL32(255, 255, 255, 255), &minX, &maxX), 0);
    EXPECT_NEAR((minX + maxX) / 2, 640, 4);  // centred on the label's rectangle
    EXPECT_GT(maxX - minX, 200);             // at 40 units, the whole line is wide

    label.richText = false;  // the markup is shown as written, in the label's colour
    Step();
    EXPECT_EQ(VerticesOf(IM_COL32(255, 0, 0, 255)), 0);
}

TEST_F(ImGuiUiTest, ImagesFillTintAndUseTheRenderersTextures) {
    SceneObject& o = Widget("bar", {0, 0}, {400, 100});
    auto& image = o.AddComponent<Image>();
    image.color = Color{0, 0, 1, 1};
    image.SetFillAmount(0.25f);
    Step();
    float minX = 1e9f, maxX = -1e9f;
    EXPECT_EQ(VerticesOf(IM_COL32(0, 0, 255, 255), &minX, &maxX), 4);
    EXPECT_FLOAT_EQ(minX, 440);
    EXPECT_FLOAT_EQ(maxX, 540);  // a quarter of 400

    image.SetFillAmount(1);
    o.AddComponent<Button>();
    Step({640, 360});  // hovered: the image takes the button's tint
    EXPECT_EQ(VerticesOf(IM_COL32(0, 0, 255, 255)), 0);
    EXPECT_EQ(VerticesOf(ImGui::ColorConvertFloat4ToU32(ImVec4(0, 0, 0.96f, 1))), 4);

    image.sprite = Texture::Solid(Color::white);
    ui.SetTextureLookup([&](const std::shared_ptr<Texture>& t) { return t == image.sprite ? uint64_t(42) : 0; });
    Step();
    bool textured = false;
    const ImDrawData* d = ImGui::GetDrawData();
    for (int l = 0; l < d->CmdListsCount; ++l)
        for (const ImDrawCmd& c : d->CmdLists[l]->CmdBuffer) textured = textured || c.TextureId == reinterpret_cast<ImTextureID>(42);
    EXPECT_TRUE(textured);
}

TEST_F(ImGuiUiTest, SlidersFollowTheDrag) {
    auto& slider = Widget("volume", {0, 0}, {400, 40}).AddComponent<Slider>();
    slider.SetRange(0, 10);
    float reported = -1;
    slider.onValueChanged.AddListener([&](float v) { reported = v; });
    Step({440, 360});
    Step({440, 360}, true);  // the slider spans x 440..840
    Step({740, 360}, true);
    Step({740, 360}, true);
    EXPECT_NEAR(slider.value(), 7.5f, 0.05f);
    EXPECT_NEAR(reported, 7.5f, 0.05f);
    Step({740, 360});
    slider.interactable = false;
    Step({500, 360}, true);
    Step({500, 360}, true);
    EXPECT_NEAR(slider.value(), 7.5f, 0.05f);
}

TEST_F(ImGuiUiTest, TextFieldsFilterAndFinishTheirEdit) {
    auto& input = Widget("speed", {0, 0}, {300, 50}).AddComponent<TextInput>();
    input.contentType = ContentType::IntegerNumber;
    std::vector<std::string> changes, ends;
    input.onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    input.onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    Click({640, 360});
    EXPECT_TRUE(ui.wantsKeyboard());
    for (char c : std::string("4x2.5")) {
        ImGui::GetIO().AddInputCharacter(static_cast<unsigned>(c));
        Step({640, 360});
    }
    EXPECT_EQ(input.text(), "425");
    Click({100, 100});  // focus leaves the field
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(ends.back(), "425");
    EXPECT_EQ(changes.back(), "425");
    EXPECT_FALSE(ui.wantsKeyboard());

    input.SetTextWithoutNotify("7");  // set by the game: shown once no edit is going on
    Step();
    EXPECT_EQ(input.text(), "7");
}

TEST_F(ImGuiUiTest, ScrollPanelsScrollAndClipWhatLiesBeyond) {
    SceneObject& view = Widget("list", {0, 0}, {400, 200});
    auto& panel = view.AddComponent<ScrollPanel>();
    SceneObject& content = engine.CreateObject("content", &view);
    auto& contentRect = content.AddComponent<UiRect>();
    contentRect.anchorMin = {0, 1};
    contentRect.anchorMax = {1, 1};
    contentRect.pivot = {0.5f, 1};
    contentRect.sizeDelta = {0, 1000};
    panel.content = &contentRect;
    // A button 300 units below the top of the content: outside the 200-unit view until scrolled.
    SceneObject& far = engine.CreateObject("far", &content);
    auto& farRect = far.AddComponent<UiRect>();
    farRect.anchorMin = farRect.anchorMax = {0.5f, 1};
    farRect.anchoredPosition = {0, -300};
    farRect.sizeDelta = {200, 40};
    int clicks = 0;
    far.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });

    Click({640, 260 + 300});  // where it would be, below the view
    EXPECT_EQ(clicks, 0);

    Step({640, 360});
    ImGui::GetIO().MouseWheel = -2;  // two notches down
    Step({640, 360});
    EXPECT_LT(panel.verticalNormalizedPosition(), 1.0f);
    EXPECT_NEAR(contentRect.anchoredPosition.y, 120, 1e-3f);
    panel.SetVerticalNormalizedPosition(1.0f - 250.0f / 800.0f);  // the button is now inside the view
    Step();
    Click({640, 260 + 300 - 250});
    EXPECT_EQ(clicks, 1);
}

class ImGuiFilePickerTest : public ImGuiUiTest {
protected:
    void SetUp() override {
        ImGuiUiTest::SetUp();
        folder = fs::temp_directory_path() / ("velvane-picker-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        Files::WriteAtomic(folder / "one.vlx", std::string_view("x"));
        Files::SetDataFolder(folder);
    }
    void TearDown() override {
        Files::ResetDataFolder();
        fs::remove_all(folder);
        ImGuiUiTest::TearDown();
    }
    void Press(int key) {
        ImGui::GetIO().KeysDown[key] = true;
        Step();
        ImGui::GetIO().KeysDown[key] = false;
        Step();
    }
    fs::path folder;
};

TEST_F(ImGuiFilePickerTest, SaveDialogTakesATypedNameEscapeCancels) {
    FilePicker& picker = Services::Of(engine).filePicker;
    EXPECT_FALSE(picker.scripted);  // drawn, so the dialog answers
    picker.SetFilter("Level", ".vlx");
    picker.ShowSaveDialog("Save Level", "Save");
    Step();
    Step();
    EXPECT_TRUE(ui.wantsPointer());
    EXPECT_TRUE(ui.wantsKeyboard());
    for (char c : std::string("mine")) {
        ImGui::GetIO().AddInputCharacter(static_cast<unsigned>(c));
        Step();
    }
    Press(kEnter);
    EXPECT_FALSE(picker.isOpen());
    EXPECT_TRUE(picker.confirmed);
    EXPECT_EQ(fs::path(picker.path), folder / "mine.vlx");

    picker.ShowLoadDialog("Load Level", "Load");
    Step();
    Step();
    Press(kEscape);
    EXPECT_FALSE(picker.isOpen());
    EXPECT_FALSE(picker.confirmed);
    Step();
    EXPECT_FALSE(ui.wantsPointer());
}

TEST_F(ImGuiFilePickerTest, ADialogAnsweredElsewhereGoesAway) {
    FilePicker& picker = Services::Of(engine).filePicker;
    auto& button = Widget("after", {0, 0}, {200, 80}).AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    picker.ShowLoadDialog("Load Level", "Load");
    Step();
    Click({640, 360});  // under the modal dialog's shade
    EXPECT_EQ(clicks, 0);
    picker.Cancel();
    Step();
    Step();
    Click({640, 360});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
