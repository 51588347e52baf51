// Levels made in the editor with the property panels, saved, then played headless: each
// configured object behaves in the run as its panel set it (a laser switched off by its button,
// a turret's trigger range, a gate closed at start and opened by a button, a tilt piece's angle).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/PlayScene.h"
#include "editor/CustomObjManager.h"
#include "editor/EditorScene.h"
#include "level/TrackCodes.h"
#include "objects/TvGate.h"
#include "world/TileGenerator.h"
#include "runtime/GameEvents.h"

using namespace velvane;
using GlobalValues::MainValues;

namespace {

constexpr int kRows = 30;

class PanelScenario : public testutil::EditorSceneTest {
protected:
    CustomObjManager& Panels() { return *dynamic_cast<CustomObjManager*>(editor->objManager.Get()); }

    /// Places object `id` at (x, y) as the palette does and opens its panel with a double tap.
    void Configure(int id, int x, int y, const std::function<void(CustomObjManager&)>& edit) {
        engine->FindObjectOfType<EditorCameraManager>()->GoToRow(std::max(0, y - 4));
        Frames(2);
        const Selection* entry = editor->catalogue->Find(kEnemySection, id);
        ASSERT_NE(entry, nullptr);
        Tool(Editor1::kEnemies, id, entry->args);
        Tap(x, y);
        Tap(x, y);
        ASSERT_NE(Panels().OpenPanel(), nullptr) << "object " << id << ": the double tap opens its panel";
        edit(Panels());
        EXPECT_EQ(Panels().OpenPanel(), nullptr);
        Frames(1);
    }

    /// Saves the editor's level and plays it headless with the finger held in the middle.
    RunResult* Play(const std::function<void()>& eachFrame = {}) {
        EXPECT_TRUE(editor->SaveLevel(Editor1::kStay));
        const std::string path = MainValues::levelPath;
        engine.reset();
        GlobalValues::Reset();
        MainValues::levelPath = path;
        play = std::make_unique<Engine>();
        play->SetFixedStep(1.0f / 60);
        Services::Of(*play).renderEachFrame = false;
        RegisterPlayScene(*play);
        play->LoadSceneNow(1);
        scene = PlayScene::Find(*play);
        InputState& input = Services::Of(*play).input;
        input.SetButton(0, true);
        input.SetPointer({0.5f * float(Services::Of(*play).screen.width), 0.5f * float(Services::Of(*play).screen.height)});
        for (int k = 0; k < 1500 && !(scene.result && scene.result->finished); ++k) {
            play->Frame();
            if (eachFrame) eachFrame();
        }
        EXPECT_TRUE(scene.result && scene.result->finished);
        return scene.result.Get();
    }

    void Floor() {
        scene = {};
        play.reset();  // engines end in the reverse order of their making
        Open("new");
        Tool(Editor1::kGround, 1);
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < 5; ++x) editor->PressCell(x, y);
    }

    void TearDown() override {
        scene = {};
        play.reset();
    }

    std::unique_ptr<Engine> play;
    PlayScene scene;
};

TEST_F(PanelScenario, ALaserBeamAcrossTheTrackKillsUnlessAButtonOfItsGroupSwitchesItOff) {
    for (const bool button : {false, true}) {
        SCOPED_TRACE(button ? "with the button" : "without");
        Floor();
        // Two blocks beside the ball's column, their facing channels on, of group 1.
        Configure(66, 1, 15, [](CustomObjManager& p) {
            p.laserEditor->EditDirection(1);
            p.laserEditor->ToogleActive();
            p.laserEditor->SetGroup("1");
            p.laserEditor->SaveData();
        });
        Configure(66, 3, 15, [](CustomObjManager& p) {
            p.laserEditor->EditDirection(0);
            p.laserEditor->ToogleActive();
            p.laserEditor->SetGroup("1");
            p.laserEditor->SaveData();
        });
        if (button)
            Configure(65, 2, 8, [](CustomObjManager& p) {
                p.buttonEditor->SetGroup("1");  // it sends off
                p.buttonEditor->SaveData();
            });
        RunResult* r = Play();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->won(), button);
    }
}

TEST_F(PanelScenario, ATurretFiresAcrossTheBallsRowOnlyWhenItsTriggerRangeLetsItPopUpInTime) {
    for (const char* range : {"0", "4.5"}) {
        SCOPED_TRACE(range);
        Floor();
        Configure(64, 3, 15, [range](CustomObjManager& p) {
            p.turretEditor->ToogleActiveState();
            p.turretEditor->SetTriggerRange(range);
            p.turretEditor->SaveData();
        });
        RunResult* r = Play();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->won(), std::string(range) == "0") << "ready only when the ball has passed its row";
    }
}

TEST_F(PanelScenario, AGateClosedAtStartBarsTheWayUnlessAButtonOfItsGroupOpensIt) {
    struct Case {
        int gate, button;
        const char* name;
    };
    for (const Case& c : {Case{67, 65, "door gate"}, Case{224, 238, "TV gate"}}) {
        for (const bool button : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (button ? " with the button" : " without"));
            Floor();
            Configure(c.gate, 2, 15, [&](CustomObjManager& p) {
                GateEditor& g = c.gate == 67 ? static_cast<GateEditor&>(*p.doorEditor) : *p.tvEditor;
                g.ToogleActive();
                g.SetGroup("2");
                g.SaveData();
            });
            if (button)
                Configure(c.button, 2, 8, [](CustomObjManager& p) {
                    p.buttonEditor->SetGroup("2");  // it sends off: open
                    p.buttonEditor->SaveData();
                });
            // The TV gate stands in high air, over a rolling ball: what it does is whether it is there.
            bool tvPresent = false;
            RunResult* r = Play([&] {
                SceneObject* o = scene.world->levelVisuals(VisualsColumn(2), 15).Enemy.Get();
                if (TvGate* tv = o ? o->GetComponent<TvGate>() : nullptr; tv && scene.ball->transform().position().z > 14)
                    tvPresent = tv->active;
            });
            ASSERT_NE(r, nullptr);
            if (c.gate == 67) EXPECT_EQ(r->won(), button);
            else EXPECT_EQ(tvPresent, !button);
        }
    }
}

TEST_F(PanelScenario, ATiltPieceLeansTheCameraByTheAngleItsPanelSet) {
    Floor();
    Configure(242, 2, 10, [](CustomObjManager& p) {
        p.qxEditor->SetData("-20");
        p.qxEditor->SaveData();
    });
    RunResult* r = Play();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->won());
    ASSERT_TRUE(scene.ball);
    EXPECT_FLOAT_EQ(scene.ball->qdeg, -20.0f);
}

}  // namespace
