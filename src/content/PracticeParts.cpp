/*
 * Wires a PracticeRun to the parts of a play scene that is already built, and gives it a flag made
 * of two unlit boxes. When the in-game display exists, captions and two buttons go onto it, and a
 * click reaches PracticeRun or GameStats through a captured Ref. The practice root stays inactive
 * until its fields are set.
 */
#include "content/PracticeParts.h"

#include <memory>

#include "content/PlayScene.h"
#include "content/UiKit.h"
#include "platform/Engine.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "runtime/PracticeRun.h"

namespace velvane {
namespace {

using namespace UiKit;

const Color kFlagColor{0.35f, 1.0f, 0.55f, 1};
const Color kPoleColor{0.9f, 0.92f, 1.0f, 1};

void Draw(Engine& engine, SceneObject& parent, const char* name, Mesh mesh, Color color, glm::vec3 at) {
    SceneObject& o = engine.CreateObject(name, &parent);
    o.transform.localPosition = at;
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = std::make_shared<Mesh>(std::move(mesh));
    auto material = std::make_shared<Material>("Unlit", name);
    material->SetColor("_Color", color);
    r.sharedMaterial = std::move(material);
}

/// A pole with its flag, standing on the track at the checkpoint.
SceneObject& BuildFlag(Engine& engine) {
    SceneObject& flag = engine.CreateObject("checkpoint flag");
    // Boxes are centred on their position: a pole 1.3 high at y = 0.65 runs from 0 to 1.3, so the
    // flag object's origin is the foot.
    Draw(engine, flag, "pole", Mesh::Box({0.05f, 1.3f, 0.05f}), kPoleColor, {0, 0.65f, 0});
    // Spans x from 0.02 to 0.52, overlapping the pole's edge at 0.025 so that no gap shows.
    Draw(engine, flag, "flag", Mesh::Box({0.5f, 0.3f, 0.03f}), kFlagColor, {0.27f, 1.12f, 0});
    return flag;
}

}  // namespace

void AddPractice(Engine& engine, const PlayScene& play) {
    SceneObject& root = engine.CreateObject("practice");
    root.SetActive(false);  // wired first, woken after
    auto& practice = root.AddComponent<PracticeRun>();
    practice.stats = play.stats;
    practice.ball = play.ball;
    practice.tracking = play.tracking;
    practice.world = play.world;
    practice.marker = &BuildFlag(engine);
    // Without the display, practice mode is still woken, with no buttons and with notice left
    // unset.
    if (SceneObject* display = engine.Find("in-game display")) {
        SceneObject& hud = Node(*display, "practice", Filling());
        Caption(hud, "practice mode", Anchored({1, 1}, {-24, -16}, {220, 36}, {1, 1}), "Practice", 24,
                TextAlignment::UpperRight, kFlagColor);
        // The click handler outlives this call, so it holds a Ref and tests it at each click.
        const Ref<PracticeRun> ref(&practice);
        TextButton(hud, "flag", Anchored({1, 1}, {-24, -58}, {150, 52}, {1, 1}), "Flag", kGood, [ref] {
            if (ref) ref->RequestFlag();
        }, 22).gameObject().AddComponent<Tooltip>().text = "Drop a checkpoint (F)";
        // A loss restarts before the result panel offers its buttons: the way out is here.
        const Ref<GameStats> stats = play.stats;
        TextButton(hud, "leave practice", Anchored({1, 1}, {-24, -118}, {150, 52}, {1, 1}), "Back", kQuiet, [stats] {
            if (stats) stats->Quit();
        }, 22);
        practice.notice = &Caption(hud, "checkpoint notice", Anchored({0.5f, 1}, {0, -70}, {400, 44}, {0.5f, 1}), "", 30,
                                   TextAlignment::UpperCenter, kFlagColor);
    }
    root.SetActive(true);
}

}  // namespace velvane
