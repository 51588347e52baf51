// Whole runs of the play scene, headless: a level file is written, the scene loads it, the
// finger holds the ball in the middle column (track column 2) from the first frame, and the run
// goes on until the result panel opens. Gates, buttons, laser beams, fragile tiles and falling
// groups meet the ball the way a player meets them, and moving decoration moves beside it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/PlayScene.h"
#include "core/CommandLines.h"
#include "core/MainValues.h"
#include "core/TempDataFolder.h"
#include "level/LevelDecompiler.h"
#include "level/LevelFile.h"
#include "level/TrackCodes.h"
#include "objects/ButtonPlate.h"
#include "objects/DoorGate.h"
#include "objects/AsymetricShuffle.h"
#include "objects/DecorMotion.h"
#include "objects/LaserBlock.h"
#include "objects/LeanControl.h"
#include "objects/Leaning.h"
#include "objects/PickUps.h"
#include "objects/PortalAnimation.h"
#include "objects/SpeakerObj.h"
#include "platform/Animator.h"
#include "platform/Files.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MathUtil.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "world/WorldFixture.h"

using namespace velvane;
using GlobalValues::MainValues;

namespace {

constexpr int kRows = 30;
constexpr int kObjectRow = 15;

class ObjectScenarios : public testutil::TempDataFolder {
protected:
    void SetUp() override {
        TempDataFolder::SetUp();
        GlobalValues::Reset();
        MainValues::levelLength = kRows;
        CommandLines::readed = true;  // the test program's own arguments are no start options
        Random::Seed(1);
    }
    void TearDown() override {
        scene = {};
        engine.reset();
        GlobalValues::Reset();
        TempDataFolder::TearDown();
    }

    /// `length` rows of floor with `special` rows put in, with `music` (MP3 bytes, or none);
    /// loads it into a fresh play scene (first frame).
    void Load(const std::vector<std::pair<int, std::string>>& special, int length = kRows,
              const std::vector<std::uint8_t>& music = LevelFile::kNoMusic) {
        MainValues::levelLength = float(length);
        std::vector<std::string> rows(size_t(length), "1 1 1 1 1");
        for (const auto& [row, cells] : special) rows[size_t(row)] = cells;
        std::string data;
        for (size_t r = 0; r < rows.size(); ++r) data += (r ? "\n" : "") + test::DataText({rows[r]});
        LevelDecompiler file;
        file.levelHeader = "VLX380-1b;Objects;false;null;8;" + std::to_string(length) + ";0;0;false;false;false;";
        file.levelEvents = "1:-1,0:0,0";
        file.levelData = data;
        file.music = music;
        const std::string path = (dir / "objects.vlx").string();
        file.SaveLevel(path);
        MainValues::levelPath = path;

        scene = {};
        engine.reset();  // one engine at a time: the next case's scene is a fresh one
        engine = std::make_unique<Engine>();
        engine->SetFixedStep(1.0f / 60);
        Services::Of(*engine).renderEachFrame = false;
        RegisterPlayScene(*engine);
        engine->LoadSceneNow(1);
        scene = PlayScene::Find(*engine);
        // The finger is down from the first frame (the first touch) in the middle of the screen.
        InputState& input = Services::Of(*engine).input;
        input.SetButton(0, true);
        input.SetPointer({0.5f * float(Services::Of(*engine).screen.width), 0.5f * float(Services::Of(*engine).screen.height)});
        engine->Frame();
        ASSERT_TRUE(scene.loader && scene.loader->loaded) << (scene.loader ? scene.loader->failure : "no loader");
    }
    bool Ended() const { return scene.result && scene.result->finished; }
    float BallZ() const { return scene.ball->transform().position().z; }
    /// Frames until `done` holds or the run has ended (at most 20 simulated seconds).
    template <typename F>
    void RunUntil(F done) {
        for (int k = 0; k < 1200 && !done() && !Ended(); ++k) engine->Frame();
    }
    void RunToTheEnd() {
        RunUntil([] { return false; });
    }
    template <typename T>
    T* At(int x, int z) const {
        SceneObject* o = scene.world->levelVisuals(VisualsColumn(x), z).Enemy.Get();
        return o ? o->GetComponent<T>() : nullptr;
    }

    std::unique_ptr<Engine> engine;
    PlayScene scene;
};

TEST_F(ObjectScenarios, AClosedDoorGateKillsAndAButtonAheadOfItOpensIt) {
    struct Case {
        const char* name;
        std::string buttonRow;
        bool wins;
    };
    const Case cases[] = {
        {"closed", "1 1 1 1 1", false},
        {"opened by the button", "1 1 1:65:n:af_3 1 1", true},  // it sends "off": open
        {"a button of another group", "1 1 1:65:n:af_4 1 1", false},
        {"a button that sends on", "1 1 1:65:n:at_3 1 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load({{8, c.buttonRow}, {kObjectRow, "1 1 1:67:n:3_t 1 1"}});
        Ref<DoorGate> door = At<DoorGate>(2, kObjectRow);
        ASSERT_TRUE(door);
        RunUntil([&] { return BallZ() > kObjectRow + 1; });
        ASSERT_TRUE(door);  // removed only once the ball is further on
        EXPECT_EQ(door->active, !c.wins);
        EXPECT_EQ(door->LaserIndicator->activeSelf(), !c.wins);
        RunToTheEnd();
        ASSERT_TRUE(Ended());
        EXPECT_EQ(scene.result->won(), c.wins);
        if (!c.wins) {
            EXPECT_EQ(scene.result->cause, RunResult::Cause::hit);
            EXPECT_NEAR(BallZ(), kObjectRow, 0.6f) << "stopped at the gate";
        }
    }
}

TEST_F(ObjectScenarios, AButtonReachesObjectsBuiltAfterItWasPressed) {
    // The objects stand far beyond the rows built ahead of the ball when it presses the button.
    constexpr int kLength = 60, kButtonRow = 10, kFarRow = 48;
    struct Case {
        const char* name;
        std::string button, farRow;
        bool wins;
    };
    const Case cases[] = {
        {"a door gate opened", "af_3", "1 1 1:67:n:3_t 1 1", true},
        {"a door gate closed", "at_3", "1 1 1:67:n:3_f 1 1", false},
        {"a laser beam switched off", "af_3", "1 1:66:n:0_fa/3_ta/0_fa 1 1:66:n:3_ta/0_fa/0_fa 1", true},
        {"a turret switched off", "af_3", "1 1 1 1 1:64:n:nt_3_5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load({{kButtonRow, "1 1 1:65:n:" + c.button + " 1 1"}, {kFarRow, c.farRow}}, kLength);
        Ref<ButtonPlate> button = At<ButtonPlate>(2, kButtonRow);
        ASSERT_TRUE(button);
        RunUntil([&] { return button->used; });
        ASSERT_TRUE(button->used);
        ASSERT_EQ(scene.world->levelVisuals(VisualsColumn(2), kFarRow).Tile.Get(), nullptr) << "not built when pressed";
        RunToTheEnd();
        ASSERT_TRUE(Ended());
        EXPECT_EQ(scene.result->won(), c.wins);
        if (!c.wins) {
            EXPECT_EQ(scene.result->cause, RunResult::Cause::hit);
            EXPECT_NEAR(BallZ(), kFarRow, 0.6f);
        }
    }
}

TEST_F(ObjectScenarios, ARestartForgetsThePressedButton) {
    constexpr int kLength = 60, kButtonRow = 10, kGateRow = 20;
    Load({{kButtonRow, "1 1 1:65:n:af_3 1 1"}, {kGateRow, "1 1 1:67:n:3_t 1 1"}}, kLength);
    RunUntil([&] { return BallZ() > kGateRow + 1; });
    ASSERT_FALSE(Ended());
    EXPECT_EQ(scene.ball->j(0, ObstacleColumn(2), kGateRow), 0) << "opened";
    scene.stats->Restart();
    engine->Frame();
    engine->Frame();  // the rebuilt gate takes its state one frame after it is made
    Ref<DoorGate> door = At<DoorGate>(2, kGateRow);
    ASSERT_TRUE(door);
    EXPECT_TRUE(door->active) << "closed again, as its text says";
    EXPECT_EQ(scene.ball->j(0, ObstacleColumn(2), kGateRow), 5);
    // The new run presses the button again on its way.
    InputState& input = Services::Of(*engine).input;
    input.SetButton(0, false);
    engine->Frame();
    input.SetButton(0, true);
    RunToTheEnd();
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(scene.result->won());
}

TEST_F(ObjectScenarios, ALaserBeamKillsInItsCellsOnly) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> rows;
        bool wins;
    };
    const Case cases[] = {
        {"a beam across the ball's column", {{kObjectRow, "1 1:66:n:0_fa/0_ta/0_fa 1 1:66:n:0_ta/0_fa/0_fa 1"}}, false},
        {"a beam along the next column",
         {{kObjectRow - 4, "1 1 1 1:66:n:0_fa/0_fa/0_fa 1"}, {kObjectRow, "1 1 1 1:66:n:0_fa/0_fa/0_ta 1"}},
         true},
        {"a pair of different kinds", {{kObjectRow, "1 1:66:n:0_fa/0_ta/0_fa 1 1:66:n:0_tb/0_fa/0_fa 1"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.rows);
        engine->Frame();  // the blocks link up one frame after they are made
        RunToTheEnd();
        ASSERT_TRUE(Ended());
        EXPECT_EQ(scene.result->won(), c.wins);
        if (!c.wins) {
            EXPECT_EQ(scene.result->cause, RunResult::Cause::hit);
            EXPECT_NEAR(BallZ(), kObjectRow, 0.6f) << "killed in the beam's row, not before";
        }
    }
}

TEST_F(ObjectScenarios, AnExtendingTileCarriesTheBallOverWhatItDraws) {
    // Holes all round: only the extending tile's own cells lead across.
    const std::string holes = "0 0 0 0 0";
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> rows;
    };
    const Case cases[] = {
        {"no extending (Nan)", {{kObjectRow, "0 0 29:0:Nan:n 0 0"}}},
        {"extra tiles ahead", {{kObjectRow, "0 0 29:0:/0.1_0.2//:n 0 0"}, {kObjectRow + 1, holes}, {kObjectRow + 2, holes}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.rows);
        RunToTheEnd();
        ASSERT_TRUE(Ended());
        EXPECT_TRUE(scene.result->won()) << "fell at z = " << BallZ();
    }
}

TEST_F(ObjectScenarios, AFragileTileFallsAwayBehindTheBall) {
    Load({{kObjectRow, "1 1 3 1 1"}});  // 3: fragile tile in the ball's column
    Ref<SceneObject> tile = scene.world->levelVisuals(3, kObjectRow).Tile;
    ASSERT_TRUE(tile);
    const float rest = tile->transform.position().y;
    RunUntil([&] { return BallZ() > kObjectRow + 2; });
    ASSERT_FALSE(Ended());
    ASSERT_TRUE(tile);
    EXPECT_LT(tile->transform.position().y, rest - 0.1f) << "falling behind the ball";
    EXPECT_EQ(scene.ball->i(3, kObjectRow), 1) << "it acts once";
    RunUntil([&] { return !tile; });
    EXPECT_FALSE(tile) << "gone a second after the ball touched it";
    EXPECT_FALSE(Ended()) << "the ball rolls on";
    RunToTheEnd();
    EXPECT_TRUE(scene.result->won());
}

TEST_F(ObjectScenarios, AFallingGroupDropsWholeOneUnitAfterTheBallTouchesIt) {
    // The whole group falls as one piece from the moment it is touched, and its floor goes with
    // it one unit later: a group one row deep is crossed, a deeper one drops the ball in its
    // second row (while it is visibly sinking), so it has to be jumped.
    struct Case {
        int depth;
        bool wins;
    };
    for (const Case c : {Case{1, true}, Case{2, false}, Case{3, false}}) {
        SCOPED_TRACE(c.depth);
        std::vector<std::pair<int, std::string>> rows;
        for (int r = 0; r < c.depth; ++r) rows.push_back({kObjectRow + r, "1 1 9 1 1"});
        Load(rows);
        Ref<SceneObject> group = scene.world->levelVisuals(VisualsColumn(2), kObjectRow).Tile->parent();
        ASSERT_TRUE(group);
        RunToTheEnd();
        ASSERT_TRUE(Ended());
        EXPECT_EQ(scene.result->won(), c.wins);
        if (c.wins) continue;
        EXPECT_EQ(scene.result->cause, RunResult::Cause::fall);
        EXPECT_EQ(RoundToInt(BallZ()), kObjectRow + 1) << "one unit after the touch, in the group's second row";
        ASSERT_TRUE(group);
        EXPECT_LT(group->transform.position().y, -0.05f) << "already sinking";
    }
}

TEST_F(ObjectScenarios, MovingDecorationMovesBesideTheTrackAndStaysOffTheMaps) {
    constexpr int kLength = 80, kDecorRow = 24, kPostRow = 34, kCairnRow = 62;
    Load({{kDecorRow - 2, "1:202 1:204 1 1:208 1:211"},  // speaker, spire, windmill, bent palm (right)
          {kDecorRow, "1:211 1 1:213 1:209 1:210"},       // bent palm (left), box of gems, flag, orb
          {kDecorRow + 2, "1:207 1:212 1 1:203 1"},       // facing sign, beacon, drum
          {kPostRow, "1 1:205 1 1 1"},                    // rising post
          {kCairnRow, "1:206 1 1 1 1"}},
         kLength, Files::ReadBytes(std::string(VELVANE_FIXTURES) + "/audio/sine440-mono-44k.mp3"));
    auto object = [&](int x, int z) { return scene.world->levelVisuals(VisualsColumn(x), z).Enemy.Get(); };
    for (auto [x, z] : {std::pair{0, kDecorRow - 2}, {1, kDecorRow - 2}, {3, kDecorRow - 2}, {4, kDecorRow - 2}, {0, kDecorRow},
                        {1, kPostRow}, {3, kDecorRow}, {4, kDecorRow}, {0, kDecorRow + 2}, {1, kDecorRow + 2}, {3, kDecorRow + 2}})
        ASSERT_NE(object(x, z), nullptr) << x << ", " << z;
    for (int layer = 0; layer < 3; ++layer)
        for (int column = 0; column < 11; ++column)
            for (int row : {kDecorRow - 2, kDecorRow + 2, kPostRow, kCairnRow})
                EXPECT_EQ(scene.ball->j(layer, column, row), 0) << "decoration has no collision: " << layer << ", " << column;

    Ref<SpeakerObj> speaker = object(0, kDecorRow - 2)->GetComponent<SpeakerObj>();
    Ref<PortalAnimation> spire = object(1, kDecorRow - 2)->GetComponent<PortalAnimation>();
    Ref<Rotate> sails = object(3, kDecorRow - 2)->GetComponentInChildren<Rotate>();
    Ref<Leaning> post = object(1, kPostRow)->GetComponentInChildren<Leaning>();
    Ref<RandomPickUpActivator> gems = object(2, kDecorRow)->GetComponent<RandomPickUpActivator>();
    Ref<RotationalWave> flag = object(3, kDecorRow)->GetComponentInChildren<RotationalWave>();
    Ref<ShakeObject> orb = object(4, kDecorRow)->GetComponentInChildren<ShakeObject>();
    Ref<LockView> sign = object(0, kDecorRow + 2)->GetComponentInChildren<LockView>();
    Ref<Animator> beacon = object(1, kDecorRow + 2)->GetComponent<Animator>();
    ASSERT_TRUE(speaker && spire && sails && post && gems && flag && orb && sign && beacon);
    engine->Frame();  // the pieces made in the first frame start
    // Mirrored on the right of the track only, so that both palms lean towards it.
    EXPECT_LT(object(4, kDecorRow - 2)->transform.localScale.x, 0);
    EXPECT_GT(object(0, kDecorRow)->transform.localScale.x, 0);
    EXPECT_NEAR(post->transform().localEulerAngles().z, 85, 0.5f) << "lying while the ball is far";

    // The first seconds: the speaker shakes with the music, the others move by time.
    bool shook = false, flashed = false;
    float sailsFrom = sails->rotation, orbLow = 1e9f, orbHigh = -1e9f, flagMost = 0, unitLow = 1e9f, unitHigh = -1e9f;
    SceneObject* unit = spire->Rings[0].Units[0].Get();
    for (int k = 0; k < 120; ++k) {
        engine->Frame();
        shook |= glm::length(speaker->head->transform.localPosition - speaker->headStart) > 1e-4f;
        flashed |= beacon->CurrentStateName() == "Flash";
        orbLow = std::min(orbLow, orb->transform().localPosition.y);
        orbHigh = std::max(orbHigh, orb->transform().localPosition.y);
        flagMost = std::max(flagMost, std::abs(std::remainder(flag->transform().localEulerAngles().z, 360.0f)));
        unitLow = std::min(unitLow, unit->transform.localPosition.y);
        unitHigh = std::max(unitHigh, unit->transform.localPosition.y);
    }
    EXPECT_TRUE(shook) << "the speaker stays still";
    EXPECT_TRUE(flashed) << "the beacon never flashed";
    EXPECT_GT(std::abs(sails->rotation - sailsFrom), 10);
    EXPECT_GT(orbHigh - orbLow, 0.05f);
    EXPECT_GT(flagMost, 5);
    EXPECT_GT(unitHigh - unitLow, 0.01f);
    // The sign shows its face to the camera: its -z side points towards it.
    const glm::vec3 toCamera = MainValues::camera->transform.position() - sign->transform().position();
    const glm::vec3 face = sign->transform().rotation() * glm::vec3(0, 0, -1);
    EXPECT_GT(glm::dot(glm::normalize(glm::vec2(face.x, face.z)), glm::normalize(glm::vec2(toCamera.x, toCamera.z))), 0.99f);

    RunUntil([&] { return BallZ() > kDecorRow + 0.6f; });
    EXPECT_EQ(scene.ball->boxes, 1) << "the box of gems is collected";
    ASSERT_TRUE(gems);
    EXPECT_FALSE(gems->rend1->enabled() || gems->rend2->enabled() || gems->rend3->enabled());
    RunUntil([&] { return BallZ() > kPostRow - 0.5f; });
    ASSERT_TRUE(post);
    EXPECT_NEAR(post->transform().localEulerAngles().z, 0, 0.5f) << "upright once the ball is near";

    // The cairn, built far ahead, flies together before the ball comes.
    RunUntil([&] { return object(0, kCairnRow) != nullptr; });
    Ref<LeanControl> cairn = object(0, kCairnRow)->GetComponent<LeanControl>();
    ASSERT_TRUE(cairn);
    auto atRest = [&] {
        for (size_t i = 0; i < cairn->objs.size(); ++i)
            if (glm::length(cairn->objs[i]->transform.localPosition - cairn->startState[i]) > 1e-3f) return false;
        return true;
    };
    engine->Frame();
    EXPECT_FALSE(atRest()) << "still scattered when built";
    RunUntil([&] { return BallZ() > kCairnRow - 4; });
    ASSERT_TRUE(cairn);
    EXPECT_TRUE(atRest()) << "together before the ball arrives";
    RunToTheEnd();
    EXPECT_TRUE(scene.result->won());
}

}  // namespace
