#pragma once
// The six filter kinds as the filter window edits them: the switch, the transition length and
// the start and end values of each in the FilterCapsule, with their ranges (in the record's
// integer units), so one sub-window serves them all.
#include <cstdint>
#include <string>
#include <vector>

#include "level/FilterCapsule.h"

namespace velvane {

struct FilterValueField {
    const char* name;                      // "Intensity", "Color", ...
    std::int32_t FilterCapsule::*start;    // the start page's value
    std::int32_t FilterCapsule::*end;      // the end page's value
    int min, max;
};

struct FilterKindFields {
    FilterKind kind;
    const char* name;                      // "Negative", "Gray scale", ...
    bool FilterCapsule::*use;
    float FilterCapsule::*length;          // rows from the record's row to the end value
    std::vector<FilterValueField> values;
};

/// The six kinds, in the order the filter window lists them.
const std::vector<FilterKindFields>& FilterKindTable();
/// The entry of a kind.
const FilterKindFields& FieldsOf(FilterKind kind);
/// The filters a record switches on, named and joined by ", " ("none" when there are none).
std::string FilterNames(const FilterCapsule& record);
/// Whether the record switches any filter on.
bool UsesAnyFilter(const FilterCapsule& record);

}  // namespace velvane
