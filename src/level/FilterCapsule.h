#pragma once
// Screen-filter changes of a level: `FilterCapsule` is the editor's record of one change row,
// `FilterInfo` the entry as read for play, `FilterChange` one filter change text parsed.
//
// Filter change text (one per filter kind): "end,kind/start values/end values", values joined
// by ","; gray scale has red, green, blue, strength, chromatic aberration x, y, the others one
// value.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "core/NumberFormat.h"
#include "platform/Color.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {

/// Kind codes as written in the change texts.
enum class FilterKind : int { GrayScale = 0, ChromaticAberration = 1, Negative = 2, Glitch = 3, ScanLines = 4, HueShift = 5 };

/// One filter change text, parsed.
struct FilterChange {
    float endRow = 0.0f;
    FilterKind kind = FilterKind::Negative;
    std::array<float, 4> start{};  // the first ValueCount(kind) entries are used
    std::array<float, 4> end{};

    /// 4 for gray scale, 2 for chromatic aberration, 1 for the others.
    static int ValueCount(FilterKind kind);
    /// Nothing when the kind code is not one of "0".."5" (such texts are skipped).
    /// Throws FormatError for a number that cannot be read or for missing values.
    static std::optional<FilterChange> Parse(std::string_view text);
};

/// One filter change row, editor side. Values are stored as integers in the units of the
/// filter windows: hue × 360, saturation, strength and intensities × 100, offsets × 10000,
/// glitch × 10, hue shift × 360. End offsets are the end row minus `Tile`.
class FilterCapsule {
public:
    Ref<SceneObject> indicator;  // the editor's marker
    std::int32_t Tile = 0;       // row of the change

    bool useGrayScale = false;
    float endGrayScale = 0.0f;
    std::int32_t sGrayScaleColor = 0, eGrayScaleColor = 0;
    std::int32_t sGrayScaleSaturation = 0, eGrayScaleSaturation = 0;
    std::int32_t sGrayScaleIntensity = 0, eGrayScaleIntensity = 0;

    bool useChromatic = false;
    float endChromatic = 0.0f;
    std::int32_t sChromaticAberrationXOffset = 0, sChromaticAberrationYOffset = 0;
    std::int32_t eChromaticAberrationXOffset = 0, eChromaticAberrationYOffset = 0;

    bool useNegative = false;
    float endNegative = 0.0f;
    std::int32_t sNegativeIntensity = 0, eNegativeIntensity = 0;

    bool useArtifacts = false;  // glitch
    float endArtifacts = 0.0f;
    std::int32_t sArtifactsIntensity = 35, eArtifactsIntensity = 0;  // 3.5: no visible glitch

    bool useLines = false;  // scan lines
    float endLines = 0.0f;
    std::int32_t sScanLinesIntensity = 0, eScanLinesIntensity = 0;

    bool useHueShift = false;
    float endHueShift = 0.0f;
    std::int32_t sHueShift = 0, eHueShift = 0;

    // Setters: switch the kind on, store end - Tile (so set Tile first) and the values rounded
    // half to even. Gray scale keeps hue and saturation of each colour (brightness is dropped)
    // and its alpha as the strength.
    void SetGrayScale(float end, const Color& startValue, const Color& endValue);
    void SetChromaticAberration(float end, glm::vec2 startValue, glm::vec2 endValue);
    void SetNegative(float end, float startValue, float endValue);
    void SetGlitch(float end, float startValue, float endValue);
    void SetScanLines(float end, float startValue, float endValue);
    void SetHueShifting(float end, float startValue, float endValue);
    /// The setter of the change's kind, with its end row and values.
    void Apply(const FilterChange& change);

    // Getters: the kind's filter change text, numbers in the general seven-digit format with
    // "."; gray-scale colours come back at full brightness.
    std::string GetGrayScale() const;
    std::string GetChromaticAberration() const;
    std::string GetNegative() const;
    std::string GetGlitch() const;
    std::string GetScanLines() const;
    std::string GetHueShifting() const;

    FilterCapsule Copy() const { return *this; }
};

/// One filter entry as read for play: the row and its change texts, as they stand.
struct FilterInfo {
    FilterInfo(std::int32_t pos, std::vector<std::string> data) : pos(pos), data(std::move(data)) {}
    std::int32_t pos;
    std::vector<std::string> data;
    friend bool operator==(const FilterInfo&, const FilterInfo&) = default;
};

}  // namespace velvane
