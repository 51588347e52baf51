// Clips of the pickups (turning and bobbing along the track, looping), of the two random-look
// pieces (the crystal arriving by one of three paths, the random obstacle showing one of its
// six looks and raising it out of the ground) and of the beacon, which runs on its own clock.
#include <string>

#include "content/SceneAnimations.h"

namespace velvane::SceneAnimations {

namespace {

using I = Interpolation;

// A pickup's body turning `turns` times and bobbing above its height once per loop.
std::shared_ptr<AnimationClip> Hover(std::string name, const std::string& body, float height, float bob, float fromYaw, float turns) {
    auto clip = ProgressClip(std::move(name), true);
    clip->Rotation(body, {{Frame(0), {0, fromYaw, 0}}, {Frame(kFrames), {0, fromYaw + 360.0f * turns, 0}}})
        .Position(body, {{Frame(0), {0, height, 0}}, {Frame(kFrames / 2), {0, height + bob, 0}}, {Frame(kFrames), {0, height, 0}}},
                  I::Smooth);
    return clip;
}

// The super-jump pad pulses twice per loop.
std::shared_ptr<AnimationClip> Pulse(std::string name) {
    auto clip = ProgressClip(std::move(name), true);
    const glm::vec3 rest(1), wide(1.15f, 1, 1.15f);
    clip->Scale("body", {{Frame(0), rest}, {Frame(15), wide}, {Frame(30), rest}, {Frame(45), wide}, {Frame(60), rest}}, I::Smooth);
    return clip;
}

// The crystal comes in from `from` (above, behind or ahead: it stands beside the track and never
// crosses the lanes on its way), turning twice over the clip, and stands at its height by frame 26.
std::shared_ptr<AnimationClip> CrystalPath(std::string name, const glm::vec3& from) {
    auto clip = ProgressClip(std::move(name));
    clip->Position("crystal", {{Frame(0), from}, {Frame(26), {0, 0.6f, 0}}}, I::Smooth)
        .Rotation("crystal", {{Frame(0), {0, 0, 0}}, {Frame(kFrames), {0, 720, 0}}});
    return clip;
}

// Look r of the random obstacle: only that look shown, rising out of the ground before the ball comes.
std::shared_ptr<AnimationClip> ObstacleLook(int r) {
    auto clip = ProgressClip(std::to_string(r));
    for (int other = 1; other <= 6; ++other) clip->Active(std::to_string(other), {{Frame(0), other == r}});
    const std::string look = std::to_string(r);
    clip->Position(look, {{Frame(0), {0, -1, 0}}, {Frame(22), {0, 0.1f, 0}}, {Frame(28), {0, 0, 0}}}, I::Smooth)
        .Scale(look, {{Frame(0), glm::vec3(0.6f)}, {Frame(22), glm::vec3(1)}}, I::Smooth);
    return clip;
}

// The beacon idles with its lamp at rest; the idle clip's event (its AnimatorTrigger's entry 0)
// sets "flash", and the flash swells the lamp and goes back to idle when it is over.
std::shared_ptr<const AnimatorController> Beacon() {
    constexpr float kIdle = 1.6f, kFlash = 0.4f;
    auto idle = std::make_shared<AnimationClip>("Idle", kIdle, kFrameRate, true);
    idle->Scale("lamp", {{0, glm::vec3(1)}}).Event(kIdle - 0.1f, "Trigger", 0);
    auto flash = std::make_shared<AnimationClip>("Flash", kFlash, kFrameRate);
    flash->Scale("lamp", {{0, glm::vec3(1)}, {kFlash * 0.3f, glm::vec3(1.8f)}, {kFlash, glm::vec3(1)}}, I::Smooth);
    auto c = std::make_shared<AnimatorController>("decor.beacon");
    c->AddParameter({"flash", AnimatorParameterType::Trigger});
    c->AddState(0, "Idle", idle).AddState(0, "Flash", flash);
    c->AddTransition(0, {"Idle", "Flash", {{"flash", ConditionMode::If}}});
    c->AddTransition(0, {"Flash", "Idle", {}, true, 1});
    return c;
}

}  // namespace

void AddDecorControllers(ControllerMap& map) {
    map["gem"] = OfClips("gem", {Hover("gem", "body", 0.5f, 0.1f, 0, 2)});
    map["gem.air"] = OfClips("gem.air", {Hover("gem.air", "body", 1.8f, 0.1f, 0, 2)});
    map["box"] = OfClips("box", {Hover("box", "body", 0.28f, 0.04f, 15, 1)});
    map["box.gems"] = OfClips("box.gems", {Hover("box.gems", "body", 0.2f, 0.04f, 15, 1)});
    map["pad.super"] = OfClips("pad.super", {Pulse("pad.super")});
    map["pad.fly"] = OfClips("pad.fly", {Hover("pad.fly", "body", 0.12f, 0.08f, 45, 1)});
    map["random.lookA"] = OfClips("random.lookA", {CrystalPath("zhuanshi", {0, 4, 0}), CrystalPath("zhuanshi_0", {0, 2, -3}),
                                                   CrystalPath("zhuanshi_1", {0, 2, 3})});
    std::vector<std::shared_ptr<AnimationClip>> looks;
    for (int r = 1; r <= 6; ++r) looks.push_back(ObstacleLook(r));
    map["obstacle.random"] = OfClips("obstacle.random", looks);
    map["decor.beacon"] = Beacon();
}

}  // namespace velvane::SceneAnimations
