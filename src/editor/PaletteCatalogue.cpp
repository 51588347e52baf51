/*
 * Builds one ID lookup per section at construction, pointing at the entries inside the section
 * lists, so that Find need not walk the groups.
 */
#include "editor/PaletteCatalogue.h"

namespace velvane {

PaletteCatalogue::PaletteCatalogue(ButtonCapsule ground, ButtonCapsule enemies, ButtonCapsule items)
    : sections{std::move(ground), std::move(enemies), std::move(items)} {
    Index();
}

void PaletteCatalogue::Index() {
    // The stored pointers hold only while the selection lists are neither resized nor replaced, so
    // entries must not be added after this has run.
    for (int s = 0; s < kPaletteSections; ++s)
        for (const Capsules& group : sections[size_t(s)].capsules)
            for (const Selection& entry : group.selections) byID[size_t(s)].try_emplace(entry.ID, &entry);  // first wins
}

const Selection* PaletteCatalogue::Find(int section, std::int32_t id) const {
    if (section < 0 || section >= kPaletteSections) return nullptr;
    const auto& index = byID[size_t(section)];
    const auto it = index.find(id);
    return it == index.end() ? nullptr : it->second;
}

std::string PaletteCatalogue::EntryLabel(int section, const Selection& entry) {
    const char* kind = section == kGroundSection ? " (tile " : " (object ";
    return entry.name + kind + std::to_string(entry.ID) + ")";
}

}  // namespace velvane
