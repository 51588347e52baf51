#pragma once
// The render backend on OpenGL 3.3 core or OpenGL ES 3.0 (through libepoxy). Made by the window
// with its context current; see glShaders.h for the shader names and material properties.
//
// Per camera (lowest depth first): clear, then one draw per material (glBatches.h), the opaque
// ones nearest first; pieces whose "_Color" is translucent come after the opaque ones, farthest
// first; then the particle bursts, one draw per material; then the camera's image passes, each a
// full-screen triangle from one picture into the other.
// Frames are drawn off screen and copied to the window in EndFrame, so Screenshot can read the
// last frame back after the window has shown it.
// Edges are smoothed (Antialiasing.h) once the last camera has drawn, before its passes: msaa
// draws the cameras into a multisampled picture and averages it into the frame's; fxaa is the
// first of the last camera's passes, folded into its filters' pass when it has one. The
// interface drawn over the frame is not smoothed again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/Antialiasing.h"
#include "platform/Material.h"
#include "platform/RenderBackend.h"
#include "platform/backends/glBatches.h"
#include "platform/backends/glFrameTarget.h"
#include "platform/backends/glProgram.h"
#include "platform/backends/glResources.h"

namespace velvane {

class Camera;
class ParticleBurst;
class Services;
struct RenderSettings;

/// What the backend holds on the GPU and how it went, for tests and diagnostics.
struct GlResourceStats {
    uint64_t meshUploads = 0;
    uint64_t textureUploads = 0;
    size_t meshes = 0;
    size_t textures = 0;
    uint64_t glErrors = 0;
    std::vector<std::string> shaderErrors;  // shaders that failed to build, with the message
};

/// What the window tells its renderer: the drawable size in pixels (frames are drawn at this
/// size) and whether the GL context still exists.
struct GlSurface {
    int width = 1;
    int height = 1;
    bool alive = true;
};

class GlRenderBackend : public RenderBackend {
public:
    /// Needs the GL context current. Once the surface is no longer alive (the window is gone)
    /// the backend makes no GL call again, not even to free its objects.
    GlRenderBackend(bool gles, std::shared_ptr<const GlSurface> surface);
    ~GlRenderBackend() override;

    void Render(Engine& engine) override;
    /// Copies the frame to the window (which then shows it).
    void EndFrame() override;
    /// The last frame, RGBA rows from the bottom up, opaque; null before the first frame, and
    /// when drawing to the window, unless that frame was captured.
    std::shared_ptr<Texture> Screenshot() override;
    /// Frames go straight into the window rather than through a picture of their own.
    void DrawToWindow(bool on) { toWindow = on; }
    /// Keeps the next frame drawn for Screenshot, read from the window before it is shown.
    void CaptureNextFrame() { captureNext = true; }
    /// Runs of the built-in filters go as one pass (on by default; off, each is a pass of its
    /// own, which the one pass must match).
    void CombineFilters(bool on) { combineFilters = on; }
    /// How edges are smoothed from the next frame on; auto (and msaa where the context has no
    /// samples) is settled here, by the context's renderer. Off at first.
    void SetAntialiasing(Antialiasing wanted);
    /// What SetAntialiasing settled on: off, fxaa or msaa.
    Antialiasing antialiasing() const { return smoothing; }

    /// Drawn after the cameras into the frame itself (the UI), so screenshots include it.
    void SetOverlay(std::function<void(int width, int height)> draw) { overlay = std::move(draw); }
    /// The GL name of `texture`'s copy, uploaded on first use and again when it changed: how the
    /// interface draws image widgets. 0 for no texture, or once the window is gone. Call it while
    /// the frame is drawn (the overlay), when the context is current.
    unsigned TextureName(const std::shared_ptr<Texture>& texture);

    bool gles() const { return esContext; }
    GlResourceStats resources() const;
    /// Builds every built-in shader in the given dialect and returns the failures; a desktop
    /// context with ES 3 compatibility can check the ES sources too.
    static std::vector<std::string> CheckShaders(bool gles);

private:
    struct CameraFrame {
        glm::mat4 view, viewProj;
        glm::vec3 position, right, up;
    };

    /// `last`: the frame's last camera, after which the picture is smoothed.
    void RenderCamera(const Camera& camera, Services& services, RenderStats& stats, bool last, bool lastPassToWindow);
    /// Binds where the cameras draw: the window or the current picture.
    void BindScene() const;
    void DrawBatch(const GlDraw& d, const CameraFrame& cam, RenderStats& stats);
    /// The live bursts, one draw for those of one material.
    void DrawParticles(const std::vector<ParticleBurst*>& bursts, const CameraFrame& cam, RenderStats& stats);
    bool Translucent(const Material* m) const;
    /// The camera's image passes; runs of the built-in filters in their own order go as one.
    /// `smooth`: the picture's edges are smoothed first (fxaa), in the first run of filters if
    /// the passes start with one, else by a pass of its own.
    void DrawPasses(const std::vector<std::shared_ptr<Material>>& passes, RenderStats& stats, bool lastToWindow,
                    bool smooth);
    void DrawPass(const Material& pass, const GlProgram* program, RenderStats& stats, bool toWindowNow);

    /// The material's program; an unknown name falls back (with one warning) to "Standard" for
    /// surfaces and "Hidden/Copy" for passes. Null only when that one did not build either.
    const GlProgram* SurfaceProgram(const Material* m);
    const GlProgram* PassProgram(const Material& m);
    /// The variant of the named shader with the switches of `variant`, built on first use; the
    /// plain one when that variant does not build.
    const GlProgram* Program(std::string_view name, unsigned variant = 0);
    /// The variant whose switches the material's properties want.
    unsigned SurfaceVariant(const GlProgram& base, const Material* m) const;
    void UseProgram(const GlProgram& p, const CameraFrame* cam);
    /// Fills the program's material uniforms; `picture` (when non-zero) is bound as "_MainTex".
    void BindProperties(const GlProgram& p, const Material* m, unsigned picture = 0);
    const MaterialValue* Resolve(const Material* m, std::string_view name) const;
    void ApplyCull(const Material* m);
    std::shared_ptr<Texture> PictureOf(const std::vector<uint8_t>& pixels) const;
    void WarnOnce(const std::string& text);
    void CheckErrors();
    void ReportError(unsigned error);
    void ForgiveDesktopOnlyCalls();
    bool Alive() const { return surface->alive; }

    bool esContext;
    std::shared_ptr<const GlSurface> surface;
    struct Variants {
        const ShaderSource* source;
        std::vector<std::unique_ptr<GlProgram>> built;  // by variant; null: not built (yet)
        std::vector<bool> tried;
    };
    std::unordered_map<std::string_view, Variants> programs;
    Material combinedPass{std::string(kCombinedFilters)};
    Material antialiasPass{std::string(kAntialias)};
    std::vector<std::string> shaderErrors;
    GlMeshes meshes;
    GlTextures textures;
    GlFrameTarget target;
    GlBatches batches;
    GlMesh stream;  // the merged pieces of the frame's draws
    unsigned instanceBuffer = 0;
    unsigned particleVao = 0, particleVertices = 0, particleIndices = 0;
    size_t particleCapacity = 0;
    unsigned emptyVao = 0;
    std::function<void(int, int)> overlay;
    bool rendered = false;
    bool toWindow = false;
    bool combineFilters = true;
    Antialiasing smoothing = Antialiasing::Off;
    Antialiasing frameSmoothing = Antialiasing::Off;  // this frame's: msaa only where it can be
    bool sceneInWindow = false;  // this frame's cameras draw into the window
    bool frameInWindow = false;  // the last frame is in the window, not in `target`
    bool captureNext = false;
    std::shared_ptr<Texture> captured;
    uint64_t frames = 0;
    uint64_t glErrorCount = 0;
    std::vector<unsigned> pendingErrors;
    std::vector<std::string> warned;

    // Per frame: what the shaders read besides the materials.
    const MaterialProperties* globals = nullptr;
    const RenderSettings* settings = nullptr;
    float time = 0;
    MaterialProperties frameDefaults;  // the scene's fog distances as "_FogStart" and "_FogEnd"
};

}  // namespace velvane
