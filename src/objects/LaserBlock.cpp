#include "objects/LaserBlock.h"

#include "objects/ArgText.h"
#include "world/TileGenerator.h"

namespace velvane {
namespace {

struct Channel {
    int& group;
    bool& active;
    bool& alt;
};

void ReadChannel(std::string_view part, Channel c) {
    const auto pieces = ArgText::Split(part, '_');
    ArgText::ReadInt(ArgText::Part(pieces, 0), c.group, "laser channel group");
    const std::string_view flags = ArgText::Part(pieces, 1);
    c.active = ArgText::CharAt(flags, 0) == 't';
    c.alt = ArgText::CharAt(flags, 1) != 'a';
}

void ShowKind(const Ref<SceneObject>& ordinary, const Ref<SceneObject>& alternative, bool alt) {
    if (ordinary) ordinary->SetActive(!alt);
    if (alternative) alternative->SetActive(alt);
}

}  // namespace

void LaserBlock::SetUp(std::string_view args, int x, int z, TileGenerator* tg) {
    this->x = x;
    this->z = z;
    tileGenerator = tg;
    const auto parts = ArgText::Split(args, '/');
    ReadChannel(ArgText::Part(parts, 0), {groupLeft, activeLeft, altLeft});
    ReadChannel(ArgText::Part(parts, 1), {groupRight, activeRight, altRight});
    ReadChannel(ArgText::Part(parts, 2), {groupFront, activeFront, altFront});
    ShowKind(laserA, laserD, altLeft);
    ShowKind(laserB, laserE, altRight);
    ShowKind(laserC, laserF, altFront);
}

}  // namespace velvane
