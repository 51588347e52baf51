#pragma once
// The catalogues of the placement palette (scene content, loaded by the content layer): three
// sections (ground tiles, enemies, items), each a list of groups of placeable things. An entry
// is also what the editor consults to show a cell: its ID, its template and its modifiers.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "world/Catalogue.h"

namespace velvane {

class Texture;

/// One placeable thing.
struct Selection {
    Ref<SceneObject> visual;          // the template shown in the editor grid
    std::shared_ptr<Texture> icon;    // may be empty
    std::int32_t ID = 0;              // ground tile ID, or enemy or item ID
    std::string args = "n";           // default argument text
    Modifiers mod;                    // positionOffset, scaleModifier, rotationModifier
    std::string name;                 // what a level maker calls it
};

/// One group, shown on one palette button.
struct Capsules {
    std::shared_ptr<Texture> thumb;   // may be empty: the first entry's icon stands in
    std::string name;
    std::vector<Selection> selections;
};

/// One section's catalogue: group k is shown on button k + 1 (button 0 is the eraser).
struct ButtonCapsule {
    std::vector<Capsules> capsules;
};

/// Button layout of one section.
struct SlotSetup {
    Ref<SceneObject> block;           // the container the buttons are placed in
    float startX = 44;
    float startY = 44;
    float verticalSpace = 0;
    float horizontalSpace = 0;
    std::int32_t verticalLimit = 1;   // buttons per column
};

/// Section numbers; each section's editing mode is its number + 1.
enum PaletteSection : int { kGroundSection = 0, kEnemySection = 1, kItemSection = 2 };
constexpr int kPaletteSections = 3;

/// The three catalogues, with each section's first entry of every ID found at once.
class PaletteCatalogue {
public:
    PaletteCatalogue() = default;
    PaletteCatalogue(ButtonCapsule ground, ButtonCapsule enemies, ButtonCapsule items);
    // The index points into the groups' lists, which a move carries along and a copy would not.
    PaletteCatalogue(const PaletteCatalogue&) = delete;
    PaletteCatalogue& operator=(const PaletteCatalogue&) = delete;
    PaletteCatalogue(PaletteCatalogue&&) = default;
    PaletteCatalogue& operator=(PaletteCatalogue&&) = default;

    const ButtonCapsule& Section(int section) const { return sections[size_t(section)]; }
    /// The first entry of the section with this ID, searching the groups in order and each
    /// group's entries in order; null when the section does not list it (or the section is
    /// not 0..2).
    const Selection* Find(int section, std::int32_t id) const;

    /// "<name> (tile N)" for ground entries, "<name> (object N)" for enemies and items: the
    /// name a palette button carries and its tooltip.
    static std::string EntryLabel(int section, const Selection& entry);

private:
    void Index();
    std::array<ButtonCapsule, kPaletteSections> sections;
    std::array<std::unordered_map<std::int32_t, const Selection*>, kPaletteSections> byID;
};

}  // namespace velvane
