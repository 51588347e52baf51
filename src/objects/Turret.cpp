#include "objects/Turret.h"

#include <string>

#include "objects/ArgText.h"
#include "platform/Log.h"
#include "world/TileGenerator.h"

namespace velvane {

void Turret::SetUp(std::string_view args, int x, int z, TileGenerator* tg) {
    tileGenerator = tg;
    this->x = x;
    this->z = z;
    if (args.size() < 4 || args.find('_') == std::string_view::npos)
        Log::Error("Enough arguments for Turret, Argument: " + std::string(args));
    const auto parts = ArgText::Split(args, '_');
    const std::string_view flags = ArgText::Part(parts, 0);
    ArgText::ReadInt(ArgText::Part(parts, 1), group, "turret group");
    inverse = ArgText::CharAt(flags, 0) == 'i';
    if (inverse) transform().localScale = {-1, 1, 1};
    active = ArgText::CharAt(flags, 1) == 't';
    ArgText::ReadFloat(ArgText::Part(parts, 2), offSet, "turret trigger range");
}

}  // namespace velvane
