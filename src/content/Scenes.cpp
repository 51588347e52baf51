/*
 * Registers the game's scenes under their numbers and assembles the play scene as players get it.
 * That scene is built first, then looked up as a set of references, which the records, the pause
 * and the optional practice parts are wired to.
 */
#include "content/Scenes.h"

#include <filesystem>

#include "content/AssetPath.h"
#include "content/DemoLevel.h"
#include "content/EditorScene.h"
#include "content/ErrorNotice.h"
#include "content/MenuScene.h"
#include "content/PlayScene.h"
#include "content/PracticeParts.h"
#include "content/UiKit.h"
#include "core/MainValues.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "ui/PlayerOptions.h"
#include "ui/RecordKeeper.h"
#include "ui/RunPause.h"

namespace velvane {
namespace {

using GlobalValues::MainValues;
using namespace UiKit;

// The keeper works from the play scene's references. Without a display or result panel it is still
// created, just without a mark.
void AddRecords(Engine& engine, const PlayScene& play) {
    auto& keeper = engine.CreateObject("records").AddComponent<RecordKeeper>();
    keeper.stats = play.stats;
    keeper.result = play.result;
    keeper.level = play.level;
    keeper.loader = play.loader;
    // The mark sits on the result panel, over its title.
    if (SceneObject* display = engine.Find("in-game display"))
        if (SceneObject* panel = display->Find("result/panel")) {
            // Anchored to the panel's top edge with its pivot at its own bottom, the mark covers
            // the band from 6 to 46 above that edge.
            Label& mark = Caption(*panel, "new best", Anchored({0.5f, 1}, {0, 6}, {220, 40}, {0.5f, 0}), "New best", 28,
                                  TextAlignment::MiddleCenter, kAccent);
            keeper.newBest = &mark.gameObject();
            mark.gameObject().SetActive(false);
        }
}

void AddPause(Engine& engine, const PlayScene& play) {
    SceneObject& root = engine.CreateObject("pause");
    // Asleep until the end, so RunPause first wakes with its fields set and its overlay already
    // hidden.
    root.SetActive(false);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution = {1280, 720};
    canvas.matchWidthOrHeight = 0.5f;
    // Draws the pause over canvases with a lower sorting order.
    canvas.sortingOrder = 50;
    SceneObject& overlay = Panel(root, "overlay", Filling(), kShade).gameObject();
    auto& pause = root.AddComponent<RunPause>();
    pause.stats = play.stats;
    pause.result = play.result;
    pause.music = play.music;
    pause.overlay = &overlay;
    pause.message = &Caption(overlay, "message", Centered({900, 120}), "", 56, TextAlignment::MiddleCenter);
    overlay.SetActive(false);
    root.SetActive(true);
}

}  // namespace

void BuildGamePlayScene(Engine& engine) {
    BuildErrorNotice(engine);
    BuildPlayScene(engine);
    const PlayScene play = PlayScene::Find(engine);
    // The option is in milliseconds and the game state takes seconds.
    if (GameStats* stats = play.stats.Get()) stats->audioOffset = PlayerOptions::AudioOffsetMs() / 1000;
    // The access code without a chosen level plays the demo from its texts, when they are there.
    std::error_code ec;
    // With an error code, is_directory returns false instead of throwing, so a missing or
    // unreadable folder simply leaves the level's settings alone.
    if (LevelDecompiler* level = play.level.Get(); level && MainValues::levelPath == "null" &&
                                                   std::filesystem::is_directory(DemoLevelTexts(), ec)) {
        level->decriptedLoad = true;
        level->arbitraryPath = DemoLevelTexts();
    }
    AddRecords(engine, play);
    AddPause(engine, play);
    if (MainValues::practice) AddPractice(engine, play);
}

void RegisterScenes(Engine& engine) {
    SetLabelFontFile(AssetPath::File("fonts/DejaVuSans-Bold.ttf"));  // the game's own font, bold for small screens
    // Kept across calls: registering the scenes again in the same process leaves the mixers as
    // they are by then.
    static bool volumesApplied = false;
    if (!volumesApplied) {
        PlayerOptions::ApplyVolumes(EffectsMixer(), MusicMixer());
        volumesApplied = true;
    }
    engine.RegisterScene(0, [](Engine& e) {
        BuildErrorNotice(e);
        BuildMenuScene(e);
    });
    engine.RegisterScene(1, BuildGamePlayScene);
    engine.RegisterScene(2, [](Engine& e) {
        BuildErrorNotice(e);
        BuildEditorScene(e);
    });
}

}  // namespace velvane
