// Render data and services: shared and per-renderer materials, globals, camera matrices and
// screen mapping, what the headless backend counts, particle bursts, mesh builders, the hub.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleBurst.h"
#include "platform/RenderBackend.h"
#include "platform/RenderSettings.h"
#include "platform/Services.h"
#include "platform/Texture.h"
#include "platform/Transform.h"

using namespace velvane;

namespace {

// glm matrices are indexed by column first, so the message names the slot in the same order as the
// expected values below are written.
void ExpectMatNear(const glm::mat4& a, const glm::mat4& b, float eps = 1e-5f) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], eps) << "column " << c << " row " << r;
}

void ExpectVecNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Gives each test a fresh engine with frames of 1/60 s. Renderers share one unit box of 12
// triangles and by default stand 10 units along +z, straight ahead of an unrotated camera at the
// origin.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override { engine.SetFixedStep(1.0f / 60); }
    MeshRenderer& NewRenderer(const char* name, std::shared_ptr<Material> m, glm::vec3 pos = {0, 0, 10}) {
        auto& o = engine.CreateObject(name);
        o.transform.localPosition = pos;
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = box;
        // A null material is accepted here; the headless count uses one to check that such a
        // renderer is left out.
        r.sharedMaterial = std::move(m);
        return r;
    }
    Camera& NewCamera() { return engine.CreateObject("camera").AddComponent<Camera>(); }
    Engine engine;
    std::shared_ptr<Mesh> box = std::make_shared<Mesh>(Mesh::Box({1, 1, 1}));
};

// --- Materials -------------------------------------------------------------------------------

TEST_F(RenderTest, SharedMaterialReskinsEveryRendererUntilOneTakesItsOwn) {
    auto general = std::make_shared<Material>("Tile", "General");
    auto& a = NewRenderer("a", general);
    auto& b = NewRenderer("b", general);
    auto& c = NewRenderer("c", general);

    general->SetColor("_Color", Color::red);
    // The three renderers point at the same object, so one write is seen through each of them.
    for (MeshRenderer* r : {&a, &b, &c}) EXPECT_EQ(r->sharedMaterial->GetColor("_Color"), Color::red);

    Material& own = b.material();  // b detaches with a copy of the current values
    EXPECT_TRUE(b.hasOwnMaterial());
    EXPECT_NE(b.sharedMaterial, general);
    EXPECT_EQ(own.GetColor("_Color"), Color::red);
    EXPECT_EQ(own.name, "General (Instance)");
    // Since later calls return the same object, a reference such as own stays usable while b keeps
    // its copy.
    EXPECT_EQ(&b.material(), &own);  // the copy is made once

    // From here the two materials are separate: the write to general must not reach b, and the
    // write to own must not reach general.
    general->SetColor("_Color", Color::blue);
    own.SetFloat("_Gloss", 0.7f);
    EXPECT_EQ(a.sharedMaterial->GetColor("_Color"), Color::blue);
    EXPECT_EQ(c.sharedMaterial->GetColor("_Color"), Color::blue);
    EXPECT_EQ(b.sharedMaterial->GetColor("_Color"), Color::red);
    EXPECT_FALSE(general->HasProperty("_Gloss"));

    // Handing it a shared material again drops the copy; the next material() copies that one.
    auto active = std::make_shared<Material>("Tile", "FragileB");
    b.sharedMaterial = active;
    EXPECT_FALSE(b.hasOwnMaterial());
    // The write goes to a new copy, made from active in this call, so active itself stays without
    // the property.
    b.material().SetFloat("_Gloss", 0.2f);
    EXPECT_FALSE(active->HasProperty("_Gloss"));
}

TEST_F(RenderTest, CopiedRendererDoesNotEditTheOriginalsOwnMaterial) {
    auto shared = std::make_shared<Material>();
    auto& original = NewRenderer("original", shared);
    original.material().SetFloat("_Shift", 1.0f);
    auto& copy = *engine.Instantiate(original.gameObject()).GetComponent<MeshRenderer>();
    EXPECT_EQ(copy.sharedMaterial, original.sharedMaterial);  // draws the same until it asks for its own
    EXPECT_FALSE(copy.hasOwnMaterial());
    // If the clone treated the material it shares as its own, this write would land in the
    // original as well, which would then read 2 instead of 1.
    copy.material().SetFloat("_Shift", 2.0f);
    EXPECT_EQ(original.material().GetFloat("_Shift"), 1.0f);
    EXPECT_EQ(copy.material().GetFloat("_Shift"), 2.0f);
}

TEST(MaterialTest, PropertiesByKind) {
    Material m;
    auto tex = Texture::Solid(Color::green);
    m.SetColor("_Color", {0.1f, 0.2f, 0.3f, 0.4f});
    m.SetFloat("_Gloss", 0.5f);
    m.SetTexture("_MainTex", tex);
    m.SetVector("_Offset", {1, 2, 3, 4});

    EXPECT_EQ(m.GetColor("_Color"), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(m.GetVector("_Color"), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));  // colours and vectors share a slot
    EXPECT_EQ(m.GetColor("_Offset"), (Color{1, 2, 3, 4}));
    EXPECT_EQ(m.GetFloat("_Gloss"), 0.5f);
    EXPECT_EQ(m.GetTexture("_MainTex"), tex);
    // Missing names and other kinds read as empty values.
    EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);
    // The slot holds a vector whose first part is 0.1, yet no conversion takes place: a read of
    // the wrong kind gives 0.
    EXPECT_EQ(m.GetFloat("_Color"), 0.0f);
    EXPECT_EQ(m.GetColor("_Missing"), Color::clear);
    EXPECT_EQ(m.GetTexture("_Gloss"), nullptr);
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_FALSE(m.HasProperty("_Missing"));

    // Taken by value before the write, so that the new version can be compared with it.
    const uint64_t v = m.version();
    m.SetFloat("_Gloss", 0.6f);
    EXPECT_GT(m.version(), v);
}

TEST_F(RenderTest, GlobalsAreSeenByMaterialsWithoutTheirOwnValue) {
    auto background = Texture::Solid(Color::black);
    Shader::SetGlobalFloat("_FogStart", 12.5f);
    Shader::SetGlobalFloat("_FogEnd", 25.0f);
    Shader::SetGlobalTexture("_Background", background);
    EXPECT_EQ(Shader::GetGlobalFloat("_FogStart"), 12.5f);
    EXPECT_EQ(Shader::GetGlobalTexture("_Background"), background);

    Material plain, own;
    own.SetFloat("_FogEnd", 40.0f);
    const MaterialProperties& globals = Services::Current().shaderGlobals;
    // The material's own value wins and the globals fill the gaps, so plain gets 25 and own gets
    // 40. The result is a pointer that is null when neither has the name, so a caller must check
    // it unless the name is known to exist.
    EXPECT_EQ(std::get<float>(*ResolveProperty(plain, globals, "_FogEnd")), 25.0f);
    EXPECT_EQ(std::get<float>(*ResolveProperty(own, globals, "_FogEnd")), 40.0f);
    EXPECT_EQ(ResolveProperty(plain, globals, "_Nothing"), nullptr);

    // Written through the current services and read back through the engine's, which shows that
    // both lead to the same settings.
    RenderSettings::Current().fog = true;
    RenderSettings::Current().fogStartDistance = 12.5f;
    EXPECT_TRUE(Services::Of(engine).renderSettings.fog);
}

// --- Camera ----------------------------------------------------------------------------------

TEST_F(RenderTest, PerspectiveMatrixMatchesTheTextbookForm) {
    Camera& cam = NewCamera();
    cam.fieldOfView = 60;
    cam.nearClipPlane = 0.5f;
    cam.farClipPlane = 100;
    // The scale f is 1 / tan(30°), about 1.732, and f / a is about 0.974, since the field of view
    // is the vertical one.
    const float f = 1.0f / std::tan(glm::radians(30.0f)), a = 1280.0f / 720.0f, n = 0.5f, fa = 100;
    glm::mat4 expected(0.0f);
    expected[0][0] = f / a;
    expected[1][1] = f;
    // Together with the last column this maps the near distance 0.5 to depth -1 and the far
    // distance 100 to depth 1.
    expected[2][2] = (fa + n) / (n - fa);
    // Copies the distance ahead, which is -z, into w, so that the later division by w shrinks
    // distant things.
    expected[2][3] = -1;
    expected[3][2] = 2 * fa * n / (n - fa);
    ExpectMatNear(cam.projectionMatrix(), expected);
    EXPECT_FLOAT_EQ(cam.aspect(), a);
}

TEST_F(RenderTest, OrthographicMatrixAndExplicitOverride) {
    Camera& cam = NewCamera();
    cam.orthographic = true;
    cam.orthographicSize = 4;
    cam.nearClipPlane = 1;
    cam.farClipPlane = 21;
    cam.SetAspect(2);
    glm::mat4 expected(1.0f);
    expected[0][0] = 1.0f / 8;  // half width = size × aspect
    expected[1][1] = 1.0f / 4;
    // With near 1 and far 21, z = -1 gives 0.1 - 1.1 = -1 and z = -21 gives 2.1 - 1.1 = 1.
    expected[2][2] = -2.0f / 20;
    expected[3][2] = -22.0f / 20;
    ExpectMatNear(cam.projectionMatrix(), expected);

    // An explicit matrix stays whatever the mode, until reset to the mode's own.
    const glm::mat4 custom = glm::mat4(2.0f);
    cam.SetProjectionMatrix(custom);
    // Switching the mode while the explicit matrix is set must not change the result; the new mode
    // shows after the reset.
    cam.orthographic = false;
    ExpectMatNear(cam.projectionMatrix(), custom);
    cam.ResetProjectionMatrix();
    // The aspect of 2 set earlier survives the reset, which drops the matrix alone.
    ExpectMatNear(cam.projectionMatrix(), glm::perspectiveRH_NO(glm::radians(60.0f), 2.0f, 1.0f, 21.0f));
}

TEST_F(RenderTest, WorldToCameraLooksAlongForward) {
    Camera& cam = NewCamera();
    cam.transform().localPosition = {1, 2, 3};
    cam.transform().SetLocalEulerAngles({0, 90, 0});  // now looking along +x
    const glm::mat4 v = cam.worldToCameraMatrix();
    // The point minus the camera position is (5, 0, 0), which is straight ahead after the turn to
    // +x.
    ExpectVecNear(glm::vec3(v * glm::vec4(6, 2, 3, 1)), {0, 0, -5});  // 5 ahead: camera space looks down -z
    ExpectVecNear(glm::vec3(v * glm::vec4(1, 3, 3, 1)), {0, 1, 0});
    ExpectVecNear(glm::vec3(v * glm::vec4(1, 2, 2, 1)), {1, 0, 0});   // world -z is the camera's right
}

TEST_F(RenderTest, ScreenAndWorldPointsRoundTrip) {
    Camera& cam = NewCamera();
    cam.transform().localPosition = {0.5f, 4, -2};
    cam.transform().SetLocalEulerAngles({20, 10, 0});
    // x and y are pixels on the 1280 by 720 screen and z is the distance ahead of the camera. Two
    // points are opposite screen corners, where an error in scale shows most.
    const std::vector<glm::vec3> points{{640, 360, 0.3f}, {0, 0, 5}, {1280, 720, 50}, {100, 600, 12.5f}};
    for (int mode = 0; mode < 3; ++mode) {
        cam.orthographic = mode == 1;
        // Clears an explicit matrix, so that modes 0 and 1 use the camera's own projection.
        cam.ResetProjectionMatrix();
        if (mode == 2) {  // halfway through a projection blend
            Camera& other = NewCamera();
            other.orthographic = true;
            const glm::mat4 p = cam.projectionMatrix(), o = other.projectionMatrix();
            glm::mat4 mix;
            // In the blend w is half the distance plus one half, for example 3 at distance 5. The
            // mapping back therefore cannot assume that w is constant, as in the orthographic
            // mode, or equal to the distance, as in perspective.
            for (int c = 0; c < 4; ++c) mix[c] = p[c] + (o[c] - p[c]) * 0.5f;
            cam.SetProjectionMatrix(mix);
        }
        for (const glm::vec3& s : points) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " point " << s.x << "," << s.y << "," << s.z);
            // The error is measured in pixels on coordinates up to 1280, which is why the
            // tolerance is wider than elsewhere.
            ExpectVecNear(cam.WorldToScreenPoint(cam.ScreenToWorldPoint(s)), s, 2e-2f);
        }
    }
}

TEST_F(RenderTest, ScreenCentreMapsOntoTheViewAxis) {
    Camera& cam = NewCamera();
    cam.transform().localPosition = {1.5f, 5, -3};
    // The third value is a distance from the camera, not from the near plane: passing the near
    // distance gives a point exactly on that plane.
    ExpectVecNear(cam.ScreenToWorldPoint({640, 360, cam.nearClipPlane}), {1.5f, 5, -3 + cam.nearClipPlane});
    ExpectVecNear(cam.ScreenToWorldPoint({640, 360, 10}), {1.5f, 5, 7});
    // The right edge at distance d lies d·tan(fov/2)·aspect to the right.
    const float half = 10 * std::tan(glm::radians(30.0f)) * 1280.0f / 720.0f;
    // Here half is 10 * 0.577 * 1.778, about 10.26, so the expected x is about 11.76.
    ExpectVecNear(cam.ScreenToWorldPoint({1280, 360, 10}), {1.5f + half, 5, 7});
    const Ray ray = cam.ScreenPointToRay({640, 360});
    ExpectVecNear(ray.direction, {0, 0, 1});
    // The ray starts on the near plane, not at the camera's position.
    ExpectVecNear(ray.origin, {1.5f, 5, -3 + cam.nearClipPlane});
}

TEST_F(RenderTest, AspectFollowsTheScreenAndItsOrientation) {
    Camera& cam = NewCamera();
    Screen::SetOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(Screen::Height(), 1280);
    // The camera is not told about the turn; with no aspect set on it, it takes the screen's, now
    // 0.5625.
    EXPECT_FLOAT_EQ(cam.aspect(), 720.0f / 1280.0f);
    Screen::SetOrientation(ScreenOrientation::AutoRotation);  // free rotation leaves the size alone
    EXPECT_EQ(Screen::Width(), 720);
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::Width(), 1280);
}

TEST_F(RenderTest, ImagePassesRunByOrderThenByArrival) {
    Camera& cam = NewCamera();
    auto gray = std::make_shared<Material>("Gray"), negative = std::make_shared<Material>("Negative"),
         chromatic = std::make_shared<Material>("Chromatic");
    // Added in the order 2, 1, 0, so a list kept by arrival alone would come out reversed.
    cam.AddImagePass(negative, 2);
    cam.AddImagePass(gray, 1);
    cam.AddImagePass(chromatic, 0);
    cam.AddImagePass(gray, 1);  // once only
    EXPECT_EQ(cam.ImagePasses(), (std::vector<std::shared_ptr<Material>>{chromatic, gray, negative}));
    EXPECT_TRUE(cam.RemoveImagePass(gray.get()));
    // A second stored entry for gray would be found here and make this call return true.
    EXPECT_FALSE(cam.RemoveImagePass(gray.get()));
    EXPECT_EQ(cam.ImagePasses(), (std::vector<std::shared_ptr<Material>>{chromatic, negative}));
}

// --- Headless backend ------------------------------------------------------------------------

TEST_F(RenderTest, HeadlessBackendCountsWhatWouldBeDrawn) {
    // The camera stays at the origin looking along +z, which decides which of the renderers below
    // are in view.
    NewCamera().AddImagePass(std::make_shared<Material>("Negative"));
    auto a = std::make_shared<Material>("A"), b = std::make_shared<Material>("B");
    NewRenderer("a1", a);
    NewRenderer("b1", b, {1, 0, 10});
    NewRenderer("a2", a, {-1, 0, 10});
    NewRenderer("behind", a, {0, 0, -10});              // behind the camera
    NewRenderer("far", b, {0, 0, 5000});                // beyond the far plane
    NewRenderer("disabled", a).SetEnabled(false);
    NewRenderer("hidden", b).gameObject().SetActive(false);
    NewRenderer("no material", nullptr);
    auto& burst = engine.CreateObject("burst").AddComponent<ParticleBurst>();
    // Emitted before the frame, so these five are alive when it is drawn.
    burst.Emit(5);

    engine.Frame();
    const RenderStats& s = Services::Of(engine).render().stats();
    EXPECT_EQ(s.cameras, 1);
    EXPECT_EQ(s.renderers, 3);
    // Three visible boxes of 12 triangles, five particles of 2 and one full-screen pass of 2: 36 +
    // 10 + 2 = 48.
    EXPECT_EQ(s.triangles, 3u * 12 + 2 * 5 + 2);
    EXPECT_EQ(s.batches, 2 + 1 + 1);  // materials A and B, the particles, the pass
    // One call for each visible box, one for all the particles together and one for the pass.
    EXPECT_EQ(s.drawCalls, 3 + 1 + 1);
    EXPECT_EQ(s.particles, 5);
    EXPECT_EQ(s.imagePasses, 1);

    const auto list = CollectDrawList(Services::Of(engine).renderables, *engine.FindObjectOfType<Camera>());
    ASSERT_EQ(list.size(), 3u);
    // The renderers were created as a1, b1, a2, so grouping has to move a2 ahead of b1.
    EXPECT_EQ(list[0].material, a.get());  // grouped by material, first seen first
    EXPECT_EQ(list[1].material, a.get());
    EXPECT_EQ(list[2].material, b.get());

    engine.Destroy(engine.Find("a1"));
    engine.Frame();
    // One renderer of each material is left. The numbers describe the latest frame and do not add
    // up over frames.
    EXPECT_EQ(Services::Of(engine).render().stats().renderers, 2);
}

TEST_F(RenderTest, ParticleBurstEmitsAndExpires) {
    auto& o = engine.CreateObject("pop");
    o.transform.localPosition = {0, 1, 0};
    auto& burst = o.AddComponent<ParticleBurst>();
    burst.lifetime = 0.5f;
    burst.burstCount = 20;
    burst.maxParticles = 25;
    // Emits burstCount particles at once, which leaves room for 5 of the 25 allowed.
    burst.Play();
    burst.Emit(10);  // only 5 more fit
    EXPECT_EQ(burst.particleCount(), 25);
    // Counts the particles that were really emitted: 20 + 5, not the 30 asked for.
    EXPECT_EQ(burst.emittedCount(), 25);
    // Has to be checked before the first frame, because gravity then changes the speeds.
    for (const Particle& p : burst.particles()) EXPECT_NEAR(glm::length(p.velocity), burst.speed, 1e-4f);

    // Ten frames are about 0.17 s of the 0.5 s lifetime, so all 25 particles are still there and
    // dividing by 25 below gives a true mean.
    for (int i = 0; i < 10; ++i) engine.Frame();
    EXPECT_TRUE(burst.isAlive());
    float meanY = 0;
    for (const Particle& p : burst.particles()) meanY += p.position.y / 25;
    EXPECT_LT(meanY, 1.0f);  // gravity pulls them down
    // Brings the total to 35 frames, about 0.58 s, past the lifetime of each particle.
    for (int i = 0; i < 25; ++i) engine.Frame();
    EXPECT_FALSE(burst.isAlive());
    EXPECT_EQ(burst.emittedCount(), 25);
}

TEST_F(RenderTest, ParticleBurstPlaysOnEnableAndClearsOnDisable) {
    auto& o = engine.CreateObject("portal");
    // Keeps the component from being enabled until playOnEnable and burstCount are set; the burst
    // then comes from SetActive(true).
    o.SetActive(false);
    auto& burst = o.AddComponent<ParticleBurst>();
    burst.playOnEnable = true;
    burst.burstCount = 30;
    EXPECT_EQ(burst.particleCount(), 0);
    o.SetActive(true);
    EXPECT_EQ(burst.particleCount(), 30);
    o.SetActive(false);
    // The particles go with the deactivation itself, without a frame in between.
    EXPECT_EQ(burst.particleCount(), 0);
}

// --- Meshes ----------------------------------------------------------------------------------

/// Checks a mesh is a closed surface with every triangle facing outward, and returns its volume.
double ClosedVolume(const Mesh& m) {
    EXPECT_EQ(m.indices.size() % 3, 0u);
    EXPECT_EQ(m.normals.size(), m.positions.size());
    EXPECT_EQ(m.uvs.size(), m.positions.size());
    // Vertices that share a corner but differ in normal or uv are stored separately. Rounding to
    // 0.0001 makes them one corner again: 0.5 and 0.50001 both give 5000.
    auto key = [](const glm::vec3& p) {
        return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
    };
    // Counts directed edges, from one corner to the next, so the two directions of an edge are
    // separate entries.
    std::map<std::pair<decltype(key({})), decltype(key({}))>, int> edges;
    double volume = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const glm::vec3 p[3] = {m.positions.at(m.indices[i]), m.positions.at(m.indices[i + 1]),
                                m.positions.at(m.indices[i + 2])};
        for (int e = 0; e < 3; ++e) ++edges[{key(p[e]), key(p[(e + 1) % 3])}];
        // Adds the signed volume of the tetrahedron between the triangle and the origin. Over a
        // closed surface the parts outside cancel, wherever the origin lies. The sum is positive
        // when the triangles face outward, so a mesh turned inside out gives a negative volume.
        volume += glm::dot(p[0], glm::cross(p[1], p[2])) / 6.0;
    }
    // Closed and consistently wound: every edge is met once in each direction.
    for (const auto& [edge, count] : edges) {
        // A hole leaves an edge without its opposite, and a single flipped triangle makes its
        // edges run the same way as its neighbours', giving a count of 2.
        EXPECT_EQ(count, 1);
        auto back = edges.find({edge.second, edge.first});
        EXPECT_TRUE(back != edges.end() && back->second == 1);
    }
    for (const glm::vec3& n : m.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    return volume;
}

TEST(MeshTest, BuildersMakeClosedOutwardSurfaces) {
    constexpr double pi = 3.14159265358979;
    // Six triangles of 0.5 * sin(60°), about 0.433 each, give about 2.598. The six-sided cylinder
    // and cone below are measured against it, as their flat sides hold less than a round shape.
    const double hexagon = 6 * 0.5 * std::sin(2 * pi / 6);  // area of a unit hexagon
    struct Case {
        const char* name;
        Mesh mesh;
        double volume;
        double tolerance;
    };
    // The box, cylinder and cone have exact volumes and get a tight tolerance. The sphere's flat
    // facets lie inside the true sphere, so it falls a little short of 4.189 and needs a wider
    // one.
    const std::vector<Case> cases{
        {"box", Mesh::Box({2, 3, 4}), 24, 1e-4},
        {"sphere", Mesh::Sphere(1, 48, 24), 4 * pi / 3, 0.03},
        {"cylinder", Mesh::Cylinder(1, 2, 6), hexagon * 2, 1e-4},
        {"cone", Mesh::Cone(1, 3, 6), hexagon * 3 / 3, 1e-4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ClosedVolume(c.mesh), c.volume, c.tolerance);
        EXPECT_GT(c.mesh.TriangleCount(), 0u);
    }
}

TEST(MeshTest, BevelledSlabIsClosedForEverySideCombination) {
    const glm::vec3 size{1, 0.2f, 1};
    const float b = 0.1f;
    // Each value is a set of side bits, from no bevel at all to every side.
    for (unsigned sides = 0; sides <= kSlabAllSides; ++sides) {
        SCOPED_TRACE(testing::Message() << "sides " << sides);
        const Mesh m = Mesh::BevelledSlab(size, b, sides);
        // Each chamfer cuts a prism of b²/2 cross-section; two meeting chamfers overlap in a
        // pyramid of b³/3 that is cut only once.
        const int n = std::popcount(sides);
        // Counts pairs of neighbouring bevelled sides. Both bits must be set, so left with right,
        // which do not meet, adds no corner.
        int corners = 0;
        for (unsigned s : {kSlabLeft | kSlabBack, kSlabBack | kSlabRight, kSlabRight | kSlabFront, kSlabFront | kSlabLeft})
            corners += (sides & s) == s;
        // The plain slab holds 1 * 0.2 * 1 = 0.2 and each chamfer removes 0.005. With all four
        // sides that is 0.2 - 0.02 + 4 * 0.000333, about 0.1813.
        const double volume = 0.2 - n * (b * b / 2) * 1.0 + corners * (b * b * b / 3);
        EXPECT_NEAR(ClosedVolume(m), volume, 1e-5);
        const Bounds bounds = m.bounds();
        // A bevel cuts edges away but leaves the outer extent as it was, half the size in each
        // direction from the centre.
        ExpectVecNear(bounds.min, {-0.5f, -0.1f, -0.5f}, 1e-6f);
        ExpectVecNear(bounds.max, {0.5f, 0.1f, 0.5f}, 1e-6f);
    }
    // A bevel taller than the slab is cut back to the slab's height and stays closed.
    EXPECT_GT(ClosedVolume(Mesh::BevelledSlab(size, 5, kSlabAllSides)), 0.0);
}

TEST(MeshTest, AShapeMadeAgainIsAFreshCopyOfTheSameShape) {
    struct Case {
        const char* name;
        std::function<Mesh()> make;
    };
    const std::vector<Case> cases{
        {"slab", [] { return Mesh::BevelledSlab({1, 0.3f, 1}, 0.08f, kSlabLeft | kSlabFront); }},
        {"sphere", [] { return Mesh::Sphere(0.5f, 16, 8); }},
        {"cylinder", [] { return Mesh::Cylinder(0.5f, 2, 16); }},
        {"cone", [] { return Mesh::Cone(0.5f, 2, 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh first = c.make();
        // A deep copy taken before the changes below, so it still holds the shape as it was built.
        const std::vector<glm::vec3> positions = first.positions;
        for (glm::vec3& p : first.positions) p *= 3.0f;  // what a caller does to its own copy
        first.indices.clear();
        // If both calls handed out the same storage, this mesh would have tripled positions and no
        // triangles.
        const Mesh again = c.make();
        EXPECT_EQ(again.positions, positions);
        EXPECT_EQ(again.normals.size(), positions.size());
        EXPECT_GT(again.TriangleCount(), 0u);
    }
    // Shapes that differ in one argument only, NaN among them, are not mixed up.
    EXPECT_NE(Mesh::Cylinder(0.5f, 2, 16).bounds().max.y, Mesh::Cylinder(0.5f, 3, 16).bounds().max.y);
    EXPECT_EQ(Mesh::Sphere(1, 4, 2).VertexCount(), Mesh::Sphere(1, 4, 2).VertexCount());
    EXPECT_NE(Mesh::Sphere(1, 4, 2).VertexCount(), Mesh::Sphere(1, 5, 2).VertexCount());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN is not equal to itself, so a lookup by plain comparison would not recognise these
    // arguments. The next line checks that an ordinary cone built afterwards does not get the NaN
    // shape.
    EXPECT_EQ(Mesh::Cone(nan, 1, 6).VertexCount(), Mesh::Cone(nan, 1, 6).VertexCount());
    EXPECT_EQ(Mesh::Cone(1, 1, 6).bounds().max.x, 1.0f);
    // Many more shapes than are kept: each is still its own.
    for (int i = 1; i <= 1200; ++i) ASSERT_FLOAT_EQ(Mesh::Cylinder(0.001f * float(i), 1, 3).bounds().max.x, 0.001f * float(i));
    // The first shape of the loop, asked for again after 1199 others. It must still have its own
    // radius, which the bounds show directly as the largest x.
    EXPECT_FLOAT_EQ(Mesh::Cylinder(0.001f, 1, 3).bounds().max.x, 0.001f);
}

TEST(MeshTest, AppendKeepsBothShapesAndTheirAttributes) {
    Mesh m = Mesh::Box({1, 1, 1});
    Mesh coloured = Mesh::Box({1, 1, 1});
    // The boxes now span -0.5 to 0.5 and 2.5 to 3.5. In the same place their edges would be
    // counted twice and ClosedVolume would fail; the shift does not change the volume.
    for (glm::vec3& p : coloured.positions) p.x += 3;  // apart, so the edges of the two stay separate
    coloured.colors.assign(coloured.positions.size(), Color::red);
    const uint64_t v = m.version();
    m.Append(coloured);
    EXPECT_GT(m.version(), v);
    EXPECT_NEAR(ClosedVolume(m), 2.0, 1e-5);
    // Colours go by vertex index, so a partly filled list would give colours to the wrong
    // vertices.
    ASSERT_EQ(m.colors.size(), m.positions.size());
    EXPECT_EQ(m.colors.front(), Color::white);  // the first box had none: white
    EXPECT_EQ(m.colors.back(), Color::red);
}

TEST(MeshTest, QuadFacesACameraLookingAlongZ) {
    const Mesh q = Mesh::Quad(2, 1);
    EXPECT_EQ(q.TriangleCount(), 2u);
    // The normal points to -z, back towards a camera that looks along +z.
    for (const glm::vec3& n : q.normals) ExpectVecNear(n, {0, 0, -1});
    const Bounds b = q.bounds();
    ExpectVecNear(b.Size(), {2, 1, 0});
}

TEST(TextureTest, ProceduralTextures) {
    // Two cells across 8 pixels make cells of 4. Pixel (4, 0) lies in cell (1, 0), an odd sum and
    // so black; (4, 4) lies in cell (1, 1), an even sum and so white.
    auto checker = Texture::Checker(8, 2, Color::white, Color::black);
    EXPECT_EQ(checker->GetPixel(0, 0), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(checker->GetPixel(4, 0), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(checker->GetPixel(4, 4), (Color32{255, 255, 255, 255}));
    auto gradient = Texture::VerticalGradient(1, 3, Color::black, Color::white);
    EXPECT_EQ(gradient->GetPixel(0, 0).r, 0);
    // The middle row is half of 255, which is 127.5, so either rounding is accepted.
    EXPECT_NEAR(gradient->GetPixel(0, 1).r, 128, 1);
    EXPECT_EQ(gradient->GetPixel(0, 2).r, 255);
    auto bordered = Texture::Bordered(6, 1, Color::black, Color::red);
    // With a border of 1 on 6 pixels, a pixel belongs to it when x or y is 0 or 5.
    EXPECT_EQ(bordered->GetPixel(0, 3), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(bordered->GetPixel(5, 5), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(bordered->GetPixel(2, 3), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(bordered->GetPixel(6, 0), (Color32{0, 0, 0, 0}));  // outside
}

// --- The hub ---------------------------------------------------------------------------------

TEST(ServicesTest, OnePerEngineAndFreshForANewEngine) {
    // Held by pointer so that it can be destroyed before the second engine is created.
    auto first = std::make_unique<Engine>();
    Services::Of(*first).screen.width = 640;
    Shader::SetGlobalFloat("_FogEnd", 3);
    EXPECT_EQ(&Services::Current(), &Services::Of(*first));
    first.reset();
    Engine second;
    // Neither the changed width nor the global value carries over, so both belong to the engine's
    // services and end with them.
    EXPECT_EQ(Services::Of(second).screen.width, 1280);
    EXPECT_FALSE(Services::Of(second).shaderGlobals.HasProperty("_FogEnd"));
}

TEST(ServicesTest, RenderingCanBeSwitchedOffAndBackendsReplaced) {
    Engine engine;
    auto& services = Services::Of(engine);
    struct Counting : RenderBackend {
        int frames = 0;
        void Render(Engine&) override { ++frames; }
        std::shared_ptr<Texture> Screenshot() override { return nullptr; }
    };
    auto backend = std::make_unique<Counting>();
    // The services take over ownership in the next line, so this plain pointer is the way to read
    // the counter later. It must not be used once the backend has been replaced.
    Counting* counting = backend.get();
    services.SetRenderBackend(std::move(backend));
    engine.Frame();
    services.renderEachFrame = false;
    // Still runs a full frame, but without calling the backend, so the count stays at 1.
    engine.Frame();
    EXPECT_EQ(counting->frames, 1);
    services.SetRenderBackend(nullptr);
    // Passing null puts the headless backend in place, so render() still has an object to refer
    // to.
    EXPECT_NE(dynamic_cast<HeadlessRenderBackend*>(&services.render()), nullptr);
}

}  // namespace
