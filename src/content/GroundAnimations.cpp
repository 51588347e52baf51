// Clips of the ground pieces: the jump pad popping up (and, for the random pad, pointing at its
// landing lane), the animated ground tiles arriving in their place, the animated decoration,
// and the random ground's tiles rising row by row.
#include <cmath>
#include <cstdlib>
#include <string>

#include <glm/trigonometric.hpp>

#include "content/SceneAnimations.h"
#include "world/RandomLanes.h"

namespace velvane::SceneAnimations {

namespace {

using I = Interpolation;

// The pad comes up out of its base, a little past its place, and settles.
void PadPopUp(AnimationClip& clip) {
    clip.Position("pad", {{Frame(0), {0, -0.25f, 0}}, {Frame(22), {0, 0.04f, 0}}, {Frame(30), {0, 0, 0}}}, I::Smooth)
        .Scale("pad", {{Frame(0), glm::vec3(0.3f)}, {Frame(22), glm::vec3(1.05f)}, {Frame(30), glm::vec3(1)}}, I::Smooth);
}

// The random pad's clip for landing offset t: the digit 2 stands at position 2 - t. Its arrow
// turns towards the landing lane (two rows ahead per lane aside) and the pad leans that way.
std::shared_ptr<AnimationClip> RandomPadClip(int t) {
    std::string digits = "00000";
    digits[size_t(2 - t)] = '2';
    auto clip = ProgressClip("Jump" + digits);
    PadPopUp(*clip);
    const float yaw = glm::degrees(std::atan2(float(t), 2.0f));
    const float lean = -8.0f * float(t);
    clip->Active("pad/arrow", {{Frame(0), false}, {Frame(8), true}, {Frame(40), false}})
        .Rotation("pad/arrow", {{Frame(8), {0, 0, 0}}, {Frame(26), {0, yaw, 0}}}, I::Smooth)
        .Scale("pad/arrow", {{Frame(8), glm::vec3(0)}, {Frame(20), glm::vec3(1.2f)}, {Frame(26), glm::vec3(1)}, {Frame(34), glm::vec3(1)},
                             {Frame(40), glm::vec3(0)}},
               I::Smooth)
        .Rotation("pad", {{Frame(14), {0, 0, 0}}, {Frame(26), {0, 0, lean}}, {Frame(34), {0, 0, lean}}, {Frame(44), {0, 0, 0}}}, I::Smooth);
    return clip;
}

std::shared_ptr<const AnimatorController> JumpPad() {
    auto plain = ProgressClip("JumpPad");
    PadPopUp(*plain);
    plain->Active("pad/arrow", {{Frame(0), false}});
    std::vector<std::shared_ptr<AnimationClip>> clips{plain};
    for (int t = 2; t >= -2; --t) clips.push_back(RandomPadClip(t));
    return OfClips("jumpPad", clips);
}

// How an animated ground tile arrives: from this offset, turn and scale to its place by frame 26.
struct Arrival {
    int id;
    glm::vec3 offset, turn, scale;
};

constexpr Arrival kArrivals[] = {
    {31, {0, -4, 0}, {0, 0, 0}, {1, 1, 1}},    // rises from below
    {32, {0, 4, 0}, {0, 0, 0}, {1, 1, 1}},     // drops from above
    {33, {-4, 0, 0}, {0, 0, -90}, {1, 1, 1}},  // rolls in from the left
    {34, {4, 0, 0}, {0, 0, 90}, {1, 1, 1}},    // rolls in from the right
    {35, {0, -1, 0}, {180, 0, 0}, {1, 1, 1}},  // flips up
    {36, {0, 0, 0}, {0, 360, 0}, {0, 0, 0}},   // spins open
    {37, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},     // grows
    {38, {0, -2, 0}, {0, 0, 180}, {1, 1, 1}},  // turns up from below
    {53, {0, 2, 4}, {0, 0, 0}, {1, 1, 1}},     // comes in high from ahead
};

std::shared_ptr<AnimationClip> ArrivalClip(const Arrival& a) {
    auto clip = ProgressClip("Ground" + std::to_string(a.id));
    clip->Position("tile", {{Frame(0), a.offset}, {Frame(26), {0, 0, 0}}}, I::Smooth)
        .Rotation("tile", {{Frame(0), a.turn}, {Frame(26), {0, 0, 0}}}, I::Smooth)
        .Scale("tile", {{Frame(0), a.scale}, {Frame(26), {1, 1, 1}}}, I::Smooth);
    return clip;
}

// Rises past its place and bounces back.
std::shared_ptr<AnimationClip> Bounce() {
    auto clip = ProgressClip("Ground51");
    clip->Position("tile", {{Frame(0), {0, -3, 0}}, {Frame(20), {0, 0.3f, 0}}, {Frame(26), {0, -0.08f, 0}}, {Frame(30), {0, 0, 0}}},
                   I::Smooth);
    return clip;
}

// In place from the start; drops away once the ball has passed it.
std::shared_ptr<AnimationClip> FallAway() {
    auto clip = ProgressClip("Ground54");
    clip->Position("tile", {{Frame(34), {0, 0, 0}}, {Frame(60), {0, -6, 0}}}, I::Smooth)
        .Rotation("tile", {{Frame(34), {0, 0, 0}}, {Frame(60), {40, 0, 0}}}, I::Smooth);
    return clip;
}

// Comes up rocking and comes to rest level.
std::shared_ptr<AnimationClip> Wobble() {
    auto clip = ProgressClip("Ground55");
    clip->Position("tile", {{Frame(0), {0, -1.5f, 0}}, {Frame(14), {0, 0, 0}}}, I::Smooth)
        .Rotation("tile", {{Frame(0), {0, 0, 30}}, {Frame(8), {0, 0, -25}}, {Frame(14), {0, 0, 18}}, {Frame(19), {0, 0, -12}},
                           {Frame(23), {0, 0, 7}}, {Frame(26), {0, 0, -3}}, {Frame(30), {0, 0, 0}}},
                  I::Smooth);
    return clip;
}

// Animated decoration: a ring rising and spinning, a crystal descending and turning, a column
// coming up out of the ground, an orb dropping in and floating up again.
std::shared_ptr<AnimationClip> DecorClip(int id) {
    auto clip = ProgressClip("Decor" + std::to_string(id));
    switch (id) {
        case 42:
            clip->Position("ring", {{Frame(0), {0, -1, 0}}, {Frame(30), {0, 0.8f, 0}}}, I::Smooth)
                .Rotation("ring", {{Frame(0), {90, 0, 0}}, {Frame(60), {90, 540, 0}}});
            break;
        case 43:
            clip->Position("crystal", {{Frame(0), {0, 3, 0}}, {Frame(30), {0, 0.6f, 0}}}, I::Smooth)
                .Rotation("crystal", {{Frame(0), {0, 0, 0}}, {Frame(60), {0, 720, 0}}});
            break;
        case 44:
            clip->Position("column", {{Frame(0), {0, -1.6f, 0}}, {Frame(24), {0, 0.58f, 0}}, {Frame(30), {0, 0.5f, 0}}}, I::Smooth);
            break;
        default:
            clip->Position("orb", {{Frame(0), {0, 2.5f, 0}}, {Frame(30), {0, 1.0f, 0}}, {Frame(60), {0, 1.6f, 0}}}, I::Smooth)
                .Scale("orb", {{Frame(0), glm::vec3(0)}, {Frame(20), glm::vec3(1)}}, I::Smooth);
            break;
    }
    return clip;
}

// Look n of the random ground: every tile of its pattern rises into place, row by row and from
// the middle outwards, each in place before the ball reaches its row (frame 30 + 3 per row).
std::shared_ptr<AnimationClip> RandomGroundClip(int n) {
    auto clip = ProgressClip("Take 001_d" + std::to_string(n + 3));
    const std::string look = "dikuai" + std::to_string(n) + "/";
    for (int row = 0; row < 5; ++row) {
        const std::uint8_t solid = RandomLanes::GroundPatternRow(n, row);
        for (int c = 0; c < 5; ++c) {
            if (!(solid & (1 << c))) continue;
            const float s = float(6 + 3 * row + 2 * std::abs(c - 2));
            const glm::vec3 place{float(c - 2), 0, float(row)};
            clip->Position(look + RandomGroundTileName(row, c),
                           {{Frame(s), place + glm::vec3(0, -3, 0)}, {Frame(s + 9), place + glm::vec3(0, 0.12f, 0)}, {Frame(s + 12), place}},
                           I::Smooth);
        }
    }
    return clip;
}

}  // namespace

void AddGroundControllers(ControllerMap& map) {
    map["jumpPad"] = JumpPad();
    for (const Arrival& a : kArrivals) map["ground." + std::to_string(a.id)] = OfClips("ground." + std::to_string(a.id), {ArrivalClip(a)});
    map["ground.51"] = OfClips("ground.51", {Bounce()});
    map["ground.54"] = OfClips("ground.54", {FallAway()});
    map["ground.55"] = OfClips("ground.55", {Wobble()});
    for (int id : {42, 43, 44, 45}) map["decor." + std::to_string(id)] = OfClips("decor." + std::to_string(id), {DecorClip(id)});
    for (int n = 1; n <= 5; ++n)
        map["randomGround" + std::to_string(n)] = OfClips("randomGround" + std::to_string(n), {RandomGroundClip(n)});
}

}  // namespace velvane::SceneAnimations
