// The property panels of the configurable objects, opened by a double tap on the grid: each a
// window of toggles and fields with a line that says, in red, why a typed text cannot be
// stored, and "Done", which writes the cell's argument text.
#include <string>

#include "content/EditorUi.h"
#include "content/EditorWindowsBuild.h"
#include "editor/CustomObjManager.h"
#include "editor/Editor1.h"
#include "platform/Engine.h"

namespace velvane {

using namespace EditorUi;

namespace {

constexpr glm::vec2 kPanelSize{500, 440};

/// A panel's window: its title at the top, then rows of toggles and fields (into `rows`, the
/// window unless a page of it), the reason line and "Done" at the bottom.
struct PanelFrame {
    // The frame borrows the kit and the window and lives only while one builder runs. The
    // callbacks capture a Ref to the panel, never the frame, so they can run after it is gone.
    const Ui& ui;
    SceneObject& window;
    // Declared after `window` because its default takes that reference's address, and members are
    // initialised in declaration order.
    SceneObject* rows = &window;
    // Height of the next free row, y growing upwards. Four rows land at 120, 64, 8 and -48; a
    // fifth would be at -104 and run into the reason line at -125, which is 44 high.
    float nextRow = 120;

    PanelFrame(const Ui& ui, SceneObject& windows, const std::string& name, const std::string& title)
        : ui(ui), window(ui.Panel(windows, name, kPanelSize, kWindow)) {
        Place(ui.Text(window, name + " title", {460, 36}, 22, title, TextAlignment::MiddleCenter), {0, 185});
    }
    float Row() {
        const float y = nextRow;
        nextRow -= 56;
        return y;
    }
    SceneObject& Toggle(const std::string& label, std::function<void()> click, const std::string& tooltip) {
        Button& b = ui.Action(*rows, label, kTool, std::move(click), tooltip, {280, 44});
        Place(b, {0, Row()});
        return CheckMark(ui, b);
    }
    TextInput& Field(const std::string& label, ContentType type, std::function<void(const std::string&)> check,
                     std::function<void(const std::string&)> set) {
        // Taken once and used twice: a second call of Row() would put the input one row below its
        // caption.
        const float y = Row();
        Place(ui.Text(*rows, label + " caption", {180, 40}, 18, label), {-120, y});
        TextInput& input = ui.Field(*rows, label, {180, 40}, type, label);
        Place(input, {110, y});
        // Two stages: `check` is called while the text changes and `set` when editing ends, so a
        // half-typed number reaches `check` alone.
        input.onValueChanged.AddListener(std::move(check));
        input.onEndEdit.AddListener(std::move(set));
        return input;
    }
};

/// What every panel has: its window, the reason line and "Done", which saves.
template <typename Panel, typename Base>
Panel& Wire(PanelFrame& f, void (Base::*save)()) {
    Panel& p = f.window.AddComponent<Panel>();
    p.panel = &f.window;
    Label& why = f.ui.Text(f.window, "reason", {470, 44}, 15, "", TextAlignment::MiddleCenter, kReason);
    Place(why, {0, -125});
    p.reason = &why;
    // `save` is typed by Base because a pointer to an inherited member has the type of the class
    // that declares it, which need not be Panel; hence the cast. The Ref is tested at the click,
    // as the panel may be gone by then.
    Place(f.ui.Action(f.window, "Done", kAction, [r = Ref<Panel>(&p), save] { if (r) (static_cast<Base*>(r.Get())->*save)(); }, "", {200, 44}),
          {0, -185});
    f.window.SetActive(false);
    return p;
}

// Binds a method without parameters to a click. Method is deduced, so an overloaded name cannot be
// passed here or to Typed.
template <typename Panel, typename Method>
std::function<void()> Call(Panel& p, Method m) {
    return [r = Ref<Panel>(&p), m] { if (r) (r.Get()->*m)(); };
}

// Like Call, for text events. The method gets a view of the event's string, so it must copy what
// it wants to keep after it returns.
template <typename Panel, typename Method>
std::function<void(const std::string&)> Typed(Panel& p, Method m) {
    return [r = Ref<Panel>(&p), m](const std::string& text) { if (r) (r.Get()->*m)(std::string_view(text)); };
}

/// The group field every button-driven piece has.
template <typename Panel>
void GroupField(PanelFrame& f, Panel& p) {
    p.groupEditor = &f.Field("Group", ContentType::IntegerNumber, Typed(p, &Panel::CheckGroup), Typed(p, &Panel::SetGroup));
}

TurretEditor& Turret(const Ui& ui, SceneObject& windows) {
    PanelFrame f(ui, windows, "turret panel", "Turret");
    TurretEditor& p = Wire<TurretEditor>(f, &TurretEditor::SaveData);
    p.inverseQM = &f.Toggle("Mirrored", Call(p, &TurretEditor::ToogleInverseState), "Fire towards the other side");
    p.activeQM = &f.Toggle("Switched on", Call(p, &TurretEditor::ToogleActiveState), "On at the start of a run");
    GroupField(f, p);
    p.offsetEditor = &f.Field("Trigger range", ContentType::DecimalNumber, Typed(p, &TurretEditor::CheckTriggerRange),
                              Typed(p, &TurretEditor::SetTriggerRange));
    return p;
}

ButtonPlateEditor& Buttons(const Ui& ui, SceneObject& windows) {
    PanelFrame f(ui, windows, "button panel", "Button");
    ButtonPlateEditor& p = Wire<ButtonPlateEditor>(f, &ButtonPlateEditor::SaveData);
    p.typeQM = &f.Toggle("Second look", Call(p, &ButtonPlateEditor::ToogleType), "The button's other look");
    p.activeQM = &f.Toggle("Switches on", Call(p, &ButtonPlateEditor::ToogleActive),
                           "Ticked: switches its group on; else off");
    GroupField(f, p);
    return p;
}

LaserBlockEditor& Laser(const Ui& ui, SceneObject& windows) {
    PanelFrame f(ui, windows, "laser panel", "Laser block");
    LaserBlockEditor& p = Wire<LaserBlockEditor>(f, &LaserBlockEditor::SaveData);
    // The three direction buttons share one row: 140 wide at x -150, 0 and 150, which leaves 10
    // between neighbours.
    const float y = f.Row();
    const char* names[] = {"Left", "Right", "Front"};
    for (int i = 0; i < 3; ++i)
        Place(ui.Action(f.window, names[i], kTool, [r = Ref<LaserBlockEditor>(&p), i] { if (r) r->EditDirection(i); },
                        std::string("Edit the ") + names[i] + " channel", {140, 44}),
              {-150 + float(i) * 150, y});
    // The page of the channel picked: its name, its two switches and its group.
    SceneObject& page = ui.Rect(f.window, "channel page", kPanelSize);
    p.groupPanel = &page;
    // From here on rows go into the page, so they can be hidden together while the direction
    // buttons stay in the window. The page has the window's size, so nextRow carries on with the
    // same coordinates.
    f.rows = &page;
    p.label = &ui.Text(page, "channel", {300, 30}, 18, "", TextAlignment::MiddleCenter);
    Place(*p.label, {0, f.Row() + 16});
    // The channel's name took the row at 64 and is drawn at 80. Lifting the next row from 8 to 28
    // puts the toggles at 28 and -28 and the group at -84; without it the group would be at -104,
    // in the reason line.
    f.nextRow += 20;
    p.typeQM = &f.Toggle("Second kind", Call(p, &LaserBlockEditor::ToogleType), "Beams join channels of one kind");
    p.activeQM = &f.Toggle("On", Call(p, &LaserBlockEditor::ToogleActive), "The channel's beam at the start of a run");
    GroupField(f, p);
    page.SetActive(false);
    return p;
}

// One builder for both gates, which differ in name, title and the wording of the toggle. Gate must
// offer SaveData, ToogleActive, CheckGroup and SetGroup.
template <typename Gate>
Gate& GatePanel(const Ui& ui, SceneObject& windows, const std::string& name, const std::string& title,
                const std::string& closed) {
    PanelFrame f(ui, windows, name, title);
    Gate& p = Wire<Gate>(f, &Gate::SaveData);
    p.activeQM = &f.Toggle(closed, Call(p, &Gate::ToogleActive), "How the gate stands when a run starts");
    GroupField(f, p);
    return p;
}

QxEditor& Tilt(const Ui& ui, SceneObject& windows) {
    PanelFrame f(ui, windows, "tilt panel", "Tilt piece");
    QxEditor& p = Wire<QxEditor>(f, &QxEditor::SaveData);
    p.degEditor = &f.Field("Tilt", ContentType::IntegerNumber, Typed(p, &QxEditor::CheckData), Typed(p, &QxEditor::SetData));
    Place(ui.Text(f.window, "tilt hint", {460, 50}, 15, "Degrees the camera leans when the ball meets this piece.",
                  TextAlignment::MiddleCenter, kHint),
          {0, f.Row()});
    return p;
}

}  // namespace

// Puts the manager on the same host as the panels and gives it a pointer to each one, so a new
// kind of panel needs a builder above and a pointer set here.
void BuildObjectPanels(const EditorWindowHosts& h) {
    const Ui ui;
    auto& manager = h.windows.AddComponent<CustomObjManager>();
    h.editor.objManager = &manager;
    manager.turretEditor = &Turret(ui, h.windows);
    manager.buttonEditor = &Buttons(ui, h.windows);
    manager.laserEditor = &Laser(ui, h.windows);
    manager.doorEditor = &GatePanel<DoorEditor>(ui, h.windows, "door panel", "Door gate", "Closed at start");
    manager.tvEditor = &GatePanel<TvEditor>(ui, h.windows, "tv gate panel", "TV gate", "Present at start");
    manager.qxEditor = &Tilt(ui, h.windows);
}

}  // namespace velvane
