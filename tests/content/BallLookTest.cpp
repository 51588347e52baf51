// What the ball shows of itself in the play scene: its shadow on the ground under it at every
// height, fading as it rises and gone over a hole; the fly's ribbon narrowing and fading
// behind it; and the end pieces, whose platform carries the ball to where the run ends while
// nothing of them stands in the path of the camera that follows it, its texture laid as on the
// track's tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "content/PlayScene.h"
#include "content/Prefabs.h"
#include "content/QuietScene.h"
#include "content/SceneMaterials.h"
#include "content/Scenes.h"
#include "core/MainValues.h"
#include "level/LevelFile.h"
#include "look/Shake.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleBurst.h"
#include "platform/Services.h"
#include "runtime/BallShadow.h"
#include "runtime/FlyTrail.h"

using namespace velvane;
using GlobalValues::MainValues;

namespace {

// Checks the ball's visuals in two ways. Helpers such as BallShadow::AlphaAt, FlyTrail::Cut and
// FlyTrail::Ribbon are fed hand-made numbers, while the scene tests play a small level and read
// the objects back after each frame. For those, Load writes the level file, sets
// MainValues::levelPath and only then loads scene 1, and the fixture shares its Finger with the
// engine's services so that changing a field steers the frames that follow. The end pieces need no
// level: their prefab templates are measured where they stand.
class BallLook : public testutil::QuietScene {
protected:
    // `rows` goes into the header as given and is not counted from `data`, so the caller must keep
    // it equal to the number of lines in `data`.
    void Load(const std::string& data, int rows) {
        const auto level = dir / "level";
        LevelFile::Write(level, LevelFile::Encode("VLX380-1b;Look;T;null;8;" + std::to_string(rows) + ";0;0;false;false;false;", "1:-1,2:0,0;",
                                                  data, LevelFile::kNoMusic));
        MainValues::levelPath = level.string();
        // With a fixed step the frame limits in the tests stand for game time: 180 frames are
        // three seconds, however fast the machine is.
        engine.SetFixedStep(1.0f / 60);
        Services::Of(engine).SetInputSource(input);
        RegisterScenes(engine);
        engine.LoadSceneNow(1);
        // This frame runs with the finger still up, so the next poll sees the button go from up to
        // down, which is a fresh press and not one already held at the start.
        engine.Frame();
        // Taken from the real screen size, because the default of 640, 360 is the middle only when
        // the screen is 1280 by 720.
        input->at = {Services::Of(engine).screen.width / 2.0f, Services::Of(engine).screen.height / 2.0f};
        input->down = true;  // the touch that starts the run, held as a steering finger is
    }
    struct Finger : InputSource {
        bool down = false;
        glm::vec2 at{640, 360};  // the middle of the screen: straight on
        // Hands over the fields as they are at each poll, so a press is a change of `down` between
        // two frames, and holding it needs nothing more from the test.
        void Poll(InputState& s, double) override {
            s.SetButton(0, down);
            s.SetPointer(at);
        }
    };
    std::shared_ptr<Finger> input = std::make_shared<Finger>();
};

TEST(BallShadowLook, FadesAndShrinksWithHeightAndIsGoneWithoutGround) {
    struct Case {
        float height;
        bool ground;
        float alpha, scale;
    };
    // Both values fall in a straight line up to height 3 and stay there: at 1.5 the alpha is 0.35
    // * (1 - 1.5 / 3) = 0.175 and the scale 1 - 0.45 * 0.5 = 0.775. A ball below the ground, at
    // -1, has no shadow even though there is ground.
    for (const Case& c : {Case{0, true, 0.35f, 1.0f}, Case{1.5f, true, 0.175f, 0.775f}, Case{3, true, 0, 0.55f},
                          Case{5, true, 0, 0.55f}, Case{0, false, 0, 1.0f}, Case{-1, true, 0, 1.0f}}) {
        EXPECT_NEAR(BallShadow::AlphaAt(c.height, c.ground, 0.35f, 3), c.alpha, 1e-5) << c.height << " " << c.ground;
        // The height is held at 0 from below, so the case of -1 asks for the scale at 0 and
        // expects 1.
        EXPECT_NEAR(BallShadow::ScaleAt(std::max(c.height, 0.0f), 3), c.scale, 1e-5) << c.height;
    }
}

TEST_F(BallLook, TheShadowStaysOnTheGroundUnderAJumpAndGoesOverTheHole) {
    // A jump pad in row 8, a hole from row 9 to 11 that the jump clears.
    std::string data;
    const int rows = 40;
    for (int r = 0; r < rows; ++r) data += r == 8 ? "1,1,39,1,1\n" : r >= 9 && r <= 11 ? "0,0,0,0,0\n" : "1,1,1,1,1\n";
    Load(data, rows);
    auto* shadow = engine.FindObjectOfType<BallShadow>();
    ASSERT_NE(shadow, nullptr);
    auto* blob = shadow->GetComponent<MeshRenderer>();
    const PlayScene play = PlayScene::Find(engine);
    // Starting at 1 makes the check for a faint shadow fail if the ball is never seen above height
    // 1.
    float highest = 0, faintestInAir = 1;
    bool overHole = false, shownOverHole = false;
    for (int f = 0; f < 180; ++f) {
        engine.Frame();
        const glm::vec3 ball = play.ball->transform().position();
        // Well past the landing but with ground still ahead, so the last frame seen is one of
        // rolling, which the final check on `blob` relies on.
        if (ball.z > 20) break;
        ASSERT_GT(ball.y, -0.5f) << "the jump clears the hole (row " << ball.z << ")";
        const float alpha = blob->material().GetColor("_Color").a;
        if (blob->enabled()) {
            EXPECT_NEAR(shadow->transform().position().y, 0.015f, 1e-4) << "on the ground, the ball " << ball.y << " up";
            EXPECT_NEAR(shadow->transform().position().z, ball.z, 1e-4);
        }
        // A switched-off renderer may still hold an old colour, so its alpha counts as 0 here.
        if (ball.y > 1.0f) faintestInAir = std::min(faintestInAir, blob->enabled() ? alpha : 0.0f);
        highest = std::max(highest, ball.y);
        // Rows 9 to 11 reach from z 8.5 to 11.5. The window keeps clear of both edges, so the
        // frame in which the shadow goes or comes back does not matter.
        if (ball.z > 9.6f && ball.z < 10.9f) {
            overHole = true;
            shownOverHole |= blob->enabled();
        }
    }
    EXPECT_GT(highest, 1.0f) << "the pad threw the ball up";
    EXPECT_LT(faintestInAir, 0.3f) << "fainter high up";
    // Without this the next check would also pass for a ball that was never sampled over the hole.
    EXPECT_TRUE(overHole);
    EXPECT_FALSE(shownOverHole) << "no shadow where there is no ground";
    EXPECT_TRUE(blob->enabled()) << "back once the ball rolls on ground again";
}

TEST_F(BallLook, APickupSparklesAndKicksTheCameraAFallWhistlesAway) {
    // A gem in row 6 on the ball's way, and a hole across the track from row 12.
    std::string data;
    const int rows = 30;
    // "1:100" is ground tile 1 with object 100 on it. From row 12 the holes run to the end of the
    // level, so the ball has nothing left to land on.
    for (int r = 0; r < rows; ++r) data += r == 6 ? "1,1,1:100,1,1\n" : r >= 12 ? "0,0,0,0,0\n" : "1,1,1,1,1\n";
    Load(data, rows);
    const PlayScene play = PlayScene::Find(engine);
    auto* sparkle = play.ball->gameObject().Find("sparkle")->GetComponent<ParticleBurst>();
    auto* shake = engine.FindObjectOfType<Shake>();
    auto* fall = play.ball->gameObject().Find("sounds/fall")->GetComponent<AudioSource>();
    ASSERT_TRUE(sparkle && shake && fall);
    bool kicked = false;
    for (int f = 0; f < 60 && play.ball->transform().position().z < 7; ++f) {
        engine.Frame();
        // Sampled in each frame and kept, since a short shake may be over again by the time the
        // loop ends.
        kicked |= shake->progressTime < 1;
    }
    EXPECT_GE(sparkle->emittedCount(), sparkle->burstCount) << "the gem sparkled";
    EXPECT_TRUE(kicked) << "and the camera felt it";
    // Silence before the hole gives the later check its meaning: the sound must have started
    // during the second loop.
    EXPECT_FALSE(fall->isPlaying());
    bool whistled = false;
    for (int f = 0; f < 120 && !whistled; ++f) {
        engine.Frame();
        whistled = fall->isPlaying();
    }
    EXPECT_TRUE(whistled) << "the fall off the track is heard";
}

TEST(FlyTrailRibbon, NarrowsAndFadesFromTheBallToItsTail) {
    std::deque<glm::vec3> places;
    // The oldest place comes first and the newest last, so index 0 is the tail and the last index
    // is the end at the ball.
    for (int k = 0; k < 6; ++k) places.push_back({0, 1, float(k) * 0.2f});
    const Mesh m = FlyTrail::Ribbon(places, 0.5f, 0.7f, glm::mat4(1.0f));
    ASSERT_EQ(m.positions.size(), 2u * 2u * places.size());  // two strips, a pair per place
    ASSERT_EQ(m.colors.size(), m.positions.size());
    // Six places have five gaps. Each strip has four triangles per gap, twice what a quad needs,
    // which makes 2 * 4 * 5 = 40.
    EXPECT_EQ(m.TriangleCount(), 2u * 4u * (places.size() - 1));
    // The flat strip: the head pair 0.5 wide at full opacity, the tail pair a point, clear.
    const size_t head = 2 * (places.size() - 1);
    // The pair of place k starts at vertex 2 * k, so with six places the head pair is vertices 10
    // and 11.
    EXPECT_NEAR(glm::distance(m.positions[head], m.positions[head + 1]), 0.5f, 1e-5);
    EXPECT_NEAR(m.colors[head].a, 0.7f, 1e-5);
    EXPECT_NEAR(glm::distance(m.positions[0], m.positions[1]), 0.0f, 1e-5);
    EXPECT_NEAR(m.colors[0].a, 0.0f, 1e-5);
    for (size_t k = 1; k < places.size(); ++k) EXPECT_GT(m.colors[2 * k].a, m.colors[2 * (k - 1)].a);
    EXPECT_TRUE(FlyTrail::Ribbon({places[0]}, 0.5f, 0.7f, glm::mat4(1.0f)).positions.empty()) << "one place is no ribbon";
}

// Adds up the gaps between neighbours, so an empty list or a single place gives 0.
float LengthOf(const std::deque<glm::vec3>& places) {
    float sum = 0;
    for (size_t k = 1; k < places.size(); ++k) sum += glm::distance(places[k - 1], places[k]);
    return sum;
}

TEST(FlyTrailRibbon, IsCutToItsLengthFromTheBall) {
    std::deque<glm::vec3> places;
    for (int k = 0; k < 6; ++k) places.push_back({0, 0.1f * float(k), 0.2f * float(k)});  // 1.12 long
    struct Case {
        float length;
        size_t kept;
        float shown;
    };
    // One gap is about 0.2236 long. A length of 0.5 takes two whole gaps (0.4472) and 0.0528 of
    // the third, so a new end point is set inside that gap and four places remain. A length of 0
    // still leaves two places, both at the ball.
    for (const Case& c : std::vector<Case>{{0.5f, 4, 0.5f}, {0.4472f, 3, 0.4472f}, {5, 6, LengthOf(places)}, {0, 2, 0}}) {
        SCOPED_TRACE(c.length);
        const auto cut = FlyTrail::Cut(places, c.length);
        ASSERT_EQ(cut.size(), c.kept);
        EXPECT_NEAR(LengthOf(cut), c.shown, 1e-4f);
        EXPECT_EQ(cut.back(), places.back()) << "the newest place stays on the ball";
        EXPECT_NEAR(cut.front().x, 0, 1e-6f) << "the cut end lies on the way the ball came";
        // The places were laid with z twice y, so a cut end that keeps this ratio lies on the path
        // and was not moved off it.
        EXPECT_NEAR(cut.front().y * 2, cut.front().z, 1e-5f);
    }
    EXPECT_TRUE(FlyTrail::Cut({}, 1).empty());
    // Cut returns two places here, so Ribbon has to refuse a trail without length as well as one
    // with too few places.
    EXPECT_TRUE(FlyTrail::Ribbon(FlyTrail::Cut(places, 0), 0.5f, 0.7f, glm::mat4(1.0f)).positions.empty())
        << "a trail of no length draws nothing";
}

TEST(FlyTrailRibbon, TrailsBehindTheBallAtItsLengthAtAnySpeed) {
    Engine engine;
    SceneObject& ball = engine.CreateObject("ball");
    SceneObject& holder = engine.CreateObject("trail");
    auto& renderer = holder.AddComponent<MeshRenderer>();
    auto& trail = holder.AddComponent<FlyTrail>();
    trail.follow = &ball;
    // A ball rolling slowly, one flying at the level's pace, one thrown far each frame.
    for (float step : {0.05f, 0.14f, 0.6f}) {
        SCOPED_TRACE(step);
        // Switching the holder off and on drops the places of the previous speed, which would
        // otherwise be measured along with the new ones.
        holder.SetActive(false);
        holder.SetActive(true);  // starts afresh
        for (int f = 0; f < 60; ++f) {
            // The ball moves before the frame, so the trail is built with its newest place where
            // `head` is read afterwards. Each move is about 1.06 * step long, or 0.64 for the
            // fastest ball.
            ball.transform.localPosition += glm::vec3(0.3f * step, 0.2f * step, step);
            engine.Frame();
        }
        ASSERT_TRUE(renderer.mesh);
        const glm::vec3 head = ball.transform.position();
        float reach = 0;
        for (const glm::vec3& p : renderer.mesh->positions) reach = std::max(reach, glm::distance(p, head));
        // The stored places may run out before the full length is reached: `points` places span
        // one gap fewer, and one more gap is allowed as slack.
        const float most = std::min(trail.length, float(trail.points - 2) * trail.spacing);
        EXPECT_GT(reach, 0.8f * most) << "a trail shows";
        EXPECT_LE(reach, trail.length + 1e-4f) << "and ends within its length of the ball";
        for (const glm::vec3& p : renderer.mesh->positions) EXPECT_LE(p.z, head.z + 1e-4f) << "behind the ball";
    }
}

TEST(EndPieces, ThePlatformCarriesTheBallAndNothingStandsInTheCamerasPath) {
    Engine engine;
    SceneMaterials materials;
    PrefabLibrary prefabs(engine, materials);
    // The ball rolls on for 9.5 rows past the level's last row (one row before the piece).
    constexpr float kLastBallZ = 9.5f - 1.0f + 0.3f;
    for (const char* name : {"end.finish", "end.gate"}) {
        SceneObject& t = prefabs.Get(name);
        bool deck = false;
        for (const MeshRenderer* r : t.GetComponentsInChildren<MeshRenderer>(true)) {
            const Bounds b = r->worldBounds();
            // A single renderer must cover the whole area, from x -2.4 to 2.4 and on to z 8.8. Two
            // halves side by side would not count as the platform.
            if (b.max.y <= 0.05f && b.min.x <= -2.4f && b.max.x >= 2.4f && b.min.z <= 0.1f && b.max.z >= kLastBallZ) deck = true;
            if (b.max.y <= 0.05f) continue;  // lies on the platform
            const bool beside = b.min.x >= 2.5f || b.max.x <= -2.5f;
            // A raised part may stand beside the five lanes or start beyond z 9.8, which is one
            // unit past kLastBallZ.
            EXPECT_TRUE(beside || b.min.z > kLastBallZ + 1.0f)
                << name << ": " << r->gameObject().name << " stands in the path, x " << b.min.x << " .. " << b.max.x << ", z "
                << b.min.z << " .. " << b.max.z;
        }
        EXPECT_TRUE(deck) << name << ": a platform under the ball to where the run ends";
    }
}

TEST(EndPieces, ThePlatformShowsTheTileTextureAtTheTracksScaleInLineWithItsCells) {
    Engine engine;
    SceneMaterials materials;
    PrefabLibrary prefabs(engine, materials);
    for (const char* name : {"end.finish", "end.gate"}) {
        SCOPED_TRACE(name);
        const MeshRenderer* deck = nullptr;
        for (const MeshRenderer* r : prefabs.Get(name).GetComponentsInChildren<MeshRenderer>(true))
            if (r->worldBounds().Size().z > 10) deck = r;
        ASSERT_TRUE(deck && deck->mesh);
        const Mesh& m = *deck->mesh;
        ASSERT_EQ(m.uvs.size(), m.positions.size());
        const glm::mat4 toWorld = deck->transform().localToWorldMatrix();
        glm::vec2 low(1e9f), high(-1e9f);
        size_t tops = 0;
        for (size_t i = 0; i < m.positions.size(); ++i) {
            // Only faces that point up must match the track; the sides and the underside may be
            // mapped in another way.
            if (m.normals[i].y < 0.99f) continue;
            ++tops;
            const glm::vec3 p = glm::vec3(toWorld * glm::vec4(m.positions[i], 1.0f));
            // A track tile spans one repeat, from its cell's edge at x, z = whole + 0.5.
            const glm::vec2 off = m.uvs[i] - glm::vec2(p.x + 0.5f, p.z + 0.5f);
            // A whole number of repeats makes no visible difference, so only the fraction counts:
            // at x = -2.5 a u of 0 or 5 is fine, but 0.5 is half a tile out.
            EXPECT_NEAR(off.x, std::round(off.x), 1e-4f) << "x " << p.x;
            EXPECT_NEAR(off.y, std::round(off.y), 1e-4f) << "z " << p.z;
            low = glm::min(low, m.uvs[i]);
            high = glm::max(high, m.uvs[i]);
        }
        ASSERT_GT(tops, 0u);
        const Bounds b = deck->worldBounds();
        // The check per vertex can't see a wrong scale. With u = 0 at both x = -2.5 and x = 2.5
        // the offsets are 0 and -5, both whole, though the texture doesn't repeat at all; the span
        // has to be about 5.
        EXPECT_NEAR(high.x - low.x, b.Size().x, 0.1f) << "a repeat per column";
        EXPECT_NEAR(high.y - low.y, b.Size().z, 0.1f) << "a repeat per row";
    }
}

}  // namespace
