// The object data panels of the level editor: what they read from a cell's text, what their
// controls change, and the exact text they write back.
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include "objects/ButtonPlateEditor.h"
#include "objects/GateEditor.h"
#include "objects/LaserBlockEditor.h"
#include "objects/ObjectScene.h"
#include "objects/QxEditor.h"
#include "objects/TurretEditor.h"
#include "platform/Engine.h"

using namespace velvane;
using velvane::test::LogCapture;

namespace {

// Column and row of the edited cell, as the checked log messages name them.
constexpr int kX = 3, kY = 7;

// Each test opens panels on one cell of a small level and reads the result from the host's level
// data. The host also carries cantInteract, which Load sets and a panel has to clear when it
// closes.
class ObjectEditors : public ::testing::Test {
protected:
    ObjectEditors() {
        host = &engine.CreateObject("editor").AddComponent<ObjectDataHost>();
        host->levelData = LevelMemory(20, dataCapsule{});
    }

    /// A panel object with its parts wired the way the editor scene does.
    template <typename T>
    T& Panel() {
        // Each line with a requires test is compiled just for panel types that have that field, so
        // one function wires them all. A panel type with a new control needs its own line here, or
        // the control stays unset. The reason label is wired without a test, so every type used
        // here must have one.
        SceneObject& root = engine.CreateObject("panel");
        T& p = root.AddComponent<T>();
        // Hidden at first, so that a panel found shown must have been opened by loading.
        p.panel = &Part(root, "panel", false);
        if constexpr (requires { p.groupEditor; }) p.groupEditor = &Part(root, "group").template AddComponent<TextInput>();
        if constexpr (requires { p.activeQM; }) p.activeQM = &Part(root, "active tick", false);
        if constexpr (requires { p.typeQM; }) p.typeQM = &Part(root, "type tick", false);
        if constexpr (requires { p.groupPanel; }) p.groupPanel = &Part(root, "channel panel", false);
        if constexpr (requires { p.label; }) p.label = &Part(root, "label").template AddComponent<Label>();
        if constexpr (requires { p.inverseQM; }) p.inverseQM = &Part(root, "inverse tick", false);
        if constexpr (requires { p.offsetEditor; }) p.offsetEditor = &Part(root, "range").template AddComponent<TextInput>();
        if constexpr (requires { p.degEditor; }) p.degEditor = &Part(root, "angle").template AddComponent<TextInput>();
        p.reason = &Part(root, "reason").template AddComponent<Label>();
        return p;
    }
    SceneObject& Part(SceneObject& root, std::string name, bool active = true) {
        SceneObject& o = engine.CreateObject(std::move(name), &root);
        o.SetActive(active);
        return o;
    }
    /// Opens the panel on the cell (as the editor core does, blocking the pointer).
    template <typename T>
    void Load(T& p, std::string_view args) {
        host->cantInteract = true;
        // The LoadData signatures differ by panel, so the choice has to be made at compile time; a
        // plain if would not compile for the other types.
        if constexpr (std::is_same_v<T, TurretEditor>) p.LoadData(host, args, kX, kY, preview);
        else if constexpr (std::is_same_v<T, ButtonPlateEditor>) p.LoadData(host, args, kX, kY, nullptr);
        else p.LoadData(host, args, kX, kY);
    }
    /// Opens `p` on the cell with a text and saves it at once.
    template <typename T>
    std::function<void(std::string_view)> RoundTrip(T& p) {
        // The function holds the panel by reference, which works because the engine keeps the
        // panel for the whole test. It notes the panel object in lastPanel, as the caller has just
        // the function and could not otherwise check that saving closed the right panel.
        return [this, &p](std::string_view text) {
            Load(p, text);
            EXPECT_TRUE(Shown(p.panel));
            lastPanel = p.panel;
            p.SaveData();
        };
    }
    const std::string& Saved() const { return host->levelData.Cell(kX, kY)->enemyArgs; }
    static bool Shown(const Ref<SceneObject>& o) { return o && o->activeSelf(); }

    // Declared before preview, whose initialiser creates an object in it; members are initialised
    // in the order of their declaration.
    Engine engine;
    ObjectDataHost* host = nullptr;
    SceneObject* preview = &engine.CreateObject("turret preview");
    Ref<SceneObject> lastPanel;
};

// A laser text has a part for left, right and front, each with group, t or f for active, and a or
// b for the type. A turret has i or n for inverse, t or f, group and range; a button has its type,
// t or f, and group; doors and TVs have group, then t or f.
TEST_F(ObjectEditors, SavingUnchangedGivesBackTheLoadedText) {
    struct Case {
        std::function<void(std::string_view)> loadAndSave;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        Case{RoundTrip(Panel<LaserBlockEditor>()), {"2_ta/0_fa/3_tb", "0_ta/0_ta/0_ta", "12_fb/7_tb/0_fa"}},
        Case{RoundTrip(Panel<TurretEditor>()), {"nt_3_4.5", "if_0_0", "it_12_30", "nt_3_0.25"}},
        Case{RoundTrip(Panel<ButtonPlateEditor>()), {"at_2", "bf_7"}},
        Case{RoundTrip(Panel<DoorEditor>()), {"2_f", "5_t"}},
        Case{RoundTrip(Panel<TvEditor>()), {"3_t", "1_f"}},
    };
    for (const Case& c : cases)
        for (const std::string& text : c.texts) {
            SCOPED_TRACE(text);
            // The cell is not cleared between texts, but no two texts are the same, so a save that
            // wrote nothing would leave the former text and fail.
            c.loadAndSave(text);
            EXPECT_EQ(Saved(), text);
            EXPECT_FALSE(host->cantInteract);
            EXPECT_FALSE(Shown(lastPanel));
        }
}

// Changes stay in the panel while the maker goes from channel to channel, and saving writes all
// three. Front goes from 3_tb to 0_fa, right from 0_fa to 15_ta, and left is opened but not
// changed, so it stays 2_ta.
TEST_F(ObjectEditors, TheLaserPanelEditsOneChannelAtATime) {
    auto& p = Panel<LaserBlockEditor>();
    Load(p, "2_ta/0_fa/3_tb");
    EXPECT_TRUE(Shown(p.panel));
    EXPECT_EQ(p.x, kX);
    EXPECT_EQ(p.y, kY);

    p.EditDirection(2);
    EXPECT_TRUE(Shown(p.groupPanel));
    EXPECT_EQ(p.label->text(), "Front Channel");
    EXPECT_TRUE(Shown(p.activeQM));
    EXPECT_TRUE(Shown(p.typeQM));
    EXPECT_EQ(p.groupEditor->text(), "3");
    p.ToogleType();
    p.ToogleActive();
    EXPECT_FALSE(Shown(p.typeQM));
    EXPECT_FALSE(Shown(p.activeQM));
    p.SetGroup("-4");
    EXPECT_EQ(p.groupC, 0) << "raised to 0";
    EXPECT_EQ(p.groupEditor->text(), "0");

    // Opening another channel has to refresh label, ticks and group field, or they would go on
    // showing the front channel's values.
    p.EditDirection(1);
    EXPECT_EQ(p.label->text(), "Right Channel");
    EXPECT_FALSE(Shown(p.activeQM));
    EXPECT_EQ(p.groupEditor->text(), "0");
    p.SetGroup("15");
    p.ToogleActive();
    p.EditDirection(0);
    EXPECT_EQ(p.label->text(), "Left Channel");
    EXPECT_EQ(p.groupEditor->text(), "2");
    p.SaveData();
    EXPECT_EQ(Saved(), "2_ta/15_ta/0_fa");
}

TEST_F(ObjectEditors, LaserOperationsWithoutAChannelChangeNothing) {
    auto& p = Panel<LaserBlockEditor>();
    Load(p, "2_ta/0_fa/3_tb");
    LogCapture log;
    // Loading selects no channel, so each of these three calls is refused with one error.
    p.ToogleType();
    p.ToogleActive();
    p.SetGroup("9");
    EXPECT_EQ(log.Errors("Out of Range Operation!"), 3);
    // An index without a channel is accepted here and even opens the channel panel; it is the
    // operation after it that is refused, which brings the count from 3 to 4.
    p.EditDirection(7);
    EXPECT_EQ(p.editingZone, 7);
    EXPECT_TRUE(Shown(p.groupPanel));
    p.ToogleType();
    EXPECT_EQ(log.Errors("Out of Range Operation!"), 4);
    p.SaveData();
    EXPECT_EQ(Saved(), "2_ta/0_fa/3_tb");
}

TEST_F(ObjectEditors, TheTurretPanelMirrorsItsPreviewAndKeepsTheRangeWithin0To30) {
    auto& p = Panel<TurretEditor>();
    Load(p, "it_3_4.5");
    // Inverse is shown by mirroring the preview in x, so the scale must return to 1 when it is
    // switched off.
    EXPECT_EQ(preview->transform.localScale, glm::vec3(-1, 1, 1));
    EXPECT_EQ(p.offsetEditor->text(), "4.5");
    EXPECT_EQ(p.groupEditor->text(), "3");
    EXPECT_TRUE(Shown(p.inverseQM));
    EXPECT_TRUE(Shown(p.activeQM));
    p.ToogleInverseState();
    EXPECT_EQ(preview->transform.localScale, glm::vec3(1, 1, 1));
    EXPECT_FALSE(Shown(p.inverseQM));
    p.ToogleActiveState();
    EXPECT_FALSE(Shown(p.activeQM));
    p.SetGroup("-2");
    EXPECT_EQ(p.group, 0);
    struct Range {
        const char* typed;
        float value;
        const char* shown;
    };
    // The order matters: the last two texts are no numbers and keep the 2.25 stored by the third.
    // A number outside the limits is moved to the nearer one instead, and the field is rewritten
    // with the value in use, so "45" turns into "30".
    for (const Range r : {Range{"45", 30, "30"}, Range{"-1", 0, "0"}, Range{"2.25", 2.25f, "2.25"},
                          Range{"abc", 2.25f, "2.25"}, Range{"", 2.25f, "2.25"}}) {
        p.SetTriggerRange(r.typed);
        EXPECT_FLOAT_EQ(p.offSet, r.value) << r.typed;
        EXPECT_EQ(p.offsetEditor->text(), r.shown) << r.typed;
    }
    p.SaveData();
    EXPECT_EQ(Saved(), "nf_0_2.25");
}

// The lowest group is 1 here, while lasers and turrets accept 0.
TEST_F(ObjectEditors, ButtonsAndGatesRaiseTheirGroupToOne) {
    auto& button = Panel<ButtonPlateEditor>();
    Load(button, "bt_4");
    EXPECT_TRUE(Shown(button.typeQM));
    EXPECT_TRUE(Shown(button.activeQM));
    EXPECT_EQ(button.groupEditor->text(), "4");
    button.SetGroup("0");
    EXPECT_EQ(button.groupEditor->text(), "1");
    button.SetGroup("not a number");
    EXPECT_EQ(button.group, 1) << "kept";
    button.ToogleType();
    button.ToogleActive();
    button.SaveData();
    EXPECT_EQ(Saved(), "af_1");

    auto& door = Panel<DoorEditor>();
    Load(door, "6_f");
    EXPECT_EQ(door.groupEditor->text(), "6");
    EXPECT_FALSE(Shown(door.activeQM));
    door.ToogleActive();
    door.SetGroup("-1");
    door.SaveData();
    EXPECT_EQ(Saved(), "1_t");

    auto& tv = Panel<TvEditor>();
    Load(tv, "2_t");
    LogCapture log;
    // The TV panel logs the text it is given before anything else, so the first line holds the
    // typed "0" although the group becomes 1. The capture starts after Load, which keeps messages
    // from loading out of it.
    tv.SetGroup("0");
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines[0].text, "0");
    tv.SaveData();
    EXPECT_EQ(Saved(), "1_t");
}

// Each failed load logs one error naming the cell, and the panel can still be saved, which
// replaces the unreadable text with the defaults.
TEST_F(ObjectEditors, UnreadableTextsOpenWithTheDefaults) {
    LogCapture log;
    auto& laser = Panel<LaserBlockEditor>();
    Load(laser, "n");
    laser.SaveData();
    EXPECT_EQ(Saved(), "0_fa/0_fa/0_fa");
    auto& turret = Panel<TurretEditor>();
    // A proper button text, but it lacks the third part a turret text has.
    Load(turret, "at_2");
    turret.SaveData();
    EXPECT_EQ(Saved(), "nf_0_0");
    auto& door = Panel<DoorEditor>();
    Load(door, "Nan");
    door.SaveData();
    // The default group is 0 and is saved as such: the raising to 1 happens in SetGroup, not on
    // loading or saving.
    EXPECT_EQ(Saved(), "0_f");
    EXPECT_EQ(log.Errors("at column 3, row 7"), 3);
}

TEST_F(ObjectEditors, SavingWithoutACellStillClosesThePanel) {
    auto& p = Panel<DoorEditor>();
    // Set by hand because LoadData is not called, so that saving has a host whose pointer block it
    // can lift even though no cell is found.
    p.editor = host;
    host->cantInteract = true;
    LogCapture log;
    p.SaveData();  // never loaded: the cell is (-13, -13)
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_FALSE(host->cantInteract);
    EXPECT_FALSE(Shown(p.panel));
}

/// A panel that saves a text as it is given (what no real panel writes), to show that a text
/// holding the data text's separators never reaches a cell.
class RawPanel : public ObjectDataPanel {
public:
    using ObjectDataPanel::Close;
    using ObjectDataPanel::Open;
};

TEST_F(ObjectEditors, TheTiltPanelShowsItsAngleAndStoresOnlyAnAngleWithinAQuarterTurn) {
    auto& p = Panel<QxEditor>();
    Load(p, "15");
    EXPECT_EQ(p.deg, 15);
    EXPECT_EQ(p.degEditor->text(), "15");
    p.SaveData();
    EXPECT_EQ(Saved(), "15");
    struct Case {
        const char* typed;
        int kept;
        const char* reason;  // a piece of it; empty: none shown
    };
    // Both limits count as valid. The cases build on each other: 90 from the second one is what
    // "1.5" and the empty text leave in place.
    for (const Case& c : {Case{"-20", -20, ""}, Case{"90", 90, ""}, Case{"120", 90, "from -90 to 90"},
                          Case{"1.5", 90, "\"1.5\" is not a whole number"}, Case{"", 90, "is not a whole number"}}) {
        SCOPED_TRACE(c.typed);
        // CheckData answers while the maker types and SetData takes the finished text. The reason
        // is read between the two, so it is the one CheckData gave.
        p.CheckData(c.typed);
        if (*c.reason) EXPECT_NE(p.reason->text().find(c.reason), std::string::npos) << p.reason->text();
        else EXPECT_EQ(p.reason->text(), "");
        p.SetData(c.typed);
        EXPECT_EQ(p.deg, c.kept);
        EXPECT_EQ(p.degEditor->text(), std::to_string(c.kept));
    }
    p.SaveData();
    EXPECT_EQ(Saved(), "90");
    LogCapture log;
    // An unreadable angle opens as 0 rather than keeping the 90 of the last edit.
    Load(p, "x");
    EXPECT_EQ(p.deg, 0);
    EXPECT_EQ(log.Errors("Leaning piece at column 3, row 7"), 1);
}

TEST_F(ObjectEditors, FieldsSayAsTheMakerTypesWhyATextCannotBeStored) {
    auto& turret = Panel<TurretEditor>();
    auto& gate = Panel<DoorEditor>();
    struct Case {
        std::function<void(std::string_view)> check;
        Label* reason;
        const char* typed;
        const char* says;  // empty: nothing is said
    };
    // The turret's "4.5" follows its refused "-1" on the same label, so it also shows that a good
    // text clears the reason. "31" gets a reason here, although SetTriggerRange would store a
    // number that is too large as 30. "nan" needs its own refusal, since a NaN compares false with
    // both limits.
    const std::vector<Case> cases = {
        {[&](std::string_view t) { turret.CheckGroup(t); }, turret.reason.Get(), "3", ""},
        {[&](std::string_view t) { turret.CheckGroup(t); }, turret.reason.Get(), "-1", "from 0 on"},
        {[&](std::string_view t) { turret.CheckTriggerRange(t); }, turret.reason.Get(), "4.5", ""},
        {[&](std::string_view t) { turret.CheckTriggerRange(t); }, turret.reason.Get(), "31", "from 0 to 30"},
        {[&](std::string_view t) { turret.CheckTriggerRange(t); }, turret.reason.Get(), "4,5", "is not a number"},
        {[&](std::string_view t) { turret.CheckTriggerRange(t); }, turret.reason.Get(), "nan", "is not a number"},
        {[&](std::string_view t) { gate.CheckGroup(t); }, gate.reason.Get(), "0", "from 1 on"},
        {[&](std::string_view t) { gate.CheckGroup(t); }, gate.reason.Get(), "2:3", "is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        c.check(c.typed);
        if (*c.says) EXPECT_NE(c.reason->text().find(c.says), std::string::npos) << c.reason->text();
        else EXPECT_EQ(c.reason->text(), "");
    }
    Load(turret, "nt_3_4.5");
    turret.SetTriggerRange("nan");
    EXPECT_EQ(turret.offSet, 4.5f) << "a text that is no number keeps the range";
    turret.SaveData();
    EXPECT_EQ(Saved(), "nt_3_4.5");
    Load(turret, "nt_3_4.5");
    EXPECT_EQ(turret.reason->text(), "") << "opening clears the last reason";
}

// RawPanel opens the base panel's Open and Close to the test, so the text reaches Close without a
// real panel building it. A refused text must still close the panel and free the pointer.
TEST_F(ObjectEditors, ATextHoldingTheDataTextsSeparatorsNeverReachesACell) {
    auto& p = Panel<RawPanel>();
    for (const char* text : {"1,2", "a:b", "x\ny", "x\ry"}) {
        // Written straight into the cell on each pass, so that there is a known text to be left
        // alone.
        host->levelData.Cell(kX, kY)->enemyArgs = "kept";
        host->cantInteract = true;
        p.Open(host, kX, kY);
        // A new capture for each text, so the count of 1 does not include the passes before.
        LogCapture log;
        p.Close(text);
        EXPECT_EQ(Saved(), "kept") << text;
        EXPECT_EQ(log.Errors("cannot be kept in a level"), 1);
        EXPECT_FALSE(host->cantInteract);
    }
}

}  // namespace
