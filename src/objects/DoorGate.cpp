#include "objects/DoorGate.h"

#include "objects/ArgText.h"

namespace velvane {

void DoorGate::SetUp(std::string_view args, int x, int z, TileGenerator*) {
    this->x = x;
    this->z = z;
    const auto parts = ArgText::Split(args, '_');
    ArgText::ReadInt(ArgText::Part(parts, 0), group, "door gate group");
    active = ArgText::Part(parts, 1) == "t";
}

}  // namespace velvane
