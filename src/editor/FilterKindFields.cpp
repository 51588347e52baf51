/*
 * Describes each filter kind as a row of pointers to members of FilterCapsule, so that callers can
 * read and write any kind with the same code. The other functions walk this one table, so a kind
 * added there is found, named and counted by them without further changes.
 */
#include "editor/FilterKindFields.h"

namespace velvane {

using F = FilterCapsule;

const std::vector<FilterKindFields>& FilterKindTable() {
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid.
    static const std::vector<FilterKindFields> table = {
        {FilterKind::GrayScale, "Gray scale", &F::useGrayScale, &F::endGrayScale,
         {{"Color", &F::sGrayScaleColor, &F::eGrayScaleColor, 0, 360},
          {"Saturation", &F::sGrayScaleSaturation, &F::eGrayScaleSaturation, 0, 100},
          {"Intensity", &F::sGrayScaleIntensity, &F::eGrayScaleIntensity, 0, 100}}},
        {FilterKind::ChromaticAberration, "Chromatic", &F::useChromatic, &F::endChromatic,
         {{"X offset", &F::sChromaticAberrationXOffset, &F::eChromaticAberrationXOffset, -75, 75},
          {"Y offset", &F::sChromaticAberrationYOffset, &F::eChromaticAberrationYOffset, -75, 75}}},
        {FilterKind::Negative, "Negative", &F::useNegative, &F::endNegative,
         {{"Intensity", &F::sNegativeIntensity, &F::eNegativeIntensity, 0, 100}}},
        {FilterKind::Glitch, "Glitch", &F::useArtifacts, &F::endArtifacts,
         {{"Intensity", &F::sArtifactsIntensity, &F::eArtifactsIntensity, 0, 100}}},
        {FilterKind::ScanLines, "Scan lines", &F::useLines, &F::endLines,
         {{"Intensity", &F::sScanLinesIntensity, &F::eScanLinesIntensity, 0, 100}}},
        {FilterKind::HueShift, "Hue shift", &F::useHueShift, &F::endHueShift,
         {{"Shift", &F::sHueShift, &F::eHueShift, 0, 360}}},
    };
    return table;
}

const FilterKindFields& FieldsOf(FilterKind kind) {
    for (const FilterKindFields& k : FilterKindTable())
        if (k.kind == kind) return k;
    // A kind that is not in the table falls back to the first entry, Gray scale, so the reference
    // always refers to a real entry.
    return FilterKindTable().front();
}

// Names come in table order, whatever order they were switched on in: negative and gray scale give
// "Gray scale, Negative".
std::string FilterNames(const FilterCapsule& record) {
    std::string out;
    for (const FilterKindFields& k : FilterKindTable())
        if (record.*k.use) out += (out.empty() ? "" : ", ") + std::string(k.name);
    return out.empty() ? "none" : out;
}

bool UsesAnyFilter(const FilterCapsule& record) {
    for (const FilterKindFields& k : FilterKindTable())
        if (record.*k.use) return true;
    return false;
}

}  // namespace velvane
