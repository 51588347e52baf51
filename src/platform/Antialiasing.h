#pragma once
// How the edges of what the cameras draw are smoothed:
//   off   hard edges, the frame drawn as before
//   fxaa  one pass over the finished picture that blends across the steps of edges it finds on
//         luma; folded into the screen filters' pass when the frame has one
//   msaa  several samples per pixel where the scene is drawn, averaged into the picture: nearly
//         free on a GPU (a phone's above all), at full price on a software renderer
//   auto  msaa on a GPU; off on a software renderer, where either way costs more than a frame
//         has to spare (at 1280 x 720 on two cores, fxaa about 9 ms a frame, msaa about 26)
#include <optional>
#include <string_view>

namespace velvane {

enum class Antialiasing { Off, Fxaa, Msaa, Auto };

/// The samples per pixel of msaa (fewer where the GPU has fewer).
inline constexpr int kMsaaSamples = 4;

/// "off", "fxaa", "msaa" or "auto"; nothing for another word.
std::optional<Antialiasing> ParseAntialiasing(std::string_view word);
std::string_view AntialiasingName(Antialiasing mode);

/// What `wanted` comes to on the renderer of this name, which draws at most `maxSamples` samples
/// per pixel: never auto; msaa where fewer than two samples are there is fxaa.
Antialiasing ResolveAntialiasing(Antialiasing wanted, std::string_view renderer, int maxSamples);

}  // namespace velvane
