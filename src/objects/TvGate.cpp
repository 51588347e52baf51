#include "objects/TvGate.h"

#include <string>

#include "objects/ArgText.h"
#include "platform/Log.h"

namespace velvane {

void TvGate::SetUp(std::string_view args, int x, int z) {
    this->x = x;
    this->z = z;
    Log::Message(std::string(args));
    const auto parts = ArgText::Split(args, '_');
    ArgText::ReadInt(ArgText::Part(parts, 0), group, "TV gate group");
    active = ArgText::Part(parts, 1) == "t";
}

}  // namespace velvane
