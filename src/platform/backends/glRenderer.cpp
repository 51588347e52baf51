/*
 * Draws the engine's cameras with OpenGL or OpenGL ES. Render first settles where the frame goes
 * (straight into the window or into the offscreen target) and how it is smoothed; BindScene, the
 * passes, EndFrame and Screenshot all follow those flags. A camera draws its meshes, then
 * particles, then its full-screen passes, and the overlay comes after the last camera. EndFrame
 * belongs after Render and before the window swaps its buffers. Material values are looked up
 * through Resolve, which needs the globals that Render sets.
 */
#include "platform/backends/glRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleBurst.h"
#include "platform/RenderSettings.h"
#include "platform/Services.h"
#include "platform/Texture.h"

namespace velvane {
namespace {

// Where the light comes from: above, a little to the right and from behind the camera of a
// runner looking down the track, so tops are brightest and fronts still lit.
const glm::vec3 kLightDirection = glm::normalize(glm::vec3(0.35f, 0.85f, -0.4f));
// The window's colour while no camera draws (the menu before its scene exists).
const Color kNoCameraColor{18 / 255.0f, 20 / 255.0f, 34 / 255.0f, 1};

// Matches the attribute pointers set in the constructor: position at 0, uv at 2, color at 4 floats
// at 3.
struct ParticleVertex {
    float position[3];
    float uv[2];
    float color[4];
};

glm::vec4 ShaderDefaultOf(const ShaderSource& s, std::string_view name, const glm::vec4& fallback) {
    for (const ShaderDefault& d : s.defaults)
        if (d.name == name) return d.value;
    return fallback;
}

}  // namespace

// Needs a current context, since the plain variant of the built-in shaders is compiled at once. A
// shader that fails is left out of `programs`, so Program answers null for it and the rest still
// draws.
GlRenderBackend::GlRenderBackend(bool gles, std::shared_ptr<const GlSurface> s)
    : esContext(gles), surface(std::move(s)) {
    for (const ShaderSource& s : BuiltinShaders()) {
        std::string error;
        auto p = GlProgram::Build(s, gles, error);
        if (!p) {
            shaderErrors.push_back(std::string(s.name) + ": " + error);
            Log::Error("the shader \"" + std::string(s.name) + "\" does not build: " + error);
            continue;
        }
        // The other variants are built when first drawn with.
        const size_t variants = size_t(1) << s.switches.size();
        // One slot per combination of switches: 3 switches give 8 slots, and slot 0 has them all
        // off. The address of `s` is kept for building the others later.
        Variants v{&s, std::vector<std::unique_ptr<GlProgram>>(variants), std::vector<bool>(variants, false)};
        v.built[0] = std::move(p);
        v.tried[0] = true;
        programs.emplace(s.name, std::move(v));
    }
    glGenBuffers(1, &instanceBuffer);
    stream = GlMeshes::MakeStream();
    // A core profile draws nothing without a vertex array bound, even when the shader reads no
    // attributes; the full-screen passes use this one.
    glGenVertexArrays(1, &emptyVao);
    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleVertices);
    glGenBuffers(1, &particleIndices);
    // The vertex array remembers the index buffer and the buffer behind each attribute pointer, so
    // both are bound while it is, and drawing only has to bind the array again.
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIndices);
    const auto stride = GLsizei(sizeof(ParticleVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
    glBindVertexArray(0);
    CheckErrors();
}

GlRenderBackend::~GlRenderBackend() {
    if (!Alive()) {
        // Deleting the context freed everything; GL calls now would reach no context.
        meshes.Forget();
        textures.Forget();
        target.Forget();
        for (auto& [_, v] : programs)
            for (auto& p : v.built)
                if (p) p->Forget();
        return;
    }
    // Only the bare GL names are deleted here; the target and the programs free theirs in their
    // own destructors, which run after this body with the context still alive.
    glDeleteBuffers(1, &instanceBuffer);
    GlMeshes::Release(stream);
    glDeleteBuffers(1, &particleVertices);
    glDeleteBuffers(1, &particleIndices);
    glDeleteVertexArrays(1, &particleVao);
    glDeleteVertexArrays(1, &emptyVao);
}

// --- Frame -----------------------------------------------------------------------------------

void GlRenderBackend::Render(Engine& engine) {
    if (!Alive()) return;
    Services& services = Services::Of(engine);
    // Resolve and UseProgram read these pointers, so they are set before anything is drawn.
    globals = &services.shaderGlobals;
    settings = &services.renderSettings;
    time = float(engine.time.time);
    // The frame defaults are the last place Resolve looks, so a material or a global value of the
    // same name wins over the render settings.
    frameDefaults.SetFloat("_FogStart", settings->fogStartDistance);
    frameDefaults.SetFloat("_FogEnd", settings->fogEndDistance);

    target.Resize(surface->width, surface->height);
    RenderStats stats;
    const std::vector<Camera*> cameras = services.renderables.CamerasInOrder();
    // Tests every camera but the last. The check for an empty list is needed because end() - 1
    // does not exist there.
    const bool earlierPassFree = std::all_of(cameras.begin(), cameras.empty() ? cameras.end() : cameras.end() - 1,
                                             [](const Camera* c) { return c->ImagePasses().empty(); });
    // Straight into the window when at most the last camera has passes: its last pass then
    // writes the window; without passes the cameras draw there themselves.
    const bool direct = toWindow && earlierPassFree;
    const bool lastHasPasses = !cameras.empty() && !cameras.back()->ImagePasses().empty();
    // The multisampled picture holds the cameras' drawing until the last one is done, so no
    // pass may read the picture before then.
    frameSmoothing = cameras.empty() || (smoothing == Antialiasing::Msaa && !(earlierPassFree && target.multisampled()))
                         ? Antialiasing::Off
                         : smoothing;
    // The cameras may draw into the window only when nothing has to read their picture afterwards,
    // neither a pass nor the smoothing.
    sceneInWindow = direct && !lastHasPasses && frameSmoothing == Antialiasing::Off;
    // Tells where the finished frame ends up. With Fxaa and no passes the smoothing pass writes
    // the window, so this is true though the scene was drawn offscreen. With Msaa and no passes,
    // Resolve leaves the frame in the target, so it is false and EndFrame copies it.
    frameInWindow = direct && (lastHasPasses || frameSmoothing != Antialiasing::Msaa);
    BindScene();
    // A first camera that does not clear its background clears only depth, and would draw over
    // whatever the buffer held before.
    if (cameras.empty() || !cameras.front()->clearToBackground) {
        // glClear obeys the scissor test and the depth mask, and either may be left over from the
        // previous frame.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(kNoCameraColor.r, kNoCameraColor.g, kNoCameraColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Only the last camera may resolve, smooth or write the window, as the earlier ones are still
    // building up the picture.
    for (size_t i = 0; i < cameras.size(); ++i)
        RenderCamera(*cameras[i], services, stats, i + 1 == cameras.size(), direct && i + 1 == cameras.size());
    if (overlay) {
        if (frameInWindow) glBindFramebuffer(GL_FRAMEBUFFER, 0);
        else target.BindCurrent();
        // Collects the renderer's own errors first; otherwise ForgiveDesktopOnlyCalls would drop
        // its invalid enums together with the overlay's.
        CheckErrors();
        overlay(target.width(), target.height());
        if (esContext) ForgiveDesktopOnlyCalls();
    }
    frameStats = stats;
    rendered = true;
    if (++frames % 120 == 0) {
        meshes.Sweep();
        textures.Sweep();
    }
    CheckErrors();
}

void GlRenderBackend::EndFrame() {
    if (!Alive() || !rendered) return;
    // Copied before the buffers swap, so the window shows it in this frame.
    if (!frameInWindow) target.BlitTo(0);
    // A captured picture lasts for one frame, and a request is used up even when the frame is
    // offscreen, because Screenshot can read the target directly then.
    captured = nullptr;
    if (captureNext && frameInWindow) captured = PictureOf(GlFrameTarget::ReadWindow(target.width(), target.height()));
    captureNext = false;
    CheckErrors();
}

std::shared_ptr<Texture> GlRenderBackend::PictureOf(const std::vector<uint8_t>& pixels) const {
    auto shot = std::make_shared<Texture>(target.width(), target.height());
    shot->name = "Screenshot";
    for (int y = 0; y < shot->height(); ++y)
        for (int x = 0; x < shot->width(); ++x) {
            // Four bytes a pixel, rows without padding: in a picture 10 wide, pixel (3, 2) starts
            // at byte (2 * 10 + 3) * 4 = 92. Both sides count rows from the bottom, so nothing is
            // flipped.
            const size_t i = (size_t(y) * size_t(shot->width()) + size_t(x)) * 4;
            // The window shows no alpha: a translucent piece leaves no hole in the picture.
            shot->SetPixel(x, y, {pixels[i], pixels[i + 1], pixels[i + 2], 255});
        }
    return shot;
}

std::shared_ptr<Texture> GlRenderBackend::Screenshot() {
    if (!Alive() || !rendered) return nullptr;
    // The window cannot be read back after its swap, so this is the picture EndFrame took, or null
    // when none was requested for that frame.
    if (frameInWindow) return captured;
    return PictureOf(target.ReadPixels());
}

void GlRenderBackend::SetAntialiasing(Antialiasing wanted) {
    if (!Alive()) return;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const GLubyte* renderer = glGetString(GL_RENDERER);
    smoothing = ResolveAntialiasing(wanted, renderer ? reinterpret_cast<const char*>(renderer) : "", maxSamples);
    // Never asks for more samples than the driver allows. The target only notes the number; its
    // buffers change at the Resize in the next Render.
    target.SetSamples(smoothing == Antialiasing::Msaa ? std::min(kMsaaSamples, int(maxSamples)) : 0);
    CheckErrors();
}

// Called again for each camera, because the passes of the one before may have left another
// framebuffer bound.
void GlRenderBackend::BindScene() const {
    if (frameSmoothing == Antialiasing::Msaa) {
        target.BindMultisampled();
        return;
    }
    if (!sceneInWindow) {
        target.BindCurrent();
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, target.width(), target.height());
}

void GlRenderBackend::RenderCamera(const Camera& camera, Services& services, RenderStats& stats, bool last,
                                   bool lastPassToWindow) {
    CameraFrame cam;
    cam.view = camera.worldToCameraMatrix();
    cam.viewProj = camera.projectionMatrix() * cam.view;
    cam.position = camera.transform().position();
    cam.right = camera.transform().right();
    cam.up = camera.transform().up();

    BindScene();
    // The state is set in full for each camera, since passes, particles and the overlay leave
    // depth testing, blending, culling or the scissor test changed.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Meshes wind clockwise seen from the front (a left-handed world).
    glFrontFace(GL_CW);
    if (camera.clearToBackground) {
        const Color& bg = camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // The colours of the earlier cameras stay, but their depth goes, so this camera's pieces
        // are drawn on top of them.
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    const std::vector<DrawItem> items = CollectDrawList(services.renderables, camera);
    ++stats.cameras;
    stats.renderers += int(items.size());
    stats.batches += CountBatches(items);
    // Blending is decided per material by Translucent, which also looks at global values and so
    // needs `globals` to be set.
    batches.Build(items, cam.position, meshes, [this](const Material* m) { return Translucent(m); });
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Replaces the previous camera's instances. The identity in slot 0 means there is always
    // something to upload.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batches.instances().size() * sizeof(GlInstance)),
                 batches.instances().data(), GL_STREAM_DRAW);
    GlMeshes::StreamInto(stream, batches.vertices(), batches.indices());

    bool blending = false;
    for (const GlDraw& d : batches.draws()) {
        // Build puts opaque draws first, so blending is switched on once and stays on. With depth
        // writes off, translucent pieces are still hidden by opaque ones but do not hide one
        // another.
        if (d.translucent && !blending) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        DrawBatch(d, cam, stats);
    }
    // Set again for the particles, as a camera without translucent draws never switched blending
    // on.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawParticles(services.renderables.Bursts(), cam, stats);
    // Depth writes must be back on before the next clear, which would otherwise leave the depth
    // buffer as it is.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    // The passes sample the target's plain texture, so the samples have to be averaged into it
    // first.
    if (last && frameSmoothing == Antialiasing::Msaa) target.Resolve();
    DrawPasses(camera.ImagePasses(), stats, lastPassToWindow, last && frameSmoothing == Antialiasing::Fxaa);
    glBindVertexArray(0);
}

// An alpha of 0.5 blends; 0.9995 counts as opaque, which leaves room for rounding. A colour that
// is missing or is not a vec4 counts as opaque too.
bool GlRenderBackend::Translucent(const Material* m) const {
    const MaterialValue* c = Resolve(m, "_Color");
    const glm::vec4* color = c ? std::get_if<glm::vec4>(c) : nullptr;
    return color && color->a < 0.999f;
}

// --- Draws -----------------------------------------------------------------------------------

void GlRenderBackend::DrawBatch(const GlDraw& d, const CameraFrame& cam, RenderStats& stats) {
    const GlProgram* program = SurfaceProgram(d.material);
    if (!program) return;
    UseProgram(*program, &cam);
    BindProperties(*program, d.material);
    ApplyCull(d.material);
    // A merged draw has no mesh and reads its own range of the shared stream; an instanced one
    // uses the whole index range of its mesh.
    const GlMesh& mesh = d.mesh ? *d.mesh : stream;
    const size_t count = d.mesh ? size_t(mesh.indexCount) : d.indexCount;
    // The draw call below has no parameter for a first instance, so the starting slot is handed
    // over when the instance data is bound.
    GlMeshes::BindInstances(mesh, instanceBuffer, d.firstInstance);
    // The offset is in bytes: firstIndex 6 with 4-byte indices gives 24.
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(d.firstIndex * sizeof(uint32_t)), GLsizei(d.instances));
    ++stats.drawCalls;
    stats.triangles += d.triangles;
}

// Draws the living bursts with one call per material, wherever they stand in the list; `drawn`
// marks those already taken into an earlier batch. Relies on RenderCamera having blending on and
// depth writes off.
void GlRenderBackend::DrawParticles(const std::vector<ParticleBurst*>& bursts, const CameraFrame& cam,
                                    RenderStats& stats) {
    const GlProgram* program = Program("Particles");
    if (!program) return;
    // Half the camera's axes, so that `size` is the full edge of a quad facing the camera: size 2
    // reaches 1 to each side of the centre.
    const glm::vec3 right = cam.right * 0.5f, up = cam.up * 0.5f;
    std::vector<bool> drawn(bursts.size(), false);
    for (size_t first = 0; first < bursts.size(); ++first) {
        if (drawn[first] || !bursts[first]->isAlive()) continue;
        const Material* material = bursts[first]->material.get();
        std::vector<ParticleVertex> vertices;
        for (size_t k = first; k < bursts.size(); ++k) {
            const ParticleBurst& burst = *bursts[k];
            if (drawn[k] || !burst.isAlive() || burst.material.get() != material) continue;
            drawn[k] = true;
            const Color& c = burst.color;
            const glm::vec3 r = right * burst.size, u = up * burst.size;
            for (const Particle& p : burst.particles()) {
                // Full strength while remaining() is at least 1, then a linear fade: 0.25 left
                // gives a quarter of the burst's alpha.
                const float a = c.a * std::clamp(p.remaining(), 0.0f, 1.0f);
                const glm::vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
                const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                for (int i = 0; i < 4; ++i)
                    vertices.push_back({{corners[i].x, corners[i].y, corners[i].z}, {uvs[i][0], uvs[i][1]}, {c.r, c.g, c.b, a}});
            }
        }
        const size_t quads = vertices.size() / 4;
        if (quads == 0) continue;
        // Must come before the index upload, which goes to the index buffer of whichever vertex
        // array is bound.
        glBindVertexArray(particleVao);
        // The index pattern is the same for any particles, so the buffer is refilled only when it
        // has to grow, at least doubling: from 100, a need of 120 gives 200 and a need of 500
        // gives 500.
        if (quads > particleCapacity) {
            particleCapacity = std::max(quads, particleCapacity * 2);
            std::vector<uint32_t> indices;
            indices.reserve(particleCapacity * 6);
            // Two triangles a quad over its four corners: quad 1 gets 4, 5, 6, 4, 6, 7.
            for (uint32_t q = 0; q < uint32_t(particleCapacity); ++q)
                for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                         GL_STATIC_DRAW);
        }
        glBindBuffer(GL_ARRAY_BUFFER, particleVertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(ParticleVertex)), vertices.data(),
                     GL_STREAM_DRAW);
        UseProgram(*program, &cam);
        BindProperties(*program, material);
        // The quads show from both sides whatever the last mesh set; ApplyCull sets culling again
        // for the next mesh.
        glDisable(GL_CULL_FACE);
        glBindVertexArray(particleVao);
        glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        ++stats.batches;
        stats.particles += int(quads);
        stats.triangles += 2 * uint64_t(quads);
    }
}

namespace {

/// The slot of a built-in filter shader in the filters' order, or -1.
int FilterSlot(const Material& m) {
    for (size_t i = 0; i < std::size(kFilterShaders); ++i)
        if (m.shader == kFilterShaders[i]) return int(i);
    return -1;
}

}  // namespace

// Runs the passes in order, joining neighbouring filters into one draw where it can.
// `lastToWindow` sends the final draw to the window, and `smooth` asks for the antialiasing to
// happen before the first pass takes effect.
void GlRenderBackend::DrawPasses(const std::vector<std::shared_ptr<Material>>& passes, RenderStats& stats,
                                 bool lastToWindow, bool smooth) {
    // Smoothing can only join a first pass that is itself a filter. In the other cases it is a
    // draw of its own, which is also the last one when there are no passes.
    if (smooth && (passes.empty() || !combineFilters || FilterSlot(*passes.front()) < 0)) {
        DrawPass(antialiasPass, Program(kAntialias), stats, lastToWindow && passes.empty());
        smooth = false;
    }
    for (size_t first = 0; first < passes.size();) {
        // A run of filters each later in the filters' order than the one before it is one pass.
        size_t end = first + 1;
        // One bit per filter slot: slots 0, 1, 0 give a run with variant 1 | 2 = 3 and then slot 0
        // alone. Slots must strictly rise, so a repeated filter starts a new run instead of
        // vanishing into a bit already set.
        unsigned variant = 0;
        if (int slot = FilterSlot(*passes[first]); slot >= 0 && combineFilters) {
            variant = 1u << slot;
            for (int next; end < passes.size() && (next = FilterSlot(*passes[end])) > slot; ++end, slot = next)
                variant |= 1u << next;
        }
        // The smoothing goes into the first run, even a run of one filter.
        if (smooth && first == 0) variant |= kCombinedSmoothing;
        const bool toWindowNow = lastToWindow && end == passes.size();
        if (end - first == 1 && !(variant & kCombinedSmoothing)) {
            DrawPass(*passes[first], PassProgram(*passes[first]), stats, toWindowNow);
        } else {
            // Starts from an empty material, so no values stay from an earlier run. Where two
            // filters set the same name, the later one wins; textures are not carried over.
            combinedPass = Material(std::string(kCombinedFilters));
            for (size_t i = first; i < end; ++i)
                for (const auto& [name, value] : passes[i]->All()) {
                    if (const float* f = std::get_if<float>(&value)) combinedPass.SetFloat(name, *f);
                    else if (const glm::vec4* v = std::get_if<glm::vec4>(&value)) combinedPass.SetVector(name, *v);
                }
            DrawPass(combinedPass, Program(kCombinedFilters, variant), stats, toWindowNow);
        }
        // Counts the passes asked for; the draw calls counted in DrawPass may be fewer.
        stats.imagePasses += int(end - first);
        first = end;
    }
}

// Reads the current picture and writes the other texture or the window, since GL leaves sampling a
// texture while drawing into it undefined.
void GlRenderBackend::DrawPass(const Material& pass, const GlProgram* program, RenderStats& stats,
                               bool toWindowNow) {
    if (!program) {
        // The picture must still reach the window.
        if (toWindowNow) target.BlitTo(0);
        return;
    }
    if (toWindowNow) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, target.width(), target.height());
    } else {
        target.BindOther();
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    UseProgram(*program, nullptr);
    BindProperties(*program, &pass, target.currentTexture());
    glBindVertexArray(emptyVao);
    // No attributes are bound, so only the vertex count matters: one triangle is 3 vertices, while
    // 100 blocks are 200 triangles and 600 vertices.
    const int triangles = program->drawsBlocks() ? 2 * PassBlocks(target.width(), target.height()) : 1;
    glDrawArrays(GL_TRIANGLES, 0, 3 * triangles);
    // Makes this output the next pass's input. A draw into the window leaves the target alone, so
    // there is nothing to swap.
    if (!toWindowNow) target.Swap();
    ++stats.drawCalls;
    ++stats.batches;
    stats.triangles += uint64_t(triangles);
}

// --- Programs and properties -----------------------------------------------------------------

const GlProgram* GlRenderBackend::Program(std::string_view name, unsigned variant) {
    auto it = programs.find(name);
    if (it == programs.end()) return nullptr;
    Variants& v = it->second;
    // A variant beyond the shader's switches falls back to the plain program.
    if (variant >= v.built.size()) variant = 0;
    if (!v.tried[variant]) {
        // Marked before building, so that a variant that fails is compiled once and not again for
        // each draw.
        v.tried[variant] = true;
        std::string error;
        v.built[variant] = GlProgram::Build(*v.source, esContext, error, variant);
        if (!v.built[variant]) WarnOnce("a variant of the shader \"" + std::string(name) + "\" does not build: " + error);
    }
    // Slot 0 is always filled, because the constructor stores only shaders whose plain variant was
    // built.
    return v.built[variant] ? v.built[variant].get() : v.built[0].get();
}

// Sets bit i when switch i's property is on for this material. A float is put into the alpha place
// so that one test serves both kinds: 0.5 on switch 1 gives variant 2, and a colour with alpha 0
// counts as off.
unsigned GlRenderBackend::SurfaceVariant(const GlProgram& base, const Material* m) const {
    unsigned variant = 0;
    const std::vector<ShaderSwitch>& switches = base.source().switches;
    for (size_t i = 0; i < switches.size(); ++i) {
        const MaterialValue* v = Resolve(m, switches[i].property);
        glm::vec4 value = ShaderDefaultOf(base.source(), switches[i].property, glm::vec4(0.0f));
        if (const float* f = v ? std::get_if<float>(v) : nullptr) value = glm::vec4(0, 0, 0, *f);
        if (const glm::vec4* c = v ? std::get_if<glm::vec4>(v) : nullptr) value = *c;
        if (value.a != 0.0f) variant |= 1u << i;
    }
    return variant;
}

const GlProgram* GlRenderBackend::SurfaceProgram(const Material* m) {
    std::string_view name = m ? std::string_view(m->shader) : std::string_view("Standard");
    const GlProgram* base = Program(name);
    // A full-screen shader is turned down as well, since it is not made for drawing meshes.
    if (!base || base->source().kind != ShaderKind::Surface) {
        WarnOnce("there is no surface shader \"" + std::string(name) + "\"; \"Standard\" draws in its place");
        name = "Standard";
        base = Program(name);
        // Happens when \"Standard\" itself did not build; DrawBatch then skips the draw.
        if (!base) return nullptr;
    }
    const unsigned variant = SurfaceVariant(*base, m);
    return variant ? Program(name, variant) : base;
}

// May still be null when the replacement did not build, which DrawPass handles.
const GlProgram* GlRenderBackend::PassProgram(const Material& m) {
    if (const GlProgram* p = Program(m.shader); p && p->source().kind == ShaderKind::ImagePass) return p;
    WarnOnce("there is no full-screen shader \"" + m.shader + "\"; the pass leaves the picture as it is");
    return Program("Hidden/Copy");
}

void GlRenderBackend::UseProgram(const GlProgram& p, const CameraFrame* cam) {
    glUseProgram(p.id());
    const GlProgram::Builtins& b = p.builtins();
    // Full-screen passes have no camera and leave these uniforms as they are. GL ignores a
    // location of -1, so uniforms the program lacks need no check here.
    if (cam) {
        glUniformMatrix4fv(b.view, 1, GL_FALSE, glm::value_ptr(cam->view));
        glUniformMatrix4fv(b.viewProj, 1, GL_FALSE, glm::value_ptr(cam->viewProj));
        glUniform3f(b.cameraPos, cam->position.x, cam->position.y, cam->position.z);
    }
    glUniform3f(b.lightDir, kLightDirection.x, kLightDirection.y, kLightDirection.z);
    const Color& ambient = settings->ambientLight;
    glUniform4f(b.ambient, ambient.r, ambient.g, ambient.b, ambient.a);
    const Color& fog = settings->fogColor;
    glUniform4f(b.fogColor, fog.r, fog.g, fog.b, fog.a);
    glUniform1f(b.fogOn, settings->fog ? 1.0f : 0.0f);
    const auto w = float(target.width()), h = float(target.height());
    // Resize keeps both sides at 1 or more, so the division holds: 800 x 600 gives 800, 600,
    // 0.00125 and about 0.00167.
    glUniform4f(b.screenParams, w, h, 1.0f / w, 1.0f / h);
    glUniform1f(b.time, time);
}

// The material's own value comes before the global one, and that before the frame's default. Null
// means that the caller falls back on the shader's default.
const MaterialValue* GlRenderBackend::Resolve(const Material* m, std::string_view name) const {
    if (m)
        if (const MaterialValue* own = m->Find(name)) return own;
    if (const MaterialValue* global = globals->Find(name)) return global;
    return frameDefaults.Find(name);
}

void GlRenderBackend::BindProperties(const GlProgram& p, const Material* m, unsigned picture) {
    for (const GlProgram::Property& prop : p.properties()) {
        const MaterialValue* v = Resolve(m, prop.name);
        // Where the shader names no default, a texture counts as white and any other value as
        // zero.
        glm::vec4 value = ShaderDefaultOf(p.source(), prop.name, prop.unit >= 0 ? glm::vec4(1.0f) : glm::vec4(0.0f));
        if (prop.unit >= 0) {
            unsigned id = 0;
            // In a pass, the picture so far takes the place of whatever the material has as its
            // main texture.
            if (picture && prop.name == "_MainTex") id = picture;
            else if (const auto* t = v ? std::get_if<std::shared_ptr<Texture>>(v) : nullptr; t && *t)
                id = textures.Get(*t);
            else id = textures.Solid(value);
            glActiveTexture(GL_TEXTURE0 + GLenum(prop.unit));
            glBindTexture(GL_TEXTURE_2D, id);
            continue;
        }
        // A value of the other kind (a colour where a float is used) counts as unset.
        if (const float* f = v ? std::get_if<float>(v) : nullptr; f && prop.type == GL_FLOAT) value.x = *f;
        if (const glm::vec4* c = v ? std::get_if<glm::vec4>(v) : nullptr; c && prop.type != GL_FLOAT) value = *c;
        // A shorter vector takes the first components of the value; uniforms of other types are
        // left alone.
        switch (prop.type) {
            case GL_FLOAT: glUniform1f(prop.location, value.x); break;
            case GL_FLOAT_VEC2: glUniform2f(prop.location, value.x, value.y); break;
            case GL_FLOAT_VEC3: glUniform3f(prop.location, value.x, value.y, value.z); break;
            case GL_FLOAT_VEC4: glUniform4f(prop.location, value.x, value.y, value.z, value.w); break;
            default: break;
        }
    }
    // Back to unit 0, so that later texture calls that do not choose a unit leave the others as
    // they are.
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderBackend::ApplyCull(const Material* m) {
    // Unset means 2, back faces culled; 1 culls front faces and 0 culls none. The value is a
    // float, so the limits lie halfway between.
    float cull = 2;
    if (const MaterialValue* v = Resolve(m, "_Cull"))
        if (const float* f = std::get_if<float>(v)) cull = *f;
    if (cull < 0.5f) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(cull < 1.5f ? GL_FRONT : GL_BACK);
}

unsigned GlRenderBackend::TextureName(const std::shared_ptr<Texture>& texture) {
    // 0 is GL's name for no texture.
    if (!texture || !Alive()) return 0;
    return textures.Get(texture);
}

// --- Diagnostics -----------------------------------------------------------------------------

void GlRenderBackend::WarnOnce(const std::string& text) {
    // Compares the whole text, so the same problem with another shader name is still reported
    // once.
    if (std::find(warned.begin(), warned.end(), text) != warned.end()) return;
    warned.push_back(text);
    Log::Warning(text);
}

void GlRenderBackend::ForgiveDesktopOnlyCalls() {
    // The interface's GL backend is built for desktop OpenGL: it asks for and sets state that
    // OpenGL ES lacks (the polygon mode), which ES answers with GL_INVALID_ENUM and otherwise
    // ignores. Other errors are ours to report.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        if (e != GL_INVALID_ENUM) pendingErrors.push_back(e);
}

void GlRenderBackend::CheckErrors() {
    // The errors kept back by ForgiveDesktopOnlyCalls come first, and the exchange empties the
    // list so that none is reported twice.
    for (GLenum e : std::exchange(pendingErrors, {})) ReportError(e);
    // GL can hold several error flags and hands out one per call, so it is asked until none is
    // left.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) ReportError(e);
}

void GlRenderBackend::ReportError(unsigned e) {
    // Counting goes on after the tenth, so resources() still gives the full number.
    if (++glErrorCount > 10) return;  // the first few say enough
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", e);
    Log::Error(std::string("GL error ") + code + " while drawing");
}


GlResourceStats GlRenderBackend::resources() const {
    return {meshes.uploads(), textures.uploads(), meshes.size(), textures.size(), glErrorCount, shaderErrors};
}

std::vector<std::string> GlRenderBackend::CheckShaders(bool gles) {
    std::vector<std::string> failures;
    for (const ShaderSource& s : BuiltinShaders())
        for (unsigned variant = 0; variant < (1u << s.switches.size()); ++variant) {
            std::string error;
            if (!GlProgram::Build(s, gles, error, variant))
                failures.push_back(std::string(s.name) + " (variant " + std::to_string(variant) + "): " + error);
        }
    return failures;
}

}  // namespace velvane
