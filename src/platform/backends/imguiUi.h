#pragma once
// Draws the scene's user-interface widgets with Dear ImGui and feeds back what the user does.
// Canvases are drawn lowest sortingOrder first, each object tree in child order (later on top).
// On every active object with a UiRect: its Image (tinted while its Button is hovered, pressed
// or not interactable), its Slider, its TextInput, then its Label's colour runs, wrapped and
// aligned in the rectangle. A ScrollPanel clips what lies under it and scrolls with the wheel or
// a drag. Clicks, edits and drags reach the widgets at the start of the engine's next frame, as
// input does, so their handlers never run while the interface is drawn. The open file-picker
// dialog is drawn on top of everything and answers the picker.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/Signal.h"

namespace velvane {

class Engine;
class ImGuiFilePicker;
class SceneObject;
class Texture;
class TextInput;

class ImGuiUi {
public:
    /// The renderer's texture name for an image's sprite (0: draw the plain colour). Textures
    /// are sampled with v running up from the bottom row, as the renderer uploads them.
    using TextureLookup = std::function<uint64_t(const std::shared_ptr<Texture>&)>;

    ImGuiUi();
    ~ImGuiUi();
    ImGuiUi(const ImGuiUi&) = delete;

    /// Loads the interface font into the current ImGui context: the label font the scenes named
    /// (LabelFontFile), else DejaVu Sans (fonts-dejavu-core), at 18 px for ImGui's own windows and
    /// at 48 px for large labels; ImGui's built-in font when the file is missing. Returns what was
    /// loaded, for the log.
    static std::string LoadFonts();

    void SetTextureLookup(TextureLookup lookup) { textures = std::move(lookup); }
    /// Between ImGui::NewFrame and ImGui::Render. The first call for an engine also takes its
    /// file picker off scripted answers: from then on the dialog answers.
    void Draw(Engine& engine);

    /// The pointer is over a widget or working one, or a dialog is open: not the game's to steer.
    bool wantsPointer() const { return pointerTaken; }
    /// A text field or a dialog takes the keys.
    bool wantsKeyboard() const { return keyboardTaken; }
    /// A widget that takes presses (button, slider, text field, scroll panel) lay under this
    /// point (ImGui points) in the last frame drawn, or a dialog is open: a press there is the
    /// interface's even before the pointer hovered it (a touch has no hover).
    bool Covers(float x, float y) const;
    /// User actions waiting for the engine's next frame.
    size_t pendingActions() const { return actions.size(); }

private:
    struct Frame;
    struct EditState {
        Ref<TextInput> input;
        std::string buffer;
        bool active = false;
        bool seen = false;
    };
    void Attach(Engine& engine);
    void Apply();
    void DrawTree(Frame& f, SceneObject& object, float canvasScale);
    void DrawObject(Frame& f, SceneObject& object, float canvasScale);
    void DrawTextInput(Frame& f, TextInput& input);
    void Queue(std::function<void()> action) { actions.push_back(std::move(action)); }

    TextureLookup textures;
    std::vector<std::function<void()>> actions;
    Engine* attached = nullptr;
    Subscription frameStart;
    std::unique_ptr<ImGuiFilePicker> picker;
    std::map<const TextInput*, EditState> edits;
    std::vector<std::array<float, 4>> pressAreas;  // min x, min y, max x, max y, clipped
    bool pointerTaken = false;
    bool keyboardTaken = false;
};

}  // namespace velvane
