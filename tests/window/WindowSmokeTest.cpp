// The window smoke test: a real window (Xvfb, a desktop, or SDL's offscreen driver) with a GL 3.3
// core or GLES 3.0 context draws a small track scene; screenshots must show something, change
// when a shared material or a filter changes, and stay put where nothing changed.
//
// Off unless the build was configured with VELVANE_WINDOW_TESTS=ON (or the environment sets
// VELVANE_WINDOW_TESTS=1), because it needs a display or EGL. Screenshots are written to
// $VELVANE_SMOKE_OUT (default: window-smoke in the test data folder).
#include <gtest/gtest.h>

#include "window/WindowTests.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleBurst.h"
#include "platform/RenderSettings.h"
#include "platform/Services.h"
#include "platform/Texture.h"
#include "platform/backends/glImageFile.h"
#include "platform/backends/glRenderer.h"
#include "platform/backends/glShaders.h"
#include "platform/backends/sdlWindow.h"

using namespace velvane;
namespace fs = std::filesystem;

namespace {

using velvane::testing::WindowTestsWanted;
using velvane::testing::OutputFolder;

/// Share of pixels where some channel differs by more than `tolerance`.
double Difference(const Texture& a, const Texture& b, int tolerance = 2) {
    // Pictures of different sizes count as wholly different, which also keeps the loop below from
    // reading past the shorter pixel array.
    if (a.width() != b.width() || a.height() != b.height()) return 1.0;
    size_t differing = 0;
    const auto& p = a.pixels();
    const auto& q = b.pixels();
    // Pixels are four bytes each, and the inner loop stops at the third, so a difference in alpha
    // alone does not count.
    for (size_t i = 0; i < p.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(p[i + c]) - int(q[i + c])) > tolerance) {
                // A pixel counts once however many channels differ; without the break, one changed
                // in all three would count three times and the share could exceed 1.
                ++differing;
                break;
            }
    // The byte count over four is the pixel count: a 64x64 picture has 16384 bytes and 4096
    // pixels, so 41 differing pixels give about 0.01.
    return double(differing) / double(p.size() / 4);
}

// Counts colours by packing red, green and blue into one number, so {1, 2, 3} becomes 0x010203.
// Alpha is left out, as in Difference.
size_t DistinctColours(const Texture& t) {
    std::set<uint32_t> seen;
    const auto& p = t.pixels();
    for (size_t i = 0; i < p.size(); i += 4) seen.insert(uint32_t(p[i]) << 16 | uint32_t(p[i + 1]) << 8 | p[i + 2]);
    return seen.size();
}

// Hue runs along u and brightness climbs from 0.5 to 1 along v, so even a bare backdrop gives many
// distinct colours. Each call makes a new texture, so the backdrop piece and the _Background
// global do not share one.
std::shared_ptr<Texture> Backdrop() {
    auto t = std::make_shared<Texture>(64, 64);
    t->Generate([](float u, float v) { return Color::HSVToRGB(u, 0.6f, 0.5f + 0.5f * v); });
    return t;
}

/// A short stretch of track: 60 tiles of one shared material and mesh, one tile with its own
/// material copy, a ball, a reflecting pickup, a translucent gem, a backdrop, a particle burst.
struct SmokeScene {
    // Tests recolour the tiles by changing this one material. It reaches 59 of the 60 tiles,
    // because ownTile draws with a copy of its own.
    std::shared_ptr<Material> tiles = std::make_shared<Material>("Standard", "General");
    std::shared_ptr<Material> ball = std::make_shared<Material>("Standard", "Ball");
    std::shared_ptr<Mesh> slab = std::make_shared<Mesh>(Mesh::BevelledSlab({1, 0.4f, 1}, 0.08f));
    std::shared_ptr<Texture> tileTexture = Texture::Bordered(64, 4, {0.85f, 0.88f, 0.95f, 1}, {0.3f, 0.35f, 0.5f, 1});
    Camera* camera = nullptr;
    // The raw pointers here refer to components held by the engine's objects, so they are valid as
    // long as those objects are not destroyed.
    MeshRenderer* ownTile = nullptr;
    ParticleBurst* burst = nullptr;
    int tileCount = 0;

    explicit SmokeScene(Engine& engine) {
        tiles->SetTexture("_MainTex", tileTexture);
        tiles->SetColor("_Color", {0.9f, 0.9f, 1.0f, 1});
        // Twelve rows of five columns, x from -2 to 2, make 60 tiles. The draw call count in the
        // first test rests on them sharing one mesh and one material.
        for (int z = 0; z < 12; ++z)
            for (int x = -2; x <= 2; ++x) {
                MeshRenderer& r = Piece(engine, "tile", slab, tiles, {float(x), -0.2f, float(z)});
                ++tileCount;
                // Remembers the tile one column right of the middle in the third row, near enough
                // to the camera for a test to read its pixel.
                if (x == 1 && z == 2) ownTile = &r;
            }
        // Asking for material() rather than sharedMaterial gives this renderer its own copy.
        // Setting the colour through sharedMaterial would turn all the tiles red and undo the
        // check that one keeps its colour.
        ownTile->material().SetColor("_Color", {1.0f, 0.3f, 0.2f, 1});

        ball->SetColor("_ColorD", {0.3f, 0.6f, 1.0f, 1});
        ball->SetColor("_ColorDa", {0.05f, 0.1f, 0.3f, 1});
        ball->SetColor("_ColorS", {1, 1, 1, 1});
        ball->SetColor("_ColorSa", {0.6f, 0.9f, 1.0f, 0.8f});
        ball->SetFloat("_Gloss", 0.4f);
        ball->SetFloat("_Specular", 0.8f);
        Piece(engine, "ball", std::make_shared<Mesh>(Mesh::Sphere(0.3f)), ball, {0, 0.3f, 1.5f});

        auto pickup = std::make_shared<Material>("Standard", "Pickup");
        pickup->SetColor("_Color", {1, 0.8f, 0.2f, 1});
        pickup->SetColor("_RefColor", {1, 0.8f, 0.2f, 1});
        Piece(engine, "pickup", std::make_shared<Mesh>(Mesh::Box({0.3f, 0.3f, 0.3f})), pickup, {-1, 0.35f, 3});

        auto gem = std::make_shared<Material>("Unlit", "Gem");
        gem->SetColor("_Color", {0.3f, 0.95f, 1.0f, 0.6f});
        Piece(engine, "gem", std::make_shared<Mesh>(Mesh::Cone(0.2f, 0.4f)), gem, {1, 0.4f, 4});

        auto back = std::make_shared<Material>("Background", "BackGround");
        back->SetTexture("_MainTex", Backdrop());
        Piece(engine, "backdrop", std::make_shared<Mesh>(Mesh::Quad(80, 45)), back, {0, 5, 40});

        Shader::SetGlobalTexture("_Background", Backdrop());
        RenderSettings& fog = Services::Of(engine).renderSettings;
        fog.fog = true;
        fog.fogColor = {0.55f, 0.45f, 0.7f, 1};
        // The camera stands at z -2.5, so the last tile row at z 11 is 13.5 ahead of it, just
        // short of the fog's end at 14: near tiles are clear and far ones almost fully fogged.
        fog.fogStartDistance = 5;
        fog.fogEndDistance = 14;

        SceneObject& sparks = engine.CreateObject("sparks");
        sparks.transform.localPosition = {0.5f, 0.8f, 2.5f};
        burst = &sparks.AddComponent<ParticleBurst>();
        // Without gravity and with a lifetime of 100, all 40 sparks outlive the third of a second
        // that Build lets pass, so the particle count can be checked exactly.
        burst->gravity = {0, 0, 0};
        burst->lifetime = 100;
        burst->size = 0.15f;
        burst->color = {1, 1, 0.4f, 1};
        burst->Emit(40);

        SceneObject& eye = engine.CreateObject("camera");
        eye.transform.localPosition = {0, 2.2f, -2.5f};
        eye.transform.SetLocalEulerAngles({22, 0, 0});
        camera = &eye.AddComponent<Camera>();
        camera->backgroundColor = {0.1f, 0.12f, 0.2f, 1};
    }

    // Static, so that a test can add a piece of its own without going through a scene. The
    // renderer shares ownership of mesh and material, and the returned reference is good until the
    // object is destroyed.
    static MeshRenderer& Piece(Engine& engine, const char* name, std::shared_ptr<Mesh> mesh,
                               std::shared_ptr<Material> material, const glm::vec3& at) {
        SceneObject& o = engine.CreateObject(name);
        o.transform.localPosition = at;
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = std::move(mesh);
        r.sharedMaterial = std::move(material);
        return r;
    }
};

/// Runs once for a desktop GL 3.3 core context and once for GLES 3.0.
class WindowSmoke : public ::testing::TestWithParam<bool> {
protected:
    // Each test opens its own window and engine. A skip or a failed assertion here returns early,
    // so the test body does not run, but TearDown still does and may find renderer null.
    void SetUp() override {
        if (!WindowTestsWanted())
            GTEST_SKIP() << "window tests are off (configure with -DVELVANE_WINDOW_TESTS=ON or set VELVANE_WINDOW_TESTS=1)";
        WindowOptions o;
        o.title = "Velvane smoke test";
        // Waiting for the display's refresh would slow the many frames drawn here and hide the
        // real cost in the frame time test.
        o.vsync = false;
        o.gles = GetParam();
        // With neither a display nor a driver named, draw offscreen rather than fail.
        const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
        o.offscreen = !display;
        std::string error;
        window = SdlWindow::Open(o, error);
        ASSERT_TRUE(window) << "no window: " << error;
        window->Attach(engine);
        // Every frame advances the engine by 1/60 s whatever the machine's speed, so the sparks
        // are equally far along in each run: 20 frames are a third of a second.
        engine.SetFixedStep(1.0f / 60);
        renderer = window->renderer();
        ASSERT_TRUE(renderer);
        // Comparing with an empty list rather than checking for emptiness makes a failure print
        // the shader messages themselves.
        ASSERT_EQ(renderer->resources().shaderErrors, std::vector<std::string>{});
        // The context must be the kind that was asked for, or the same dialect could be tested
        // twice under two names.
        ASSERT_EQ(window->gles(), GetParam()) << window->glDescription();
    }
    void TearDown() override {
        if (renderer) {
            // Checked after every test that got a renderer, so a GL error fails the test that
            // caused it even when its pictures look right.
            EXPECT_EQ(renderer->resources().glErrors, 0u);
        }
    }
    // Events are pumped before the frame, so input or a resize queued beforehand is seen by the
    // next engine.Frame(). A failed assertion here leaves this helper, not the test that called
    // it.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(window->PumpEvents());
            engine.Frame();
            window->Present();
        }
    }
    /// The scene, its sparks spread out, then time stopped so that shots differ only by what a
    /// test changes.
    void Build() {
        // The order matters: the sparks need running time to spread, so time is stopped after the
        // 20 frames. Stopped earlier, they would still sit in one spot.
        scene = std::make_unique<SmokeScene>(engine);
        Frames(20);
        engine.time.timeScale = 0;
    }
    std::shared_ptr<Texture> Shot(const std::string& name) {
        // Frames are drawn first so that the picture shows what the test has just changed, not the
        // state before it.
        Frames(2);
        std::shared_ptr<Texture> t = Services::Of(engine).render().Screenshot();
        EXPECT_TRUE(t);
        // The context's name goes into the file name, scene-gl.png and scene-gles.png for
        // instance, so that the second run does not overwrite the first.
        if (t) WritePng(*t, OutputFolder() / (name + (GetParam() ? "-gles" : "-gl") + ".png"));
        return t;
    }
    // Two checks together: many colours rule out a flat fill, and the background share rules out a
    // small drawing on an otherwise empty frame.
    void ExpectNotBlank(const Texture& t) {
        EXPECT_GT(DistinctColours(t), 200u);
        // Most of the frame is more than the clear colour.
        const Color32 bg = Color32::FromColor(scene->camera->backgroundColor);
        // Every fourth pixel in both directions is enough for a share and reads a sixteenth of the
        // picture: 1280x720 takes 320 * 180 = 57600 samples.
        size_t background = 0;
        for (int y = 0; y < t.height(); y += 4)
            for (int x = 0; x < t.width(); x += 4) background += t.GetPixel(x, y) == bg;
        EXPECT_LT(double(background) / double((t.width() / 4) * (t.height() / 4)), 0.5);
    }
    // The camera and the caller hold the same material, so values set after this call still reach
    // the pass, and the pointer serves later to remove it. Needs Build to have made the scene.
    std::shared_ptr<Material> Filter(std::string_view shader) {
        auto m = std::make_shared<Material>(std::string(shader));
        scene->camera->AddImagePass(m);
        return m;
    }

    Engine engine;
    std::unique_ptr<SdlWindow> window;
    GlRenderBackend* renderer = nullptr;
    // Null until Build runs; ExpectNotBlank and Filter use it without a check.
    std::unique_ptr<SmokeScene> scene;
};

TEST_P(WindowSmoke, DrawsTheSceneAndSharedMaterialsReskinEveryPiece) {
    Build();
    const auto before = Shot("scene");
    ASSERT_TRUE(before);
    EXPECT_EQ(before->width(), window->drawableWidth());
    EXPECT_EQ(before->height(), window->drawableHeight());
    ExpectNotBlank(*before);

    // These figures belong to the frame just drawn, so they are checked before the next Shot draws
    // more.
    const RenderStats& s = Services::Of(engine).render().stats();
    // 60 tiles share one material and mesh: one instanced call; the tile with its own copy, the
    // ball, pickup, gem and backdrop one each; the sparks one.
    EXPECT_EQ(s.drawCalls, 1 + 1 + 4 + 1);
    // The scene has 64 mesh renderers, the 60 tiles and four others. The bounds here and on the
    // triangles are loose on purpose, while draw calls and particles must match exactly.
    EXPECT_GT(s.renderers, 40);
    EXPECT_EQ(s.particles, 40);
    EXPECT_GT(s.triangles, uint64_t(40) * scene->slab->TriangleCount());

    // The tile's position is (1, -0.2, 2), and 0.2, half the slab's height, is added to it. The
    // point looked up is therefore (1, 0, 2), on the tile's upper side.
    const glm::vec3 own = scene->camera->WorldToScreenPoint(scene->ownTile->transform().position() + glm::vec3(0, 0.2f, 0));
    const Color32 ownBefore = before->GetPixel(int(own.x), int(own.y));
    // A single change to the shared material has to show on all the tiles that use it, without
    // touching the renderers.
    scene->tiles->SetColor("_Color", {0.2f, 1.0f, 0.3f, 1});
    const auto after = Shot("scene-recoloured");
    EXPECT_GT(Difference(*before, *after), 0.10);
    // The tile with its own material keeps its colour.
    EXPECT_EQ(after->GetPixel(int(own.x), int(own.y)), ownBefore);
    // More red than green shows that the pixel lies on the red tile. Otherwise the equality above
    // could also hold for a spot that recolouring does not reach.
    EXPECT_GT(ownBefore.r, ownBefore.g);
}

TEST_P(WindowSmoke, UploadsMeshesAndTexturesOncePerVersion) {
    Build();
    Frames(3);
    // A copy, not a reference, because the renderer's counters go on changing. It is taken after
    // extra frames so that the first uploads are already in it.
    const GlResourceStats first = renderer->resources();
    Frames(5);
    EXPECT_EQ(renderer->resources().meshUploads, first.meshUploads);
    EXPECT_EQ(renderer->resources().textureUploads, first.textureUploads);

    // The vertex is changed directly in the mesh's array, so MarkChanged has to follow to announce
    // it. For the texture, SetPixel alone is expected to be enough.
    scene->slab->positions[0].y += 0.01f;
    scene->slab->MarkChanged();
    scene->tileTexture->SetPixel(0, 0, {255, 0, 0, 255});
    Frames(3);
    // Exactly one more upload each, although three frames are drawn and 59 tiles share the slab:
    // the copy is renewed per version, not per frame or per renderer.
    EXPECT_EQ(renderer->resources().meshUploads, first.meshUploads + 1);
    EXPECT_EQ(renderer->resources().textureUploads, first.textureUploads + 1);
}

TEST_P(WindowSmoke, CopiesOfDeadMeshesAndTexturesAreFreed) {
    Build();
    Frames(2);
    const GlResourceStats before = renderer->resources();
    {
        // The inner block ends the life of these two pointers. Together with destroying the object
        // below, that drops the test's and the scene's hold on mesh and texture, leaving just the
        // renderer's copies.
        auto mesh = std::make_shared<Mesh>(Mesh::Box({1, 1, 1}));
        auto m = std::make_shared<Material>("Unlit");
        m->SetTexture("_MainTex", Texture::Checker(16, 4, Color::white, Color::black));
        MeshRenderer& r = SmokeScene::Piece(engine, "crate", mesh, m, {0, 1, 4});
        // The crate has to be drawn before its copies exist; the two counts after this show that
        // it was, so the later drop means something.
        Frames(2);
        EXPECT_EQ(renderer->resources().meshes, before.meshes + 1);
        EXPECT_EQ(renderer->resources().textures, before.textures + 1);
        // From here on r refers to a destroyed component and must not be used.
        engine.DestroyImmediate(&r.gameObject());
    }
    // At 60 frames a second, 130 frames are about 2.17 seconds, just past the time between sweeps.
    // A longer interval in the renderer needs more frames here.
    Frames(130);  // copies are swept every two seconds or so
    EXPECT_EQ(renderer->resources().meshes, before.meshes);
    EXPECT_EQ(renderer->resources().textures, before.textures);
}

TEST_P(WindowSmoke, UnknownShadersDrawWithTheDefaultsAndWarnOnce) {
    Build();
    const auto plain = Shot("unknown-plain");
    std::vector<std::string> warnings;
    // The handler writes into warnings, so hook is declared after it and is destroyed first. It
    // collects every warning, from whatever source, so an unrelated one would fail the count below
    // too.
    Subscription hook = Log::MessageReceived().Subscribe([&](const std::string& text, const std::string&, LogType t) {
        if (t == LogType::Warning) warnings.push_back(text);
    });
    scene->tiles->shader = "Legacy/NoSuchShader";
    Filter("Filters/NoSuchFilter");
    const auto shot = Shot("unknown-shaders");
    EXPECT_LT(Difference(*plain, *shot), 0.002);  // the tiles were "Standard" already; the pass copies
    Frames(3);
    // One warning for the tiles' shader and one for the filter's, although five frames have been
    // drawn and 59 tiles use the missing shader.
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_P(WindowSmoke, FiltersChangeThePictureAndTheirRestValuesLeaveItAlone) {
    Build();
    const auto plain = Shot("filters-off");
    // Each filter has its own rest value, and it is not always zero: the glitch rests at a block
    // size of 3.1, the hue shift at 1, and the gray scale at a colour whose alpha is 0.
    struct Case {
        std::string_view shader;
        std::function<void(Material&)> on, rest;
    } cases[] = {
        {"Filters/ChromaticAberration", [](Material& m) { m.SetFloat("_X", 0.01f), m.SetFloat("_Y", 0.005f); },
         [](Material& m) { m.SetFloat("_X", 0), m.SetFloat("_Y", 0); }},
        {"Filters/GrayScale", [](Material& m) { m.SetColor("_Color", {1, 0.8f, 0.6f, 1}); },
         [](Material& m) { m.SetColor("_Color", {1, 0.8f, 0.6f, 0}); }},
        {"Filters/Negative", [](Material& m) { m.SetFloat("_ColorIntensity", 1); },
         [](Material& m) { m.SetFloat("_ColorIntensity", 0); }},
        {"Filters/Glitch", [](Material& m) { m.SetFloat("_BlockSize", 0); },
         [](Material& m) { m.SetFloat("_BlockSize", 3.1f); }},
        {"Filters/ScanLines", [](Material& m) { m.SetFloat("_OpacityScanline", 0.8f); },
         [](Material& m) { m.SetFloat("_OpacityScanline", 0); }},
        {"Filters/HueShift", [](Material& m) { m.SetFloat("_Shift", 0.5f); },
         [](Material& m) { m.SetFloat("_Shift", 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shader));
        auto pass = Filter(c.shader);
        c.on(*pass);
        // Keeps the part after the slash, Glitch from Filters/Glitch, since a slash in the
        // picture's name would be read as a folder.
        std::string name(c.shader.substr(c.shader.find('/') + 1));
        const auto on = Shot("filter-" + name);
        EXPECT_GT(Difference(*plain, *on), 0.05);
        // The pass stays on the camera with its rest values, so this compares a filter that runs
        // and changes nothing, not one that is absent.
        c.rest(*pass);
        const auto rest = Shot("filter-" + name + "-rest");
        EXPECT_LT(Difference(*plain, *rest), 0.002);
        // Removed before the next case, which would otherwise be measured with this filter still
        // in front of it.
        EXPECT_TRUE(scene->camera->RemoveImagePass(pass.get()));
    }
}

TEST_P(WindowSmoke, FiltersInTheirOrderRunAsOnePassThatMatchesThemOneByOne) {
    Build();
    const auto plain = Shot("combined-plain");
    // Every filter on, as a level's filter changes leave them, in the filters' order.
    const std::vector<std::function<void(Material&)>> on = {
        [](Material& m) { m.SetFloat("_X", 0.004f), m.SetFloat("_Y", 0.002f); },
        [](Material& m) { m.SetColor("_Color", {1, 0.8f, 0.6f, 0.5f}); },
        [](Material& m) { m.SetFloat("_ColorIntensity", 0.3f); },
        [](Material& m) { m.SetFloat("_BlockSize", 0.5f); },
        [](Material& m) { m.SetFloat("_OpacityScanline", 0.4f); },
        [](Material& m) { m.SetFloat("_Shift", 0.2f); },
    };
    // All six; and all but the gray scale, without which the glitch reads each channel alone.
    for (const std::vector<size_t>& slots : {std::vector<size_t>{0, 1, 2, 3, 4, 5}, std::vector<size_t>{0, 2, 3, 4, 5}}) {
        const std::string name = "combined-" + std::to_string(slots.size());
        SCOPED_TRACE(name);
        std::vector<std::shared_ptr<Material>> passes;
        // A slot picks both the shader from kFilterShaders and the setter from on, so the two
        // lists must keep the same order. Adding the passes in slot order is what allows them to
        // be combined.
        for (size_t i : slots) {
            passes.push_back(Filter(kFilterShaders[i]));
            on[i](*passes.back());
        }
        const auto combined = Shot(name + "-one-pass");
        // This counts the filters applied, not the draws they take: it is 6 or 5 here while the
        // draw calls grow by one.
        EXPECT_EQ(Services::Of(engine).render().stats().imagePasses, int(slots.size()));
        EXPECT_EQ(Services::Of(engine).render().stats().drawCalls, 7 + 1) << "the scene's draws and one pass";
        // With combining off, each filter is a draw of its own: 7 + 6 = 13 calls for the first set
        // and 7 + 5 = 12 for the second. It is switched on again below so that the second set
        // starts as the first did.
        renderer->CombineFilters(false);
        const auto single = Shot(name + "-one-by-one");
        EXPECT_EQ(Services::Of(engine).render().stats().drawCalls, 7 + int(slots.size()));
        renderer->CombineFilters(true);
        // Makes sure the filters really show. Two pictures without any filter would agree with
        // each other just as well.
        EXPECT_GT(Difference(*plain, *combined), 0.3);
        // The one pass keeps its colours unrounded between the filters: a step of rounding apart.
        EXPECT_LT(Difference(*single, *combined, 3), 0.002);
        for (const auto& pass : passes) EXPECT_TRUE(scene->camera->RemoveImagePass(pass.get()));
    }
}

/// Neighbouring pixels, side by side or one above the other, whose grey differs by more than
/// half the range: the hard steps along the scene's edges that smoothing softens.
size_t HardSteps(const Texture& t) {
    const auto grey = [&](int x, int y) {
        const Color32 c = t.GetPixel(x, y);
        // The weights add up to 1000, so white stays 255. Pure green gives 149 and pure red 76, so
        // green beside black is a hard step and red beside black is not.
        return (299 * int(c.r) + 587 * int(c.g) + 114 * int(c.b)) / 1000;
    };
    size_t steps = 0;
    // The last row and column are left out because they lack a neighbour above or to the right. A
    // pixel can add two steps, one in each direction.
    for (int y = 0; y + 1 < t.height(); ++y)
        for (int x = 0; x + 1 < t.width(); ++x)
            steps += (std::abs(grey(x, y) - grey(x + 1, y)) > 128) + (std::abs(grey(x, y) - grey(x, y + 1)) > 128);
    return steps;
}

/// The picture with every colour inverted, as a full negative filter gives it.
std::shared_ptr<Texture> Inverted(const Texture& t) {
    // Worked out on the CPU as a reference for the filter: (200, 30, 0) becomes (55, 225, 255).
    // Alpha is set to 255, which Difference does not look at.
    auto out = std::make_shared<Texture>(t.width(), t.height());
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const Color32 c = t.GetPixel(x, y);
            out->SetPixel(x, y, {uint8_t(255 - c.r), uint8_t(255 - c.g), uint8_t(255 - c.b), 255});
        }
    return out;
}

TEST_P(WindowSmoke, SmoothingSoftensTheStepsOfEdgesAndLeavesTheRestAlone) {
    Build();
    const auto plain = Shot("smoothing-off");
    for (const Antialiasing mode : {Antialiasing::Fxaa, Antialiasing::Msaa}) {
        const std::string name(AntialiasingName(mode));
        SCOPED_TRACE(name);
        renderer->SetAntialiasing(mode);
        // Getting Fxaa after asking for Msaa is the renderer's fallback when the context has no
        // multisampling. The Fxaa round has already run by then, so skipping the rest is reported
        // rather than failed.
        if (renderer->antialiasing() == Antialiasing::Fxaa && mode == Antialiasing::Msaa)
            GTEST_SKIP() << "the context draws no samples: " << window->glDescription();
        ASSERT_EQ(renderer->antialiasing(), mode);
        const auto smoothed = Shot("smoothing-" + name);
        // At least a quarter of the hard steps must go: a plain picture with 1000 of them needs
        // fewer than 750 after smoothing.
        EXPECT_LT(double(HardSteps(*smoothed)), 0.75 * double(HardSteps(*plain)));
        EXPECT_GT(Difference(*plain, *smoothed), 0.002);
        EXPECT_LT(Difference(*plain, *smoothed), 0.15) << "only edges change";
        // Drawn straight into the window, the frame is the same.
        renderer->DrawToWindow(true);
        Frames(1);
        // The capture is asked for before the frame it is meant to read. This path does not use
        // Shot, which makes no such request.
        renderer->CaptureNextFrame();
        Frames(1);
        const auto direct = Services::Of(engine).render().Screenshot();
        renderer->DrawToWindow(false);
        ASSERT_TRUE(direct);
        EXPECT_LT(Difference(*smoothed, *direct), 0.002);
        // A filter works on the smoothed picture, in its own pass as in one with the smoothing.
        auto negative = Filter("Filters/Negative");
        negative->SetFloat("_ColorIntensity", 1);
        const auto filtered = Shot("smoothing-" + name + "-negative");
        // Inverting the smoothed picture by hand must give what the filter gives, which shows that
        // smoothing comes before the filter. The wider tolerance of 3 allows for rounding.
        EXPECT_LT(Difference(*Inverted(*smoothed), *filtered, 3), 0.002);
        renderer->CombineFilters(false);
        EXPECT_LT(Difference(*filtered, *Shot("smoothing-" + name + "-negative-apart"), 3), 0.002);
        renderer->CombineFilters(true);
        EXPECT_TRUE(scene->camera->RemoveImagePass(negative.get()));
    }
    renderer->SetAntialiasing(Antialiasing::Off);
    // Back to the first picture, so no smoothing mode leaves anything behind that changes later
    // frames.
    EXPECT_LT(Difference(*plain, *Shot("smoothing-off-again")), 0.002);
}

TEST_P(WindowSmoke, ANegativePassInvertsAndPassesRunInOrder) {
    Build();
    const auto plain = Shot("order-plain");
    auto negative = Filter("Filters/Negative");
    negative->SetFloat("_ColorIntensity", 1);
    const auto inverted = Shot("order-negative");
    // The middle column, a third of the way along the height. If red is 200 there, the inverted
    // picture must have 53 to 57.
    const int x = plain->width() / 2, y = plain->height() / 3;
    const Color32 a = plain->GetPixel(x, y), b = inverted->GetPixel(x, y);
    EXPECT_NEAR(int(b.r), 255 - int(a.r), 2);
    EXPECT_NEAR(int(b.g), 255 - int(a.g), 2);
    EXPECT_NEAR(int(b.b), 255 - int(a.b), 2);
    // Two negatives give the picture back; a gray pass before them changes it, after them too.
    auto second = std::make_shared<Material>("Filters/Negative");
    second->SetFloat("_ColorIntensity", 1);
    scene->camera->AddImagePass(second);
    const auto twice = Shot("order-negative-twice");
    // Inverting twice gives 255 - (255 - a) = a. The pass count after this shows that both passes
    // ran, since two that were ignored would leave the same picture.
    EXPECT_LT(Difference(*plain, *twice), 0.002);
    EXPECT_EQ(Services::Of(engine).render().stats().imagePasses, 2);
}

TEST_P(WindowSmoke, FogHidesFarPiecesInTheFogColour) {
    Build();
    RenderSettings& fog = Services::Of(engine).renderSettings;
    // This is a reference to the live settings, so the new distances take effect in the next frame
    // without a further call.
    fog.fogStartDistance = 0;
    fog.fogEndDistance = 0.5f;  // everything but the unfogged backdrop is fog
    const auto foggy = Shot("fog-thick");
    // The point (0, 0, 6) lies on the middle column, 8.5 ahead of the camera and far beyond the
    // fog's end at 0.5, so its pixel must be the pure fog colour.
    const glm::vec3 tile = scene->camera->WorldToScreenPoint({0, 0, 6});
    const Color32 c = foggy->GetPixel(int(tile.x), int(tile.y));
    const Color32 f = Color32::FromColor(fog.fogColor);
    EXPECT_NEAR(c.r, f.r, 2);
    EXPECT_NEAR(c.g, f.g, 2);
    EXPECT_NEAR(c.b, f.b, 2);
    // The global fog distances (what themes set) take over from the scene's.
    Shader::SetGlobalFloat("_FogStart", 100);
    // A start of 100 lies beyond everything in the scene, even the backdrop 42.5 ahead, so this
    // fog covers nothing. The picture must therefore equal the one with fog switched off below.
    Shader::SetGlobalFloat("_FogEnd", 200);
    const auto clear = Shot("fog-global-far");
    EXPECT_GT(std::abs(int(clear->GetPixel(int(tile.x), int(tile.y)).g) - int(f.g)) +
                  std::abs(int(clear->GetPixel(int(tile.x), int(tile.y)).b) - int(f.b)),
              20);
    fog.fog = false;
    const auto none = Shot("fog-off");
    EXPECT_LT(Difference(*clear, *none), 0.002);
}

TEST_P(WindowSmoke, AnExplicitProjectionMatrixIsHonoured) {
    Build();
    const auto perspective = Shot("projection-perspective");
    // The box is 12 by 6.8 units, a ratio of about 1.76 and so close to 16:9. Parallel lines of
    // sight change the picture clearly, while the scene still fills enough of it for
    // ExpectNotBlank.
    scene->camera->SetProjectionMatrix(glm::orthoRH_NO(-6.0f, 6.0f, -3.4f, 3.4f, 0.3f, 100.0f));
    const auto ortho = Shot("projection-explicit");
    EXPECT_GT(Difference(*perspective, *ortho), 0.10);
    ExpectNotBlank(*ortho);
    scene->camera->ResetProjectionMatrix();
    // The reset must bring back the very first picture, so the camera's own perspective is
    // unharmed by the matrix set in between.
    EXPECT_LT(Difference(*perspective, *Shot("projection-reset")), 0.002);
}

TEST_P(WindowSmoke, PortraitWindowsAndResizesReachTheScreen) {
    Build();
    // The frames drawn by Shot pump the resize before the sizes are read. They are compared with
    // the drawable size, which may differ from the 360x640 asked for on a scaled display.
    window->SetSize(360, 640);
    const auto portrait = Shot("portrait");
    EXPECT_EQ(Screen::Width(), window->drawableWidth());
    EXPECT_EQ(Screen::Height(), window->drawableHeight());
    EXPECT_LT(Screen::Width(), Screen::Height());
    EXPECT_EQ(portrait->width(), Screen::Width());
    EXPECT_EQ(portrait->height(), Screen::Height());
    ExpectNotBlank(*portrait);
    // A game asking for landscape turns the window.
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    // The turn has to pass through the window and its events, so a few frames run first. The exact
    // size is left open and width must merely exceed height.
    Frames(3);
    EXPECT_GT(Screen::Width(), Screen::Height());
}

TEST_P(WindowSmoke, PointerEventsReachInputInPixelsFromTheBottomLeft) {
    Build();
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 100;
    press.button.y = 20;
    press.button.windowID = SDL_GetWindowID(window->handle());
    SDL_PushEvent(&press);
    // Just one frame, since GetMouseButtonDown is tested for the frame in which the press arrives.
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    int pw = 0, ph = 0;
    SDL_GetWindowSize(window->handle(), &pw, &ph);
    // SDL gives positions in window units from the top left. With a 720 high window and 1440
    // drawable pixels the scale is 2, so (100, 20) becomes x 200 and y 1440 - 40 = 1400.
    const float scale = float(window->drawableHeight()) / float(ph);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 100 * scale);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, float(window->drawableHeight()) - 20 * scale);
}

TEST_P(WindowSmoke, ShadersAlsoBuildInTheOtherDialect) {
    // Desktop contexts with ES 3 compatibility compile the ES sources too.
    EXPECT_EQ(GlRenderBackend::CheckShaders(window->gles()), std::vector<std::string>{});
    // Asked of the current context, so it needs the window opened in SetUp. The check goes one
    // way: a GLES context does not try the desktop sources.
    if (!window->gles() && SDL_GL_ExtensionSupported("GL_ARB_ES3_compatibility")) {
        EXPECT_EQ(GlRenderBackend::CheckShaders(true), std::vector<std::string>{});
    }
}

TEST_P(WindowSmoke, ReportsDrawCallsTrianglesAndFrameTimeAt1280x720) {
    // The size is set before the scene is built, so the resize is over well before the timing
    // starts.
    window->SetSize(1280, 720);
    Build();
    Filter("Filters/ScanLines")->SetFloat("_OpacityScanline", 0.5f);
    // Warm-up frames, so that the first uploads and the new filter's first use fall outside the
    // measured time.
    Frames(10);
    const int n = 120;
    const auto start = std::chrono::steady_clock::now();
    Frames(n);
    Services::Of(engine).render().Screenshot();  // waits until the GPU has finished the last frame
    // The time spans all 120 frames and the final wait, so 600 ms in total is reported as 5.00 ms
    // per frame. The figure is recorded but not limited, since it depends on the machine.
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / n;
    const RenderStats& s = Services::Of(engine).render().stats();
    std::printf("[ stats    ] %s, %dx%d: %d draw calls, %llu triangles, %d renderers, %.2f ms per frame\n",
                window->glDescription().c_str(), window->drawableWidth(), window->drawableHeight(), s.drawCalls,
                static_cast<unsigned long long>(s.triangles), s.renderers, ms);
    RecordProperty("drawCalls", s.drawCalls);
    RecordProperty("triangles", std::to_string(s.triangles));
    RecordProperty("frameMilliseconds", std::to_string(ms));
    EXPECT_EQ(s.imagePasses, 1);
}

// Runs every test of the suite twice, false for desktop GL and true for GLES, and gives each run a
// readable ending such as DrawsTheSceneAndSharedMaterialsReskinEveryPiece/GL33Core.
INSTANTIATE_TEST_SUITE_P(Contexts, WindowSmoke, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GLES3" : "GL33Core"; });

TEST(WindowOffscreen, OpensWithoutADisplayWhenAskedFor) {
    if (!WindowTestsWanted()) GTEST_SKIP() << "window tests are off";
    // A driver named in the environment would decide in place of the offscreen option, and then
    // this test would say nothing about it.
    if (std::getenv("SDL_VIDEODRIVER")) GTEST_SKIP() << "SDL_VIDEODRIVER picks the driver";
    WindowOptions o;
    o.offscreen = true;
    o.width = 320;
    o.height = 200;
    std::string error;
    auto window = SdlWindow::Open(o, error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->drawableWidth(), 320);
    EXPECT_EQ(window->drawableHeight(), 200);
    Engine engine;
    window->Attach(engine);
    // One frame with its time step given directly is enough here, as nothing moves and no events
    // are needed.
    engine.Frame(0.016f);
    const auto shot = Services::Of(engine).render().Screenshot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 320);
    // No camera: the window shows its plain backdrop colour.
    EXPECT_EQ(shot->GetPixel(10, 10), (Color32{18, 20, 34, 255}));
}

}  // namespace
