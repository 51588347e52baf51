#pragma once
// The built-in shaders of the GL renderer, by the name a Material gives in `shader`. The sources
// are written once and compile both as GLSL 3.30 core and as GLSL ES 3.00 (the header picks).
//
// A uniform whose name starts with "_" is a material property of the same name: the renderer
// fills it from the material, else from the global properties, else from the defaults below.
// Uniforms starting with "u_" are the renderer's own (camera, fog, time).
//
// Surfaces (meshes):
//   "Standard"    lit: base = "_Color" × "_MainTex" × vertex colour; diffuse runs from "_ColorDa"
//                 (side away from the light) to "_ColorD" (side facing it), plus the scene's
//                 ambient light; "_ColorS" × "_Specular" is the highlight, its size set by
//                 "_Gloss" (0..1, larger is tighter); "_ColorSa" is a rim glow at grazing
//                 angles; "_RefColor" tints a reflection of the global "_Background" texture;
//                 "_EmisColor" is added. The alpha of "_ColorS", "_ColorSa" and "_RefColor" is
//                 their strength. Scene fog applies. The diffuse side is found at the vertices
//                 (the same on flat faces; curved ones shade smoothly between their vertices).
//   "Unlit"       "_Color" × "_MainTex" × vertex colour + "_EmisColor", scene fog.
//   "Background"  "_Color" × "_MainTex", no light, no fog (backdrops).
//   "Particles"   burst particles: "_Color" × "_MainTex" × particle colour, round soft dots
//                 while "_Soft" is 1 (0: the texture as a square), scene fog, blended.
// Scene fog is linear over view depth, coloured by the scene's fog colour, switched by the
// scene's fog flag; its start and end are "_FogStart" and "_FogEnd" when a material or the
// globals set them, else the scene's fog distances.
//
// Every surface: "_Color" alpha below 1 draws it blended after the opaque ones; "_Cull" picks
// the faces culled (0 none, 1 front, 2 back; default 2).
//
// Full-screen passes (a Camera's image passes; "_MainTex" is the camera's picture):
//   "Filters/ChromaticAberration"  "_X", "_Y": offset of red (+) and blue (−) in screen fractions
//   "Filters/GrayScale"            "_Color": grey tinted by rgb, mixed in by alpha
//   "Filters/Negative"             "_ColorIntensity": 0 none … 1 full negative
//   "Filters/Glitch"               "_BlockSize": blocky displacement, strongest at 0, none from 3.1
//                                  (drawn as blocks of 16 + 16 × "_BlockSize" pixels)
//   "Filters/ScanLines"            "_OpacityScanline": darkness of the lines, 0..1
//   "Filters/HueShift"             "_Shift": hue turned by this fraction of a full turn
//   "Hidden/Copy"                  the picture unchanged
//   "Hidden/Antialias"             the picture with the steps of its edges smoothed (fxaa)
//   "Hidden/Filters"               the six filters above in one pass, in that order, each one
//                                  compiled in by its switch (the renderer's way to run a camera's
//                                  filter passes as one; it reads each filter's properties), and
//                                  by a seventh the smoothing of the picture they start from
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace velvane {

enum class ShaderKind { Surface, Particles, ImagePass };

/// A property default: floats read `value.x`; a texture default is a 1×1 texture of colour `value`.
struct ShaderDefault {
    std::string_view name;
    glm::vec4 value;
};

/// A part of a shader compiled in only where it is wanted: `define` is set in the variant that
/// has it. For a surface, the part is wanted when the material's `property` has a strength
/// (a float that is not 0, a colour whose alpha is not 0); leaving it out then changes nothing
/// on screen, it only spares the GPU the work.
struct ShaderSwitch {
    std::string_view define;
    std::string_view property;
};

struct ShaderSource {
    std::string_view name;
    ShaderKind kind;
    std::string vertex;    // without the version line
    std::string fragment;
    std::vector<ShaderDefault> defaults;
    std::vector<ShaderSwitch> switches = {};  // variant bit i sets switches[i].define
    /// A full-screen pass drawn as a grid of blocks rather than one triangle: always ("*"), or
    /// in the variants with the switch of this name (see DrawnAsBlocks).
    std::string_view blocks = {};
};

/// The smallest block of a pass drawn as blocks, in pixels a side: its vertex shader makes its
/// blocks (of this size or larger) from the vertex number, of which the renderer gives six for
/// each of PassBlocks(width, height).
constexpr int kPassBlockPixels = 16;
int PassBlocks(int width, int height);
/// Whether the pass `s`, built with the switches of `variant`, is drawn as blocks.
bool DrawnAsBlocks(const ShaderSource& s, unsigned variant);

/// Every built-in shader.
const std::vector<ShaderSource>& BuiltinShaders();
/// Null for an unknown name.
const ShaderSource* FindBuiltinShader(std::string_view name);
/// The version line and precision statements for desktop GL 3.3 core or GL ES 3.0.
std::string_view ShaderHeader(bool gles);

/// The six screen filters, in the filter slots' order: chromatic aberration, gray scale,
/// negative, glitch, scan lines, hue shift.
inline constexpr std::string_view kCombinedFilters = "Hidden/Filters";
/// The switch of kCombinedFilters that smooths the picture's edges first (after the six filters').
inline constexpr unsigned kCombinedSmoothing = 1u << 6;
inline constexpr std::string_view kAntialias = "Hidden/Antialias";
inline constexpr std::string_view kFilterShaders[] = {
    "Filters/ChromaticAberration", "Filters/GrayScale", "Filters/Negative",
    "Filters/Glitch",              "Filters/ScanLines", "Filters/HueShift",
};

}  // namespace velvane
