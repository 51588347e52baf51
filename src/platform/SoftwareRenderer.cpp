#include "platform/SoftwareRenderer.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

namespace velvane {
namespace {

// Matched as words of the name, whatever their case; a hardware driver built with LLVM names
// "LLVM" but none of these.
constexpr std::string_view kSoftwareNames[] = {"llvmpipe", "softpipe", "swrast", "swiftshader", "software rasterizer"};

}  // namespace

bool SoftwareRenderer(std::string_view renderer) {
    std::string lower(renderer);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return std::any_of(std::begin(kSoftwareNames), std::end(kSoftwareNames),
                       [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

}  // namespace velvane
