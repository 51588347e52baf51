/*
 * Holds the GLSL text of the built-in shaders and joins it into a table of named sources with
 * their defaults and switches. Fragment shaders are put together from shared pieces: inputs first,
 * then helper functions, then a main that uses both. The table is built on the first call of
 * BuiltinShaders, and FindBuiltinShader returns pointers into it. A variant is a bit mask over a
 * shader's switches; DrawnAsBlocks reads it to tell whether a pass needs a grid of blocks, and
 * PassBlocks sizes that grid. ShaderHeader supplies the version line that the sources themselves
 * leave out.
 */
#include "platform/backends/glShaders.h"

#include <algorithm>

namespace velvane {
namespace {

// Meshes: per-vertex attributes 0-3, per-instance model matrix 4-7 and normal matrix 8-10.
constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec4 a_Model0;
layout(location = 5) in vec4 a_Model1;
layout(location = 6) in vec4 a_Model2;
layout(location = 7) in vec4 a_Model3;
layout(location = 8) in vec3 a_NormalMatrix0;
layout(location = 9) in vec3 a_NormalMatrix1;
layout(location = 10) in vec3 a_NormalMatrix2;
uniform mat4 u_View;
uniform mat4 u_ViewProj;
uniform vec3 u_LightDir;
uniform float _FogStart;
uniform float _FogEnd;
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_Color;
out float v_Fog;
out float v_Wrap;
void main() {
    vec4 world = mat4(a_Model0, a_Model1, a_Model2, a_Model3) * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    v_Normal = mat3(a_NormalMatrix0, a_NormalMatrix1, a_NormalMatrix2) * a_Normal;
    v_Uv = a_Uv;
    v_Color = a_Color;
    // Both are linear over a triangle, so working them out here gives each pixel its own value;
    // the fog is clamped per pixel. The wrap is that of the front side (1 - it for the back).
    v_Fog = (_FogEnd - -(u_View * world).z) / max(_FogEnd - _FogStart, 1e-4);
    v_Wrap = dot(normalize(v_Normal), u_LightDir) * 0.5 + 0.5;
    gl_Position = u_ViewProj * world;
}
)";

// Scene fog: v_Fog is how much of the surface shows through it (1 before the fog's start, 0
// beyond its end).
constexpr const char* kFog = R"(
uniform vec4 u_FogColor;
uniform float u_FogOn;
vec3 ApplyFog(vec3 c, float visible) {
    if (u_FogOn < 0.5) return c;
    return mix(u_FogColor.rgb, c, clamp(visible, 0.0, 1.0));
}
)";

// These must match the outputs of kSurfaceVertex in name and type, or the program does not link.
// The surface fragments share them, though the plainer ones read just a few.
constexpr const char* kSurfaceInputs = R"(
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_Color;
in float v_Fog;
in float v_Wrap;
layout(location = 0) out vec4 o_Color;
)";

constexpr const char* kStandardFragment = R"(
uniform sampler2D _MainTex;
uniform sampler2D _Background;
uniform vec4 _Color;
uniform vec4 _ColorD;
uniform vec4 _ColorDa;
uniform vec4 _ColorS;
uniform vec4 _ColorSa;
uniform vec4 _RefColor;
uniform vec4 _EmisColor;
uniform float _Gloss;
uniform float _Specular;
uniform vec3 u_CameraPos;
uniform vec3 u_LightDir;  // of unit length
uniform vec4 u_Ambient;
const float kPi = 3.14159265;
// The backdrop wrapped round the scene as a panorama, for reflections.
vec2 PanoramaUv(vec3 r) {
    return vec2(atan(r.x, r.z) / (2.0 * kPi) + 0.5, clamp(r.y * 0.5 + 0.5, 0.0, 1.0));
}
void main() {
    vec4 base = _Color * texture(_MainTex, v_Uv) * v_Color;
    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(u_CameraPos - v_WorldPos);
    vec3 l = u_LightDir;
    float wrap = clamp(gl_FrontFacing ? v_Wrap : 1.0 - v_Wrap, 0.0, 1.0);
    vec3 diffuse = base.rgb * (u_Ambient.rgb + mix(_ColorDa.rgb, _ColorD.rgb, wrap * wrap));
    float highlight = dot(n, l) > 0.0 ? pow(max(dot(n, normalize(l + v)), 0.0), max(_Gloss, 0.005) * 128.0) : 0.0;
    vec3 specular = _ColorS.rgb * _ColorS.a * _Specular * highlight;
    vec3 c = diffuse + specular + _EmisColor.rgb;
#ifdef RIM
    c += _ColorSa.rgb * _ColorSa.a * pow(1.0 - max(dot(n, v), 0.0), 3.0);
#endif
#ifdef REFLECTION
    c += texture(_Background, PanoramaUv(reflect(-v, n))).rgb * _RefColor.rgb * _RefColor.a;
#endif
    o_Color = vec4(ApplyFog(c, v_Fog), base.a);
}
)";

// The emission is added before the fog, so a glowing surface fades with distance too. Fog leaves
// the alpha alone.
constexpr const char* kUnlitFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _EmisColor;
void main() {
    vec4 c = _Color * texture(_MainTex, v_Uv) * v_Color;
    o_Color = vec4(ApplyFog(c.rgb + _EmisColor.rgb, v_Fog), c.a);
}
)";

// Joined to kSurfaceInputs without kFog, so a call to ApplyFog here would not compile unless
// MakeShaders adds that piece.
constexpr const char* kBackgroundFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() {
    o_Color = _Color * texture(_MainTex, v_Uv) * v_Color;
}
)";

// There is no model matrix: positions arrive in world space. The slots are those of GlVertex, with
// the normal in slot 1 left unread. View space looks down negative z, so the inner minus turns z
// into a depth: with fog from 10 to 30, a particle at depth 15 gets (30 - 15) / 20 = 0.75. The max
// keeps equal start and end from dividing by zero.
constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_View;
uniform mat4 u_ViewProj;
uniform float _FogStart;
uniform float _FogEnd;
out vec2 v_Uv;
out vec4 v_Color;
out float v_Fog;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    v_Fog = (_FogEnd - -(u_View * vec4(a_Position, 1.0)).z) / max(_FogEnd - _FogStart, 1e-4);
    gl_Position = u_ViewProj * vec4(a_Position, 1.0);
}
)";

// Declares its own inputs because kParticleVertex writes fewer than kSurfaceInputs asks for. The
// radius r is 0 at the middle of the square, 1 at the middle of a side and about 1.41 in a corner.
// With _Soft at 1, alpha is whole up to 0.5, half at 0.75 and gone from 1 on, which cuts the
// corners away; values between 0 and 1 blend towards the plain square.
constexpr const char* kParticleFragment = R"(
in vec2 v_Uv;
in vec4 v_Color;
in float v_Fog;
layout(location = 0) out vec4 o_Color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Soft;
void main() {
    vec4 c = _Color * texture(_MainTex, v_Uv) * v_Color;
    float r = length(v_Uv * 2.0 - 1.0);
    c.a *= mix(1.0, 1.0 - smoothstep(0.5, 1.0, r), clamp(_Soft, 0.0, 1.0));
    o_Color = vec4(ApplyFog(c.rgb, v_Fog), c.a);
}
)";

// One triangle covering the screen, made from the vertex number alone.
constexpr const char* kFullScreenVertex = R"(
out vec2 v_Uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_Uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// PictureHere takes the target's pixel position as the picture's, so the two must have the same
// size. PixelAt clamps because texelFetch outside the texture is undefined: at a width of 100, a
// uv.x of 1.0 gives pixel 100 and is brought back to 99. kGlitchVertex declares u_ScreenParams and
// u_Time again; uniforms of one name in both stages must keep the same type.
constexpr const char* kPassInputs = R"(
in vec2 v_Uv;
layout(location = 0) out vec4 o_Color;
uniform sampler2D _MainTex;
uniform vec4 u_ScreenParams;  // width, height, 1 / width, 1 / height in pixels
uniform float u_Time;
// The picture at `uv`, read at the pixel nearest to it (the edge repeats beyond it): the
// aberration and the glitch shift the picture by some pixels, where filtering between two of
// them shows nothing and costs four reads for one.
ivec2 PixelAt(vec2 uv) { return clamp(ivec2(floor(uv * u_ScreenParams.xy)), ivec2(0), ivec2(u_ScreenParams.xy) - 1); }
vec3 Picture(vec2 uv) { return texelFetch(_MainTex, PixelAt(uv), 0).rgb; }
// The picture under this pixel: the same as Picture(v_Uv), with less work.
vec3 PictureHere() { return texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0).rgb; }
)";

// Edge smoothing on luma: where this pixel and its four diagonal neighbours differ enough, the
// picture is read again, filtered, along the edge through them (up to eight pixels away), which
// spreads each step of a stair-stepped edge along it. A read that leaves the neighbours' range
// of luma crossed another edge: the nearer reads alone are taken then. Where the picture is
// even, or differs too little to show steps (textures), the pixel stays as it is.
constexpr const char* kFxaa = R"(
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
float LumaAt(ivec2 p) { return Luma(texelFetch(_MainTex, clamp(p, ivec2(0), ivec2(u_ScreenParams.xy) - 1), 0).rgb); }
vec3 Filtered(vec2 uv) { return textureLod(_MainTex, uv, 0.0).rgb; }
vec3 Smoothed() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec3 here = texelFetch(_MainTex, p, 0).rgb;
    float m = Luma(here);
    float nw = LumaAt(p + ivec2(-1, 1)), ne = LumaAt(p + ivec2(1, 1));
    float sw = LumaAt(p + ivec2(-1, -1)), se = LumaAt(p + ivec2(1, -1));
    float least = min(m, min(min(nw, ne), min(sw, se)));
    float most = max(m, max(max(nw, ne), max(sw, se)));
    vec2 dir = vec2((sw + se) - (nw + ne), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * u_ScreenParams.zw;
    vec2 uv = gl_FragCoord.xy * u_ScreenParams.zw;
    vec3 near = 0.5 * (Filtered(uv - dir / 6.0) + Filtered(uv + dir / 6.0));
    vec3 far = 0.5 * near + 0.25 * (Filtered(uv - dir * 0.5) + Filtered(uv + dir * 0.5));
    float l = Luma(far);
    vec3 smoothed = l < least || l > most ? near : far;
    return most - least < max(0.05, most * 0.125) ? here : smoothed;
}
)";

// Smoothed comes from kFxaa, so this text needs SmoothingPass rather than Pass.
constexpr const char* kAntialiasFragment = R"(
void main() { o_Color = vec4(Smoothed(), 1.0); }
)";

// Takes the colour alone: the alpha written is 1, whatever the picture holds.
constexpr const char* kCopyFragment = R"(
void main() { o_Color = vec4(PictureHere(), 1.0); }
)";

// Red is read at +offset, so the red image itself appears moved the opposite way; blue mirrors it
// and green stays in place. At a width of 1000, an _X of 0.01 reads red 10 pixels to the right and
// blue 10 to the left. With both offsets at 0 the three reads meet on one pixel.
constexpr const char* kChromaticFragment = R"(
uniform float _X;
uniform float _Y;
void main() {
    vec2 offset = vec2(_X, _Y);
    o_Color = vec4(Picture(v_Uv + offset).r, PictureHere().g, Picture(v_Uv - offset).b, 1.0);
}
)";

// The luma weights add up to 1, so a grey pixel keeps its brightness under a white tint. The
// tint's alpha is the strength, and at the default of 0 the mix returns the picture as it was.
constexpr const char* kGrayScaleFragment = R"(
uniform vec4 _Color;
void main() {
    vec3 c = PictureHere();
    float luma = dot(c, vec3(0.299, 0.587, 0.114));
    o_Color = vec4(mix(c, luma * _Color.rgb, clamp(_Color.a, 0.0, 1.0)), 1.0);
}
)";

// The way to the negative leads through flat grey: at 0.5 each channel is 0.5c + 0.5(1 - c) = 0.5,
// whatever the picture.
constexpr const char* kNegativeFragment = R"(
uniform float _ColorIntensity;
void main() {
    vec3 c = PictureHere();
    o_Color = vec4(mix(c, vec3(1.0) - c, clamp(_ColorIntensity, 0.0, 1.0)), 1.0);
}
)";

// Blocks of the picture jump and whole rows of blocks slide, a few times a second. The block
// size grows with "_BlockSize" while the effect fades, and from 3.1 on the picture is untouched.
// The pass is drawn block by block: what is the same over a block (where it jumps to, how far
// its colours split) is worked out at its corners, not at each of its pixels.
constexpr const char* kGlitchVertex = R"(
uniform vec4 u_ScreenParams;
uniform float u_Time;
uniform float _BlockSize;
out vec2 v_Uv;
flat out vec2 v_Shift;
flat out float v_Split;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
const vec2 kCorners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(0.0, 1.0),
                                 vec2(0.0, 1.0), vec2(1.0, 0.0), vec2(1.0, 1.0));
void main() {
    float strength = clamp((3.1 - _BlockSize) / 3.1, 0.0, 1.0);
    float blockPixels = 16.0 + 16.0 * max(_BlockSize, 0.0);
    int across = int(ceil(u_ScreenParams.x / blockPixels));
    int down = int(ceil(u_ScreenParams.y / blockPixels));
    int block = gl_VertexID / 6;
    vec2 cell = vec2(float(block % across), float(block / across));
    vec2 p = min((cell + kCorners[gl_VertexID % 6]) * blockPixels, u_ScreenParams.xy) * u_ScreenParams.zw;
    // The draw has vertices for the smallest blocks; those beyond the last block draw nothing.
    if (block >= across * down) p = vec2(-1.0);
    v_Uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
    float tick = mod(floor(u_Time * 12.0), 997.0);
    float rowHit = step(1.0 - 0.35 * strength, Hash(vec2(cell.y, tick)));
    float blockHit = step(1.0 - 0.25 * strength, Hash(cell + vec2(tick * 0.37, tick)));
    vec2 jump = vec2(Hash(cell * 1.7 + tick), Hash(cell * 2.3 - tick)) - 0.5;
    v_Shift = vec2((Hash(vec2(tick, cell.y + 17.0)) - 0.5) * 0.15 * strength * rowHit, 0.0) +
              jump * blockPixels * 2.0 * u_ScreenParams.zw * blockHit;
    v_Split = 0.01 * strength * max(rowHit, blockHit);
}
)";

// Both inputs are flat, as in kGlitchVertex, so a whole block moves by one amount. Where neither
// the row nor the block is hit, shift and split are 0 and the pixel reads itself. From a
// _BlockSize of 3.1 on, the strength is 0 and the hit threshold is 1, which Hash, a fract and so
// below 1, cannot reach.
constexpr const char* kGlitchFragment = R"(
flat in vec2 v_Shift;
flat in float v_Split;
void main() {
    vec2 uv = v_Uv + v_Shift;
    o_Color = vec4(Picture(uv + vec2(v_Split, 0.0)).r, Picture(uv).g, Picture(uv - vec2(v_Split, 0.0)).b, 1.0);
}
)";

// Dark lines every few pixel rows (about 180 lines over the screen's height).
constexpr const char* kScanLinesFragment = R"(
uniform float _OpacityScanline;
void main() {
    float period = max(2.0, floor(u_ScreenParams.y / 180.0));
    float dark = step(period * 0.5, mod(floor(v_Uv.y * u_ScreenParams.y), period));
    o_Color = vec4(PictureHere() * (1.0 - clamp(_OpacityScanline, 0.0, 1.0) * dark), 1.0);
}
)";

// The two mixes sort the channels without branches, leaving the largest in q.x; d is the spread
// between largest and smallest. Pure green gives q = (1, 0, -1/3, 0) and d = 1, hence hue 1/3,
// saturation 1 and value 1, which HsvToRgb turns back into green. The 1e-10 terms keep greys (d =
// 0) and black (q.x = 0) from dividing by zero.
constexpr const char* kHsv = R"(
vec3 RgbToHsv(vec3 c) {
    vec4 k = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
    vec4 p = mix(vec4(c.bg, k.wz), vec4(c.gb, k.xy), step(c.b, c.g));
    vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
    float d = q.x - min(q.w, q.y);
    return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + 1e-10)), d / (q.x + 1e-10), q.x);
}
vec3 HsvToRgb(vec3 c) {
    vec3 p = abs(fract(c.xxx + vec3(1.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0);
    return c.z * mix(vec3(1.0), clamp(p - 1.0, 0.0, 1.0), c.y);
}
)";

constexpr const char* kHueShiftFragment = R"(
uniform float _Shift;
void main() {
    vec3 hsv = RgbToHsv(PictureHere());
    hsv.x = fract(hsv.x + _Shift);
    o_Color = vec4(HsvToRgb(hsv), 1.0);
}
)";

// The six filters in one pass. Those before the glitch change each picture sample; the glitch
// moves where the picture is sampled, so it samples what the earlier filters made; scan lines
// and the hue shift then change the result.
constexpr const char* kCombinedFragment = R"(
uniform float _X;
uniform float _Y;
uniform vec4 _Color;
uniform float _ColorIntensity;
uniform float _BlockSize;
uniform float _OpacityScanline;
uniform float _Shift;
#ifdef FXAA
// The picture smoothed at this pixel; reads elsewhere (moved or split by the aberration and
// the glitch) take the picture as it is.
vec3 smoothedHere;
vec3 Read(vec2 uv) {
    ivec2 p = PixelAt(uv);
    return p == ivec2(gl_FragCoord.xy) ? smoothedHere : texelFetch(_MainTex, p, 0).rgb;
}
vec3 ReadHere() { return smoothedHere; }
#else
vec3 Read(vec2 uv) { return Picture(uv); }
vec3 ReadHere() { return PictureHere(); }
#endif
// The gray scale and the negative on a colour of the picture.
vec3 Toned(vec3 c) {
#ifdef GRAY
    c = mix(c, dot(c, vec3(0.299, 0.587, 0.114)) * _Color.rgb, clamp(_Color.a, 0.0, 1.0));
#endif
#ifdef NEGATIVE
    c = mix(c, vec3(1.0) - c, clamp(_ColorIntensity, 0.0, 1.0));
#endif
    return clamp(c, 0.0, 1.0);
}
// `here`: uv is this pixel's own place.
vec3 BeforeGlitch(vec2 uv, bool here) {
#ifdef CHROMATIC
    vec2 offset = vec2(_X, _Y);
    vec3 c = vec3(Read(uv + offset).r, here ? ReadHere().g : Read(uv).g, Read(uv - offset).b);
#else
    vec3 c = here ? ReadHere() : Read(uv);
#endif
    return Toned(c);
}
#ifdef GLITCH
flat in vec2 v_Shift;
flat in float v_Split;
// The glitch reads whole pixels of what the filters before it made: the middle of the pixel.
vec2 Moved(vec2 uv) { return (vec2(PixelAt(uv)) + 0.5) * u_ScreenParams.zw; }
vec3 Glitched() {
    vec2 uv = v_Uv + v_Shift;
    vec2 r = Moved(uv + vec2(v_Split, 0.0)), g = Moved(uv), b = Moved(uv - vec2(v_Split, 0.0));
#ifdef GRAY
    // The gray scale mixes the channels: each of the three places needs all of its colour.
    return vec3(BeforeGlitch(r, false).r, BeforeGlitch(g, false).g, BeforeGlitch(b, false).b);
#else
    // Every other filter before the glitch keeps the channels apart, so each place gives
    // only its own channel: three reads instead of up to nine.
#ifdef CHROMATIC
    r += vec2(_X, _Y);
    b -= vec2(_X, _Y);
#endif
    return Toned(vec3(Read(r).r, Read(g).g, Read(b).b));
#endif
}
#endif
void main() {
#ifdef FXAA
    smoothedHere = Smoothed();
#endif
#ifdef GLITCH
    vec3 c = Glitched();
#else
    vec3 c = BeforeGlitch(v_Uv, true);
#endif
#ifdef SCAN
    float period = max(2.0, floor(u_ScreenParams.y / 180.0));
    float dark = step(period * 0.5, mod(floor(v_Uv.y * u_ScreenParams.y), period));
    c *= 1.0 - clamp(_OpacityScanline, 0.0, 1.0) * dark;
#endif
#ifdef HUE
    vec3 hsv = RgbToHsv(c);
    hsv.x = fract(hsv.x + _Shift);
    c = HsvToRgb(hsv);
#endif
    o_Color = vec4(c, 1.0);
}
)";

// GLSL needs a function declared before its use, so the helpers go ahead of the fragment's main.
// ApplyFog becomes available here.
std::string Surface(const char* fragment) { return std::string(kSurfaceInputs) + kFog + fragment; }
std::string Pass(const char* fragment) { return std::string(kPassInputs) + fragment; }
std::string HsvPass(const char* fragment) { return std::string(kPassInputs) + kHsv + fragment; }
// kFxaa reads _MainTex and u_ScreenParams, so it must follow kPassInputs. The HSV functions are
// there for the combined pass; the antialias pass includes them without calling them.
std::string SmoothingPass(const char* fragment) { return std::string(kPassInputs) + kFxaa + kHsv + fragment; }

// Neutral in a product: a material without _MainTex samples a white 1×1 texture and shows its
// _Color unchanged.
const glm::vec4 kWhite{1, 1, 1, 1};
// Neutral in a sum, and its alpha of 0 is also what keeps the RIM and REFLECTION parts unwanted by
// default.
const glm::vec4 kNone{0, 0, 0, 0};

// Each entry follows the member order of ShaderSource, so an entry that sets blocks must also give
// the switches before it, even if empty, as the glitch does.
std::vector<ShaderSource> MakeShaders() {
    // A _Cull of 2 culls back faces, so a surface is one-sided unless its material says otherwise.
    const std::vector<ShaderDefault> surfaceCommon = {{"_Color", kWhite}, {"_MainTex", kWhite}, {"_Cull", {2, 0, 0, 0}}};
    // Takes the extras by value and puts the common defaults in front of them: for "Unlit" the
    // result is _Color, _MainTex, _Cull, _EmisColor. An empty list leaves just the three common
    // ones.
    auto with = [&](std::vector<ShaderDefault> extra) {
        extra.insert(extra.begin(), surfaceCommon.begin(), surfaceCommon.end());
        return extra;
    };
    // In the combined filters the place of a switch is its variant bit: GLITCH is bit 3 and FXAA
    // bit 6, which kCombinedSmoothing relies on, so reordering the list breaks callers. Their
    // vertex shader tests GLITCH as well, so both stages must be compiled with the same defines;
    // otherwise the fragment asks for v_Shift and v_Split that the full-screen triangle does not
    // write. The default _Color alpha of 0 and _BlockSize of 3.5 make the gray scale and the
    // glitch leave the picture alone.
    return {
        {"Standard", ShaderKind::Surface, kSurfaceVertex, Surface(kStandardFragment),
         with({{"_ColorD", {0.8f, 0.8f, 0.8f, 1}},
               {"_ColorDa", {0.3f, 0.3f, 0.35f, 1}},
               {"_ColorS", kWhite},
               {"_ColorSa", kNone},
               {"_RefColor", kNone},
               {"_EmisColor", kNone},
               {"_Gloss", {0.1f, 0, 0, 0}},
               {"_Specular", {0.2f, 0, 0, 0}},
               {"_Background", {0.5f, 0.5f, 0.5f, 1}}}),
         {{"RIM", "_ColorSa"}, {"REFLECTION", "_RefColor"}}},
        {"Unlit", ShaderKind::Surface, kSurfaceVertex, Surface(kUnlitFragment), with({{"_EmisColor", kNone}})},
        {"Background", ShaderKind::Surface, kSurfaceVertex, std::string(kSurfaceInputs) + kBackgroundFragment,
         with({})},
        {"Particles", ShaderKind::Particles, kParticleVertex, std::string(kFog) + kParticleFragment,
         {{"_Color", kWhite}, {"_MainTex", kWhite}, {"_Soft", {1, 0, 0, 0}}}},
        {"Hidden/Copy", ShaderKind::ImagePass, kFullScreenVertex, Pass(kCopyFragment), {}},
        {"Filters/ChromaticAberration", ShaderKind::ImagePass, kFullScreenVertex, Pass(kChromaticFragment), {}},
        {"Filters/GrayScale", ShaderKind::ImagePass, kFullScreenVertex, Pass(kGrayScaleFragment),
         {{"_Color", {1, 1, 1, 0}}}},
        {"Filters/Negative", ShaderKind::ImagePass, kFullScreenVertex, Pass(kNegativeFragment), {}},
        // A new glitch starts at 3.5, where the picture is untouched.
        {"Filters/Glitch", ShaderKind::ImagePass, kGlitchVertex, Pass(kGlitchFragment),
         {{"_BlockSize", {3.5f, 0, 0, 0}}}, {}, "*"},
        {"Filters/ScanLines", ShaderKind::ImagePass, kFullScreenVertex, Pass(kScanLinesFragment), {}},
        {"Filters/HueShift", ShaderKind::ImagePass, kFullScreenVertex, HsvPass(kHueShiftFragment), {}},
        {kAntialias, ShaderKind::ImagePass, kFullScreenVertex, SmoothingPass(kAntialiasFragment), {}},
        // Switches in the filters' order; the renderer sets them from the passes it combines.
        {kCombinedFilters, ShaderKind::ImagePass, std::string("#ifdef GLITCH\n") + kGlitchVertex + "#else\n" + kFullScreenVertex + "#endif\n", SmoothingPass(kCombinedFragment),
         {{"_Color", {1, 1, 1, 0}}, {"_BlockSize", {3.5f, 0, 0, 0}}},
         {{"CHROMATIC", ""}, {"GRAY", ""}, {"NEGATIVE", ""}, {"GLITCH", ""}, {"SCAN", ""}, {"HUE", ""}, {"FXAA", ""}},
         "GLITCH"},
    };
}

}  // namespace

const std::vector<ShaderSource>& BuiltinShaders() {
    // Built once, on the first call, and constant from then on, so references and pointers into
    // the table stay valid until the program ends.
    static const std::vector<ShaderSource> shaders = MakeShaders();
    return shaders;
}

const ShaderSource* FindBuiltinShader(std::string_view name) {
    // Compares whole names, case included, one after another.
    for (const ShaderSource& s : BuiltinShaders())
        if (s.name == name) return &s;
    return nullptr;
}

// The bit tested is the position of the named switch. In the combined filters GLITCH has index 3,
// so variant 8 is drawn as blocks, while variant 1, with CHROMATIC alone, is one triangle.
bool DrawnAsBlocks(const ShaderSource& s, unsigned variant) {
    if (s.blocks == "*") return true;
    for (size_t i = 0; i < s.switches.size(); ++i)
        if (s.switches[i].define == s.blocks) return (variant >> i) & 1u;
    // Reached when no switch bears the name in blocks, as in a pass drawn as a plain triangle.
    return false;
}

// Counts for the smallest block size, which is the most blocks the pass can need. 1920 × 1080
// gives 120 × 68 = 8160 blocks, or 48960 vertices at six each. With a _BlockSize of 1 the blocks
// are 32 pixels wide and 60 × 34 = 2040 suffice; kGlitchVertex collapses the rest to a point.
int PassBlocks(int width, int height) {
    // Rounds up so that a partial block at the edge is covered, in step with the ceil in
    // kGlitchVertex; the shader then trims that block to the screen. A size of 0 or less counts as
    // one pixel and still gives one block.
    const auto across = [](int pixels) { return (std::max(pixels, 1) + kPassBlockPixels - 1) / kPassBlockPixels; };
    return across(width) * across(height);
}

// GLSL wants #version ahead of everything else, so this text has to be placed before any defines
// and before the source.
std::string_view ShaderHeader(bool gles) {
    // ES fragment shaders have no default precision for float and would not compile without one.
    // Their int defaults to mediump, so highp is asked for there too, which also keeps uniforms
    // shared by both stages at one precision.
    if (gles) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    // Desktop GLSL gives precision qualifiers no effect, so none are stated.
    return "#version 330 core\n";
}

}  // namespace velvane
