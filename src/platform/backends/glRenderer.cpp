#include "platform/backends/glRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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

struct ParticleVertex {
    float position[3];
    float uv[2];
    float color[4];
};

GlInstance MakeInstance(const glm::mat4& model) {
    GlInstance out;
    std::copy_n(glm::value_ptr(model), 16, out.model);
    const glm::mat3 m(model);
    // A piece squashed flat has no inverse; its own axes are then the best guess for normals.
    const glm::mat3 n = std::abs(glm::determinant(m)) > 1e-12f ? glm::transpose(glm::inverse(m)) : m;
    std::copy_n(glm::value_ptr(n), 9, out.normal);
    return out;
}

glm::vec4 ShaderDefaultOf(const ShaderSource& s, std::string_view name, const glm::vec4& fallback) {
    for (const ShaderDefault& d : s.defaults)
        if (d.name == name) return d.value;
    return fallback;
}

}  // namespace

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
        programs.emplace(s.name, std::move(p));
    }
    glGenBuffers(1, &instanceBuffer);
    glGenVertexArrays(1, &emptyVao);
    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleVertices);
    glGenBuffers(1, &particleIndices);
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
        for (auto& [_, p] : programs) p->Forget();
        return;
    }
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteBuffers(1, &particleVertices);
    glDeleteBuffers(1, &particleIndices);
    glDeleteVertexArrays(1, &particleVao);
    glDeleteVertexArrays(1, &emptyVao);
}

// --- Frame -----------------------------------------------------------------------------------

void GlRenderBackend::Render(Engine& engine) {
    if (!Alive()) return;
    Services& services = Services::Of(engine);
    globals = &services.shaderGlobals;
    settings = &services.renderSettings;
    time = float(engine.time.time);
    frameDefaults.SetFloat("_FogStart", settings->fogStartDistance);
    frameDefaults.SetFloat("_FogEnd", settings->fogEndDistance);

    target.Resize(surface->width, surface->height);
    target.BindCurrent();
    RenderStats stats;
    const std::vector<Camera*> cameras = services.renderables.CamerasInOrder();
    if (cameras.empty() || !cameras.front()->clearToBackground) {
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(kNoCameraColor.r, kNoCameraColor.g, kNoCameraColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const Camera* camera : cameras) RenderCamera(*camera, services, stats);
    if (overlay) {
        target.BindCurrent();
        overlay(target.width(), target.height());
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
    target.BlitTo(0);
    CheckErrors();
}

std::shared_ptr<Texture> GlRenderBackend::Screenshot() {
    if (!Alive() || !rendered) return nullptr;
    const std::vector<uint8_t> pixels = target.ReadPixels();
    auto shot = std::make_shared<Texture>(target.width(), target.height());
    shot->name = "Screenshot";
    for (int y = 0; y < shot->height(); ++y)
        for (int x = 0; x < shot->width(); ++x) {
            const size_t i = (size_t(y) * size_t(shot->width()) + size_t(x)) * 4;
            shot->SetPixel(x, y, {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]});
        }
    return shot;
}

void GlRenderBackend::RenderCamera(const Camera& camera, Services& services, RenderStats& stats) {
    CameraFrame cam;
    cam.view = camera.worldToCameraMatrix();
    cam.viewProj = camera.projectionMatrix() * cam.view;
    cam.position = camera.transform().position();
    cam.right = camera.transform().right();
    cam.up = camera.transform().up();

    target.BindCurrent();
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
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    const std::vector<DrawItem> items = CollectDrawList(services.renderables, camera);
    ++stats.cameras;
    stats.renderers += int(items.size());
    stats.batches += CountBatches(items);
    std::vector<Batch> batches = MakeBatches(items, cam);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(GlInstance)), instances.data(), GL_STREAM_DRAW);

    for (const Batch& b : batches)
        if (!b.translucent) DrawBatch(b, cam, stats);
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) { return a.distance > b.distance; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Batch& b : batches)
        if (b.translucent) DrawBatch(b, cam, stats);
    for (const ParticleBurst* burst : services.renderables.Bursts())
        if (burst->isAlive()) DrawParticles(*burst, cam, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    for (const std::shared_ptr<Material>& pass : camera.ImagePasses()) DrawPass(*pass, stats);
    glBindVertexArray(0);
}

std::vector<GlRenderBackend::Batch> GlRenderBackend::MakeBatches(const std::vector<DrawItem>& items,
                                                                 const CameraFrame& cam) {
    // The draw list comes grouped by material; within a shared material, one batch per mesh.
    std::vector<Batch> out;
    std::vector<std::vector<const DrawItem*>> members;
    std::unordered_map<const Mesh*, size_t> byMesh;
    const Material* run = nullptr;
    for (const DrawItem& d : items) {
        if (d.material != run) {
            byMesh.clear();
            run = d.material;
        }
        if (!d.renderer->hasOwnMaterial()) {
            auto [it, added] = byMesh.try_emplace(d.mesh, out.size());
            if (!added) {
                members[it->second].push_back(&d);
                continue;
            }
        }
        const MaterialValue* c = Resolve(d.material, "_Color");
        const glm::vec4* color = c ? std::get_if<glm::vec4>(c) : nullptr;
        out.push_back({d.material, &d.renderer->mesh, 0, 0, color && color->a < 0.999f, 0.0f});
        members.push_back({&d});
    }
    instances.clear();
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].firstInstance = instances.size();
        out[i].count = members[i].size();
        for (const DrawItem* d : members[i]) {
            instances.push_back(MakeInstance(d->model));
            out[i].distance = std::max(out[i].distance, glm::length(glm::vec3(d->model[3]) - cam.position));
        }
    }
    return out;
}

// --- Draws -----------------------------------------------------------------------------------

void GlRenderBackend::DrawBatch(const Batch& b, const CameraFrame& cam, RenderStats& stats) {
    const GlMesh& mesh = meshes.Get(*b.mesh);
    if (mesh.indexCount == 0) return;
    const GlProgram* program = SurfaceProgram(b.material);
    if (!program) return;
    UseProgram(*program, &cam);
    BindProperties(*program, b.material);
    ApplyCull(b.material);
    GlMeshes::BindInstances(mesh, instanceBuffer, b.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.count));
    ++stats.drawCalls;
    stats.triangles += uint64_t(mesh.indexCount / 3) * b.count;
}

void GlRenderBackend::DrawParticles(const ParticleBurst& burst, const CameraFrame& cam, RenderStats& stats) {
    const GlProgram* program = Program("Particles");
    if (!program) return;
    const std::vector<Particle>& live = burst.particles();
    const glm::vec3 right = cam.right * (burst.size * 0.5f), up = cam.up * (burst.size * 0.5f);
    std::vector<ParticleVertex> vertices;
    vertices.reserve(live.size() * 4);
    for (const Particle& p : live) {
        const Color& c = burst.color;
        const float a = c.a * std::clamp(p.remaining(), 0.0f, 1.0f);
        const glm::vec3 corners[4] = {p.position - right - up, p.position + right - up, p.position + right + up,
                                      p.position - right + up};
        const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k)
            vertices.push_back({{corners[k].x, corners[k].y, corners[k].z}, {uvs[k][0], uvs[k][1]}, {c.r, c.g, c.b, a}});
    }
    glBindVertexArray(particleVao);
    if (live.size() > particleCapacity) {
        particleCapacity = std::max(live.size(), particleCapacity * 2);
        std::vector<uint32_t> indices;
        indices.reserve(particleCapacity * 6);
        for (uint32_t q = 0; q < uint32_t(particleCapacity); ++q)
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, particleVertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(ParticleVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    UseProgram(*program, &cam);
    BindProperties(*program, burst.material.get());
    glDisable(GL_CULL_FACE);
    glBindVertexArray(particleVao);
    glDrawElements(GL_TRIANGLES, GLsizei(live.size() * 6), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    ++stats.batches;
    stats.particles += int(live.size());
    stats.triangles += 2 * uint64_t(live.size());
}

void GlRenderBackend::DrawPass(const Material& pass, RenderStats& stats) {
    const GlProgram* program = PassProgram(pass);
    if (!program) return;
    target.BindOther();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    UseProgram(*program, nullptr);
    BindProperties(*program, &pass, target.currentTexture());
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    target.Swap();
    ++stats.drawCalls;
    ++stats.batches;
    ++stats.imagePasses;
    stats.triangles += 1;
}

// --- Programs and properties -----------------------------------------------------------------

const GlProgram* GlRenderBackend::Program(std::string_view name) const {
    auto it = programs.find(name);
    return it == programs.end() ? nullptr : it->second.get();
}

const GlProgram* GlRenderBackend::SurfaceProgram(const Material* m) {
    const std::string_view name = m ? std::string_view(m->shader) : std::string_view("Standard");
    if (const GlProgram* p = Program(name); p && p->source().kind == ShaderKind::Surface) return p;
    WarnOnce("there is no surface shader \"" + std::string(name) + "\"; \"Standard\" draws in its place");
    return Program("Standard");
}

const GlProgram* GlRenderBackend::PassProgram(const Material& m) {
    if (const GlProgram* p = Program(m.shader); p && p->source().kind == ShaderKind::ImagePass) return p;
    WarnOnce("there is no full-screen shader \"" + m.shader + "\"; the pass leaves the picture as it is");
    return Program("Hidden/Copy");
}

void GlRenderBackend::UseProgram(const GlProgram& p, const CameraFrame* cam) {
    glUseProgram(p.id());
    const GlProgram::Builtins& b = p.builtins();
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
    glUniform4f(b.screenParams, w, h, 1.0f / w, 1.0f / h);
    glUniform1f(b.time, time);
}

const MaterialValue* GlRenderBackend::Resolve(const Material* m, std::string_view name) const {
    if (m)
        if (const MaterialValue* own = m->Find(name)) return own;
    if (const MaterialValue* global = globals->Find(name)) return global;
    return frameDefaults.Find(name);
}

void GlRenderBackend::BindProperties(const GlProgram& p, const Material* m, unsigned picture) {
    for (const GlProgram::Property& prop : p.properties()) {
        const MaterialValue* v = Resolve(m, prop.name);
        glm::vec4 value = ShaderDefaultOf(p.source(), prop.name, prop.unit >= 0 ? glm::vec4(1.0f) : glm::vec4(0.0f));
        if (prop.unit >= 0) {
            unsigned id = 0;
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
        switch (prop.type) {
            case GL_FLOAT: glUniform1f(prop.location, value.x); break;
            case GL_FLOAT_VEC2: glUniform2f(prop.location, value.x, value.y); break;
            case GL_FLOAT_VEC3: glUniform3f(prop.location, value.x, value.y, value.z); break;
            case GL_FLOAT_VEC4: glUniform4f(prop.location, value.x, value.y, value.z, value.w); break;
            default: break;
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderBackend::ApplyCull(const Material* m) {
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
    if (!texture || !Alive()) return 0;
    return textures.Get(texture);
}

// --- Diagnostics -----------------------------------------------------------------------------

void GlRenderBackend::WarnOnce(const std::string& text) {
    if (std::find(warned.begin(), warned.end(), text) != warned.end()) return;
    warned.push_back(text);
    Log::Warning(text);
}

void GlRenderBackend::CheckErrors() {
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        if (++glErrorCount > 10) continue;  // the first few say enough
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", unsigned(e));
        Log::Error(std::string("GL error ") + code + " while drawing");
    }
}

GlResourceStats GlRenderBackend::resources() const {
    return {meshes.uploads(), textures.uploads(), meshes.size(), textures.size(), glErrorCount, shaderErrors};
}

std::vector<std::string> GlRenderBackend::CheckShaders(bool gles) {
    std::vector<std::string> failures;
    for (const ShaderSource& s : BuiltinShaders()) {
        std::string error;
        if (!GlProgram::Build(s, gles, error)) failures.push_back(std::string(s.name) + ": " + error);
    }
    return failures;
}

}  // namespace velvane
