#include "platform/Antialiasing.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace velvane {
namespace {

struct Named {
    Antialiasing mode;
    std::string_view name;
};
constexpr Named kNames[] = {
    {Antialiasing::Off, "off"}, {Antialiasing::Fxaa, "fxaa"}, {Antialiasing::Msaa, "msaa"}, {Antialiasing::Auto, "auto"}};

// Mesa's software renderers (also under zink) and Google's; "Software Rasterizer" is Mesa's oldest.
constexpr std::string_view kSoftwareNames[] = {"llvmpipe", "softpipe", "swiftshader", "software rasterizer"};

}  // namespace

std::optional<Antialiasing> ParseAntialiasing(std::string_view word) {
    for (const Named& n : kNames)
        if (n.name == word) return n.mode;
    return std::nullopt;
}

std::string_view AntialiasingName(Antialiasing mode) {
    for (const Named& n : kNames)
        if (n.mode == mode) return n.name;
    return "off";
}

bool SoftwareRenderer(std::string_view renderer) {
    std::string lower(renderer);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return std::any_of(std::begin(kSoftwareNames), std::end(kSoftwareNames),
                       [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

Antialiasing ResolveAntialiasing(Antialiasing wanted, std::string_view renderer, int maxSamples) {
    if (wanted == Antialiasing::Auto) wanted = SoftwareRenderer(renderer) ? Antialiasing::Off : Antialiasing::Msaa;
    if (wanted == Antialiasing::Msaa && maxSamples < 2) return Antialiasing::Fxaa;
    return wanted;
}

}  // namespace velvane
