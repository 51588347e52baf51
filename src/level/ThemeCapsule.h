#pragma once
// Theme changes of a level (`ThemeCapsule` with its `LevelDesign` choices) and the editor's
// design options (`DesignSettings`, `DesignCapsule`, scene data).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

/// One design choice: the style chosen for a design type (an index 0..3 of the level style).
struct LevelDesign {
    std::int16_t type = 0;
    std::uint8_t style = 0;

    static LevelDesign New(std::int16_t type, std::uint8_t style) { return {type, style}; }
    LevelDesign Copy() const { return *this; }
    friend bool operator==(const LevelDesign&, const LevelDesign&) = default;
};

/// One theme change. Only `Tile`, `ThemeID` and `levelDesign` are stored in the events text;
/// the other fields keep their defaults in records read from it.
class ThemeCapsule {
public:
    Ref<SceneObject> indicator;                    // the editor's marker
    std::int32_t Tile = 0;                         // row where the theme takes effect; -1 for the first theme
    std::uint8_t ThemeID = 0;                      // index of the theme record
    std::vector<LevelDesign> levelDesign{LevelDesign{}};  // a new record holds the single choice (0, 0)
    bool useFilter = false;
    bool borderlessMovers = false;                 // handed to the theme change
    Color filterColor = Color::clear;

    /// Resets the four level styles to 0, then applies each choice in order (a later choice of
    /// the same type wins). A type outside 0..3 names no style and is passed over.
    void SetDesignSettings() const;
    /// A record with the same values. The design list is copied with it: the editor discards
    /// the source when it copies, so nothing can tell this from sharing the list.
    ThemeCapsule Copy() const { return *this; }
};

/// One design option of a design type in the editor.
struct DesignCapsule {
    std::vector<std::int32_t> allowedThemes;  // theme IDs for which the option is offered
    std::uint8_t DesignID = 0;                // the style the option sets
    std::string capsuleName;                  // text on the option's button
};

/// The options of one design type.
struct DesignSettings {
    std::vector<DesignCapsule> options;
};

}  // namespace velvane
