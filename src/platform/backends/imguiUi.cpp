/*
 * Draws the scene's canvases into one undecorated ImGui window that fills the display, then the
 * file dialog. Draw works out the mapping from screen pixels to ImGui points and walks each
 * outermost canvas with DrawTree, which calls DrawObject for the widgets. What the user does is
 * not applied to the scene while drawing: it is queued, and Apply runs the queue when the engine
 * starts a frame. The press areas and the pointer and keyboard flags outlive Draw, to answer for
 * events until the next one. Text being typed lives in `edits` between frames.
 */
#include "platform/backends/imguiUi.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>

#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/Texture.h"
#include "platform/Ui.h"
#include "platform/UiTextLayout.h"
#include "platform/UiTree.h"
#include "platform/backends/imguiFilePicker.h"
#include "platform/backends/imguiScale.h"

namespace velvane {
namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kWheelStep = 60.0f;  // layout units scrolled by one notch of the wheel

ImU32 ToU32(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                                                 std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f)));
}

/// Where the rim copies of a glyph go: eight around it `outline` points out (a ring more for a
/// wide rim), then the shadow. Drawn under the text in the outline colour.
std::vector<ImVec2> RimOffsets(float outline, float shadow) {
    std::vector<ImVec2> out;
    // The shadow's single copy comes first, so the ring copies are drawn over it.
    if (shadow > 0) out.emplace_back(shadow, shadow);
    // An outline of 2 gives rings of 2 and 0.5, sixteen copies; an outline of 1 gives one ring,
    // and 0.25 or less gives none.
    for (float ring = outline; ring > 0.25f; ring -= 1.5f)
        for (int k = 0; k < 8; ++k) {
            // Steps of 45 degrees, in radians.
            const float a = float(k) * 0.785398f;
            out.emplace_back(std::cos(a) * ring, std::sin(a) * ring);
        }
    return out;
}

/// Lets through the characters a number field can hold, so typing shows what the field keeps.
int NumberCharacters(ImGuiInputTextCallbackData* data) {
    // ImGui drops the character when this returns 1. Each one is judged alone, wherever it stands
    // in the text, so "1-2" passes.
    const auto type = *static_cast<const ContentType*>(data->UserData);
    const ImWchar c = data->EventChar;
    const bool keep = (c >= '0' && c <= '9') || c == '-' || (type == ContentType::DecimalNumber && (c == '.' || c == ','));
    return keep ? 0 : 1;
}

/// A button's tint of its image, by state.
Color ButtonTint(bool interactable, bool hovered, bool held) {
    // The order matters: a disabled button looks disabled whatever the pointer does, and a held
    // one is usually hovered too.
    if (!interactable) return {0.78f, 0.78f, 0.78f, 0.5f};
    if (held) return {0.78f, 0.78f, 0.78f, 1.0f};
    if (hovered) return {0.96f, 0.96f, 0.96f, 1.0f};
    return Color::white;
}

}  // namespace

/// A rectangle in ImGui points, y down.
struct Area {
    ImVec2 Min, Max;
};

/// What one Draw call works with.
struct ImGuiUi::Frame {
    glm::vec2 toPoints{1.0f};  // ImGui points per screen pixel
    float screenHeight = 0;
    // Drawable pixels per ImGui point, at least 1; fonts are chosen by pixels but laid out in
    // points.
    float framebufferScale = 1;
    ImDrawList* draw = nullptr;
    // Set by the first panel that takes the wheel, so one notch does not scroll several nested
    // panels.
    bool wheelTaken = false;

    std::vector<std::array<float, 4>>* pressAreas = nullptr;
    // The topmost widget taking presses under the pointer: only it may take the pointer, as the
    // headless router decides, so a dialog's button works over the list below it.
    const SceneObject* pointerTarget = nullptr;

    /// Whether the widget item `id` of `object` in `a` may take the pointer now.
    bool Reachable(const SceneObject& object, const Area& a, ImGuiID id) const {
        // An item already active stays reachable, so a drag goes on when the pointer passes over
        // other widgets. The answer is false only for an inactive item that lies under the pointer
        // while something else is the target.
        if (&object == pointerTarget || ImGui::GetActiveID() == id) return true;
        return !ImGui::IsMouseHoveringRect(a.Min, a.Max, false);
    }

    /// Notes that a widget takes presses in `a`, as far as the current clipping shows it.
    void TakesPresses(const Area& a) const {
        // The clip rectangle is the one DrawTree pushed for the enclosing panels. A button from y
        // 90 to 130 in a panel that ends at 100 is noted as 90 to 100, and one scrolled out of
        // sight is not noted at all.
        const ImVec2 lo = draw->GetClipRectMin(), hi = draw->GetClipRectMax();
        const float x0 = std::max(a.Min.x, lo.x), y0 = std::max(a.Min.y, lo.y);
        const float x1 = std::min(a.Max.x, hi.x), y1 = std::min(a.Max.y, hi.y);
        if (x0 < x1 && y0 < y1) pressAreas->push_back({x0, y0, x1, y1});
    }
    /// A screen-pixel box (y up) as an ImGui rectangle (y down).
    Area Rect(const UiBox& b) const {
        // Flipping y makes the box's top, max.y, the smaller value. On a screen 1080 high at 0.5
        // points per pixel, a box from y 980 to 1080 becomes 0 to 50.
        return {ImVec2(b.min.x * toPoints.x, (screenHeight - b.max.y) * toPoints.y),
                ImVec2(b.max.x * toPoints.x, (screenHeight - b.min.y) * toPoints.y)};
    }
};

ImGuiUi::ImGuiUi() : picker(std::make_unique<ImGuiFilePicker>()) {}
ImGuiUi::~ImGuiUi() = default;

// Fills the atlas from scratch and returns the path of the font used, or a note when ImGui's own
// had to serve. It can be called again when the label font changes; the GL texture made from the
// old atlas must then be replaced, as ImGuiLayer::Render does.
std::string ImGuiUi::LoadFonts() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();
    std::error_code ec;
    // The error code overload keeps a failing file check from throwing; it then counts as no file.
    const std::string kFontFile =
        !LabelFontFile().empty() && std::filesystem::is_regular_file(LabelFontFile(), ec) ? LabelFontFile() : kSystemFont;
    if (!std::filesystem::is_regular_file(kFontFile, ec)) {
        atlas.AddFontDefault();
        return "ImGui's built-in font (" + std::string(kFontFile) + " is missing)";
    }
    // Latin with its accents, Greek and Cyrillic: what level names are likely to hold.
    static ImVector<ImWchar> ranges;
    // Static because ImGui keeps only a pointer to the ranges and reads them when the atlas is
    // built, after this function has returned.
    if (ranges.empty()) {
        ImFontGlyphRangesBuilder b;
        b.AddRanges(atlas.GetGlyphRangesDefault());
        b.AddRanges(atlas.GetGlyphRangesCyrillic());
        // Pairs of first and last character, ended by 0; a single character is a pair of equal
        // ends.
        static const ImWchar extra[] = {0x0100, 0x024F, 0x0370, 0x03FF, 0x2010, 0x2027, 0x20AC, 0x20AC, 0};
        b.AddRanges(extra);
        b.BuildRanges(&ranges);
    }
    // The size of 18 must stay first: ImGui takes the first font as its default, and kFontPoints
    // in imguiScale.cpp counts on it.
    for (float size : {18.0f, 48.0f}) {
        ImFontConfig config;
        // Extra horizontal samples sharpen small text; the large size goes without them to keep
        // the atlas texture small.
        config.OversampleH = size > 24 ? 1 : 3;
        if (!atlas.AddFontFromFileTTF(kFontFile.c_str(), size, &config, ranges.Data)) {
            // Drops the size that may already have loaded as well, so the atlas holds the built-in
            // font alone.
            atlas.Clear();
            atlas.AddFontDefault();
            return "ImGui's built-in font (" + std::string(kFontFile) + " could not be read)";
        }
    }
    return kFontFile;
}

void ImGuiUi::Attach(Engine& engine) {
    // Called on every Draw, so it returns early while the same engine is attached and the
    // subscription is alive.
    if (attached == &engine && frameStart.Active()) return;
    attached = &engine;
    // Actions and edits left from the former engine must not reach the new one.
    actions.clear();
    edits.clear();
    frameStart = engine.frameStarted.Subscribe([this] { Apply(); });
    // From here on Draw shows the dialog for this engine's file picker.
    Services::Of(engine).filePicker.scripted = false;
}

void ImGuiUi::Apply() {
    std::vector<std::function<void()>> now;
    // Swapped out before running: an action may queue another, which would otherwise grow the
    // vector being walked. The new one waits for the next frame start.
    now.swap(actions);
    for (auto& action : now) action();
}

void ImGuiUi::Draw(Engine& engine) {
    Attach(engine);
    Services& services = Services::Of(engine);
    const ImGuiIO& io = ImGui::GetIO();
    const ScreenState& screen = services.screen;
    Frame f;
    // At least 1, so that a screen without a size does not divide by zero. A screen 1920 wide on a
    // display 960 points wide gives 0.5.
    f.toPoints = {io.DisplaySize.x / float(std::max(screen.width, 1)), io.DisplaySize.y / float(std::max(screen.height, 1))};
    f.screenHeight = float(screen.height);
    f.framebufferScale = std::max(io.DisplayFramebufferScale.y, 1.0f);
    // The mouse place is turned back into screen pixels with y up. Without a valid place there is
    // no target, and no widget is under the pointer either.
    if (ImGui::IsMousePosValid())
        f.pointerTarget =
            PressTargetAt(engine, {io.MousePos.x / f.toPoints.x, f.screenHeight - io.MousePos.y / f.toPoints.y});

    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    // The window must stay behind the dialog even when clicked, and it leaves the wheel to the
    // scene's own scroll panels.
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                       ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                       ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing |
                                       ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNav;
    ImGui::Begin("##velvane-ui", nullptr, flags);
    f.draw = ImGui::GetWindowDrawList();
    // Refilled by TakesPresses during the walk; until the next Draw, Covers answers from this
    // list.
    pressAreas.clear();
    f.pressAreas = &pressAreas;

    std::vector<Canvas*> canvases;
    for (Canvas* c : engine.FindObjectsOfType<Canvas>()) {
        const SceneObject* p = c->gameObject().parent();
        while (p && !p->GetComponent<Canvas>()) p = p->parent();
        if (!p && c->isActiveAndEnabled()) canvases.push_back(c);  // nested canvases are drawn with their tree
    }
    // Higher orders are drawn later and so lie on top; canvases of equal order keep the order they
    // were found in.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    // DrawTextInput marks each field it draws; those still unmarked after the walk are dropped
    // below.
    for (auto& [input, state] : edits) state.seen = false;
    for (Canvas* c : canvases) DrawTree(f, c->gameObject(), c->scaleFactor());
    // The keys are addresses, which a later component could be given again; a stale entry would
    // pass its edit state on to it.
    std::erase_if(edits, [](const auto& e) { return !e.second.seen || !e.second.input; });
    // Asked before the dialog is drawn, so this covers the scene's widgets; an open dialog is
    // added below.
    pointerTaken = ImGui::IsAnyItemHovered() || ImGui::IsAnyItemActive();
    ImGui::End();
    ImGui::PopStyleVar(2);

    FilePicker& files = services.filePicker;
    if (!files.scripted) {
        // ImGui's own dialog, as large as the display's density wants widgets to be.
        ImGuiScale scale;
        // Begin changes ImGui's global style and font, so End must follow before anything else is
        // drawn.
        scale.Begin(WidgetScale(screen.dpi, f.framebufferScale), f.framebufferScale);
        picker->Draw(files);
        scale.End();
    }
    pointerTaken = pointerTaken || picker->isOpen();
    keyboardTaken = picker->isOpen() ||
                    std::any_of(edits.begin(), edits.end(), [](const auto& e) { return e.second.active; });
}

bool ImGuiUi::Covers(float x, float y) const {
    if (picker->isOpen()) return true;
    // The right and bottom edges are left out, so a point on the border of two adjoining widgets
    // belongs to one of them. Coordinates are ImGui points, as the pointer events give them.
    return std::any_of(pressAreas.begin(), pressAreas.end(),
                       [&](const auto& a) { return x >= a[0] && y >= a[1] && x < a[2] && y < a[3]; });
}

// Draws a parent before its children, so children lie on top. An inactive object hides its whole
// subtree, while one without a UiRect draws nothing itself but still passes its children on.
void ImGuiUi::DrawTree(Frame& f, SceneObject& object, float canvasScale) {
    if (!object.activeInHierarchy()) return;
    if (const Canvas* c = object.GetComponent<Canvas>(); c && c->isActiveAndEnabled()) canvasScale = c->scaleFactor();
    const UiRect* rect = object.GetComponent<UiRect>();
    ScrollPanel* panel = object.GetComponent<ScrollPanel>();
    const bool scrolls = rect && panel && panel->isActiveAndEnabled();
    Area area;
    if (rect) {
        area = f.Rect(rect->ScreenBox());
        DrawObject(f, object, canvasScale);
    }
    // Intersected with the clipping already in force, so an inner panel cannot show outside the
    // outer one.
    if (scrolls) ImGui::PushClipRect(area.Min, area.Max, true);
    const std::vector<SceneObject*> children = object.children();
    for (SceneObject* child : children) DrawTree(f, *child, canvasScale);
    if (!scrolls) return;
    ImGui::PopClipRect();
    // The innermost panel under the pointer takes the wheel.
    const float wheel = ImGui::GetIO().MouseWheel;
    // Checked after the children have been drawn, which gives inner panels the first chance. The
    // window test fails while a modal dialog is in front, and the flag lets the wheel work while a
    // widget is held.
    if (wheel != 0 && !f.wheelTaken && ImGui::IsMouseHoveringRect(area.Min, area.Max) &&
        ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem)) {
        f.wheelTaken = true;
        // A wheel value of -1 asks for +60 units. The Ref is tested when the action runs, as the
        // panel may be gone by then.
        Queue([p = Ref<ScrollPanel>(panel), units = -wheel * kWheelStep] {
            if (p) p->ScrollBy(units);
        });
    }
}

// Draws one object's components and queues what the user did to them. The object must have a
// UiRect, which DrawTree checks; components on one object are layered in the order of the code,
// from the image up to the label.
void ImGuiUi::DrawObject(Frame& f, SceneObject& object, float canvasScale) {
    const Area r = f.Rect(object.GetComponent<UiRect>()->ScreenBox());
    const ImVec2 size(r.Max.x - r.Min.x, r.Max.y - r.Min.y);
    // ImGui's InvisibleButton does not accept an empty size. The object's children are still
    // drawn, as DrawTree goes on to them.
    if (size.x <= 0 || size.y <= 0) return;
    // Makes labels such as "##button" distinct for each object. The ids passed to Reachable are
    // computed under this same stack, so they match the items submitted next.
    ImGui::PushID(&object);

    // Interaction first, so the look can show it.
    Color tint = Color::white;
    if (Button* button = object.GetComponent<Button>(); button && button->isActiveAndEnabled()) {
        ImGui::SetCursorScreenPos(r.Min);
        f.TakesPresses(r);
        if (f.Reachable(object, r, ImGui::GetID("##button"))) {
            // The item is submitted even for a disabled button, so it still takes the press and
            // can show its tooltip; only the click is withheld.
            const bool clicked = ImGui::InvisibleButton("##button", size) && button->interactable;
            tint = ButtonTint(button->interactable, ImGui::IsItemHovered(), ImGui::IsItemActive());
            if (clicked) Queue([b = Ref<Button>(button)] {
                if (b) b->Click();
            });
            // Queued when the button goes down, while the click waits for the release, so Press
            // runs before Click.
            if (ImGui::IsItemActivated()) Queue([b = Ref<Button>(button)] {
                if (b) b->Press();
            });
            // The text goes through "%s" so that a percent sign in it is not read as a format.
            if (const Tooltip* tip = object.GetComponent<Tooltip>(); tip && ImGui::IsItemHovered() && !tip->text.empty())
                ImGui::SetTooltip("%s", tip->text.c_str());
        } else if (!button->interactable) {
            // A disabled button covered by another widget keeps its faded look.
            tint = ButtonTint(false, false, false);
        }
    }
    if (ScrollPanel* panel = object.GetComponent<ScrollPanel>(); panel && panel->isActiveAndEnabled()) {
        // Dragging the panel's background scrolls it; widgets inside still take their own presses.
        ImGui::SetCursorScreenPos(r.Min);
        f.TakesPresses(r);
        const bool reachable = f.Reachable(object, r, ImGui::GetID("##scroll"));
        if (reachable) {
            ImGui::InvisibleButton("##scroll", size);
            // Lets widgets submitted later, on top of the panel, take the pointer from this item.
            ImGui::SetItemAllowOverlap();
        }
        // Points are divided back to screen pixels and then to layout units: a drag of 30 points
        // at 0.5 points per pixel and a canvas scale of 2 scrolls by -30 units.
        const float dy = ImGui::GetIO().MouseDelta.y;
        if (reachable && ImGui::IsItemActive() && dy != 0)
            Queue([p = Ref<ScrollPanel>(panel), units = -dy / f.toPoints.y / canvasScale] {
                if (p) p->ScrollBy(units);
            });
    }

    if (const Image* image = object.GetComponent<Image>(); image && image->isActiveAndEnabled()) {
        const float fill = image->fillAmount();
        // The fill cuts box and image alike: at 0.25 the left quarter of the image is drawn in the
        // left quarter of the box, not squeezed. The v coordinates run from 1 to 0 to turn the
        // image upright.
        const ImVec2 end(r.Min.x + size.x * fill, r.Max.y);
        const ImU32 color = ToU32(image->color * tint);
        // Without a sprite, a lookup or an uploaded texture this is 0, and a plain rectangle in
        // the image's colour is drawn instead.
        const uint64_t texture = image->sprite && textures ? textures(image->sprite) : 0;
        if (fill > 0 && texture)
            f.draw->AddImage(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(texture)), r.Min, end, ImVec2(0, 1),
                             ImVec2(fill, 0), color);
        else if (fill > 0)
            f.draw->AddRectFilled(r.Min, end, color);
    }

    if (Slider* slider = object.GetComponent<Slider>(); slider && slider->isActiveAndEnabled()) {
        ImGui::SetCursorScreenPos(r.Min);
        f.TakesPresses(r);
        const bool reachable = f.Reachable(object, r, ImGui::GetID("##slider"));
        // When nothing is submitted here, IsItemActive would speak of an earlier item, hence the
        // test of `reachable` below.
        if (reachable) ImGui::InvisibleButton("##slider", size);
        float t = std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
        if (reachable && ImGui::IsItemActive() && slider->interactable) {
            // The knob follows the pointer at once, though the value is set only at the next frame
            // start. In a box 200 wide from x 100, a pointer at 150 gives 0.25, which is 2.5 on a
            // range of 0 to 10.
            t = std::clamp((ImGui::GetIO().MousePos.x - r.Min.x) / size.x, 0.0f, 1.0f);
            const float value = slider->minValue() + t * (slider->maxValue() - slider->minValue());
            Queue([s = Ref<Slider>(slider), value] {
                if (s) s->SetValue(value);
            });
        }
        // `bar` is half the track's thickness and `knob` a radius: a slider 40 high gets a track
        // 10 thick and a knob 40 across.
        const float mid = (r.Min.y + r.Max.y) / 2, bar = std::max(2.0f, size.y * 0.125f), knob = size.y / 2;
        const float x = r.Min.x + size.x * t, alpha = slider->interactable ? 1.0f : 0.5f;
        f.draw->AddRectFilled(ImVec2(r.Min.x, mid - bar), ImVec2(r.Max.x, mid + bar), ToU32({0.2f, 0.2f, 0.2f, 0.8f * alpha}), bar);
        f.draw->AddRectFilled(ImVec2(r.Min.x, mid - bar), ImVec2(x, mid + bar), ToU32({0.85f, 0.85f, 0.85f, alpha}), bar);
        f.draw->AddCircleFilled(ImVec2(x, mid), knob, ToU32({1, 1, 1, alpha}));
    }

    if (TextInput* input = object.GetComponent<TextInput>(); input && input->isActiveAndEnabled())
        DrawTextInput(f, *input);

    if (const Label* label = object.GetComponent<Label>(); label && label->isActiveAndEnabled()) {
        const float points = float(label->fontSize) * canvasScale * f.toPoints.y;
        // A size of 24 at canvas scale 1.5 and 0.5 points per pixel is 18 points; with two
        // drawable pixels per point it needs 36 pixels, so the 48 font is chosen.
        ImFont* font = FontFor(points * f.framebufferScale);
        const MeasureText measure = [&](std::string_view s) {
            // Measures with the font and size used for drawing, so line breaks and alignment fit
            // what is shown. ImGui's own wrapping stays off, as LayoutText does the wrapping.
            return font->CalcTextSizeA(points, FLT_MAX, 0, s.data(), s.data() + s.size()).x;
        };
        const std::vector<TextLine> lines = LayoutText(label->Runs(), size.x, measure);
        // Each line takes exactly the text size: three lines of 18 points make a block of 54.
        const float blockHeight = points * float(lines.size());
        const float unit = canvasScale * f.toPoints.y;  // points per layout unit
        const std::vector<ImVec2> rims = RimOffsets(label->outlineSize * unit, label->shadowOffset * unit);
        for (size_t i = 0; i < lines.size(); ++i) {
            const glm::vec2 at = AlignLine(label->alignment, {size.x, size.y}, lines[i].width, blockHeight, points * float(i));
            for (const TextPiece& p : lines[i].pieces) {
                const ImVec2 pos(r.Min.x + at.x + p.x, r.Min.y + at.y);
                // The rim also takes the piece's alpha, so it fades together with its text.
                const Color rim{label->outline.r, label->outline.g, label->outline.b, label->outline.a * p.color.a};
                for (const ImVec2& o : rims)
                    f.draw->AddText(font, points, ImVec2(pos.x + o.x, pos.y + o.y), ToU32(rim), p.text.data(),
                                    p.text.data() + p.text.size());
                f.draw->AddText(font, points, pos, ToU32(p.color), p.text.data(), p.text.data() + p.text.size());
            }
        }
    }
    ImGui::PopID();
}

// Shows one field as an ImGui text input and queues its changes. The EditState holds the text
// between frames, since the component gets it only when Apply runs.
void ImGuiUi::DrawTextInput(Frame& f, TextInput& input) {
    const Area r = f.Rect(input.GetComponent<UiRect>()->ScreenBox());
    f.TakesPresses(r);
    const float height = r.Max.y - r.Min.y;
    EditState& state = edits[&input];
    state.seen = true;
    if (!state.input) state.input = &input;
    // During an edit the buffer must be left alone, or the component's older text would overwrite
    // what was just typed.
    if (!state.active) state.buffer = input.text();  // outside an edit the widget shows the component

    // Text about 60 % of the field's height, in the nearest loaded font.
    const float points = std::max(6.0f, height * 0.6f);
    ImFont* font = FontFor(points * f.framebufferScale);
    ImGui::PushFont(font);
    // For 30 points in the 48 font the scale is 0.625; it is set back to 1 below, as it applies to
    // the whole window.
    ImGui::SetWindowFontScale(points / font->FontSize);
    // The padding fills out the field: 50 high gives text of 30 and 10 above and below. In very
    // low fields the text stays at 6 and the padding stops at 0.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(points * 0.3f, std::max(0.0f, (height - points) / 2)));
    ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4(1, 1, 1, 0.92f));
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, ImVec4(1, 1, 1, 1));
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, ImVec4(1, 1, 1, 1));
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.1f, 0.1f, 0.1f, 1));
    ImGui::PushStyleColor(ImGuiCol_TextDisabled, ImVec4(0.45f, 0.45f, 0.45f, 1));
    const bool number = input.contentType != ContentType::Standard;
    ImGuiInputTextFlags flags = number ? ImGuiInputTextFlags_CallbackCharFilter : 0;
    if (!input.interactable) flags |= ImGuiInputTextFlags_ReadOnly;
    if (input.masked) flags |= ImGuiInputTextFlags_Password;
    ImGui::SetCursorScreenPos(r.Min);
    ImGui::SetNextItemWidth(r.Max.x - r.Min.x);
    // A local that ImGui hands to NumberCharacters as its user data; it has to live through the
    // call below.
    ContentType type = input.contentType;
    const bool reachable = f.Reachable(input.gameObject(), r, ImGui::GetID("##text"));
    // Unlike a button, a covered field is still submitted, since ImGui draws its look too;
    // disabling it keeps it from taking the pointer.
    if (!reachable) ImGui::BeginDisabled();
    const bool edited = ImGui::InputTextWithHint("##text", input.placeholder.c_str(), &state.buffer, flags,
                                                 number ? NumberCharacters : nullptr, &type);
    // Both questions concern the last item, so they must be asked before another one is submitted.
    const bool ended = ImGui::IsItemDeactivated();
    state.active = ImGui::IsItemActive();
    if (!reachable) ImGui::EndDisabled();
    ImGui::PopStyleColor(5);
    ImGui::PopStyleVar();
    ImGui::SetWindowFontScale(1.0f);
    ImGui::PopFont();

    Ref<TextInput> target(&input);
    // The text is copied into the action, as the buffer may change before it runs.
    if (edited && input.interactable) Queue([target, text = state.buffer] {
        if (target) target->SetText(text);
    });
    // Queued after SetText, so the component has its last text when the edit ends.
    if (ended && input.interactable) Queue([target] {
        if (target) target->EndEdit();
    });
}

}  // namespace velvane
