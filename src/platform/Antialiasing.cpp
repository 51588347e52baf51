/*
 * Translates between antialiasing modes and their words through one table, so both directions
 * agree, and settles which mode a given renderer really gets.
 */
#include "platform/Antialiasing.h"

#include "platform/SoftwareRenderer.h"

namespace velvane {
namespace {

struct Named {
    Antialiasing mode;
    std::string_view name;
};
constexpr Named kNames[] = {
    {Antialiasing::Off, "off"}, {Antialiasing::Fxaa, "fxaa"}, {Antialiasing::Msaa, "msaa"}, {Antialiasing::Auto, "auto"}};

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

Antialiasing ResolveAntialiasing(Antialiasing wanted, std::string_view renderer, int maxSamples) {
    // Auto is replaced first, so its msaa still passes the sample check below: auto on a GPU with
    // maxSamples 1 ends as fxaa.
    if (wanted == Antialiasing::Auto) wanted = SoftwareRenderer(renderer) ? Antialiasing::Off : Antialiasing::Msaa;
    if (wanted == Antialiasing::Msaa && maxSamples < 2) return Antialiasing::Fxaa;
    return wanted;
}

}  // namespace velvane
