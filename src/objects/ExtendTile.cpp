#include "objects/ExtendTile.h"

#include "objects/ArgText.h"
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace velvane {

std::vector<ExtensionTile> ExtendTile::ReadTiles(std::string_view args) {
    std::vector<ExtensionTile> out;
    if (args == "Nan") return out;
    const auto parts = ArgText::Split(args, '/');
    for (size_t part = 1; part <= 3 && part < parts.size(); ++part) {
        if (parts[part].empty()) continue;
        for (std::string_view item : ArgText::Split(parts[part], '_')) {
            const auto numbers = ArgText::Split(item, '.');
            ExtensionTile t;
            if (numbers.size() != 2) {
                Log::Warning("extending tile: \"" + std::string(item) + "\" is not two numbers");
                continue;
            }
            if (!ArgText::ReadInt(numbers[0], t.offSetX, "extending tile column") ||
                !ArgText::ReadInt(numbers[1], t.offSetZ, "extending tile row"))
                continue;
            t.slot = static_cast<std::uint8_t>(part - 1);
            out.push_back(t);
        }
    }
    return out;
}

void ExtendTile::SetUp(std::string_view args, int x, int z) {
    this->x = x;
    this->z = z;
    if (args == "Nan") return;
    tiles = ReadTiles(args);
    if (!reference) return;
    const glm::vec3 base = transform().position();
    for (ExtensionTile& t : tiles) {
        SceneObject& tile = engine().Instantiate(*reference, {base.x + t.slot - 1.0f, -0.0001f, base.z},
                                                 glm::quat(1, 0, 0, 0), &gameObject());
        t.tile = &tile;
        t.tileFunc = tile.GetComponent<ExtendTileObject>();
    }
}

}  // namespace velvane
