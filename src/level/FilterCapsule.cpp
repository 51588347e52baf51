/*
 * Turns screen-filter changes from text into numbers, keeps them as scaled integers in the
 * editor's record, and writes them back as text. A text goes through `FilterChange::Parse`, then
 * `Apply` hands the values to the setter of their kind, and the matching getter rebuilds the text
 * through `ChangeText`. Setter and getter of a kind must use the same scale, or a value changes on
 * the way through. Both also lean on `Tile`: the end is kept relative to it, so moving `Tile`
 * after a set moves the end row as well.
 */
#include "level/FilterCapsule.h"

#include "core/NumberFormat.h"
#include "level/TextSplit.h"
#include "platform/MathUtil.h"

namespace velvane {

namespace {

const NumberFormat ci{};

// Stored scales of the values.
constexpr float kHueScale = 360.0f;
constexpr float kPercentScale = 100.0f;
constexpr float kOffsetScale = 10000.0f;
constexpr float kGlitchScale = 10.0f;

// The scale sets the finest step that survives: at 100, a value of 0.126 becomes 13 and loads as
// 0.13. Nothing is clamped here, so out-of-range values are stored as they come.
std::int32_t Store(float value, float scale) { return RoundToInt(value * scale); }
float Load(std::int32_t stored, float scale) { return static_cast<float>(stored) / scale; }

std::optional<FilterKind> KindOf(std::string_view code) {
    // Compared as text, as the screen filters do: " 1" or "01" are not kind codes.
    if (code.size() != 1 || code[0] < '0' || code[0] > '5') return std::nullopt;
    // Relies on the enumerators being numbered 0 to 5 without gaps; a new kind needs the range
    // check above widened too.
    return static_cast<FilterKind>(code[0] - '0');
}

// `section` is the part that is read, while `text` only serves the error message. Surplus items
// are ignored, and entries of `out` from `count` on keep their old values. `count` must not exceed
// the four places of `out`.
void ParseValues(std::string_view text, std::string_view section, int count, std::array<float, 4>& out) {
    std::vector<std::string_view> items = SplitView(section, ',');
    if (static_cast<int>(items.size()) < count)
        throw FormatError("filter change text \"" + std::string(text) + "\" has too few values");
    for (int i = 0; i < count; ++i) out[static_cast<std::size_t>(i)] = ci.ParseFloat(items[static_cast<std::size_t>(i)]);
}

// "{end},{kind}/{start values}/{end values}".
std::string ChangeText(float endRow, FilterKind kind, std::initializer_list<float> start,
                       std::initializer_list<float> end) {
    // For example, end row 12, `Negative`, start 0.5 and end 1 give "12,2/0.5/1".
    std::string out;
    ci.AppendFormat(out, endRow);
    out += ',';
    ci.AppendFormat(out, static_cast<std::int32_t>(kind));
    for (auto* values : {&start, &end}) {
        out += '/';
        // Reset for each section, so that no comma follows the slash.
        bool first = true;
        for (float v : *values) {
            if (!first) out += ',';
            first = false;
            ci.AppendFormat(out, v);
        }
    }
    return out;
}

}  // namespace

int FilterChange::ValueCount(FilterKind kind) {
    switch (kind) {
        case FilterKind::GrayScale: return 4;
        case FilterKind::ChromaticAberration: return 2;
        // A new kind lands here and counts as having one value unless it gets its own case.
        default: return 1;
    }
}

std::optional<FilterChange> FilterChange::Parse(std::string_view text) {
    std::vector<std::string_view> sections = SplitView(text, '/');
    // Needs at least one piece from `SplitView`, whatever the text.
    std::vector<std::string_view> head = SplitView(sections[0], ',');
    std::optional<FilterKind> kind = head.size() >= 2 ? KindOf(head[1]) : std::nullopt;
    // Checked before the number of sections, so a text of unknown kind is skipped even when its
    // values are missing, instead of raising an error.
    if (!kind) return std::nullopt;
    if (sections.size() < 3) throw FormatError("filter change text \"" + std::string(text) + "\" has too few values");
    FilterChange change;
    change.kind = *kind;
    change.endRow = ci.ParseFloat(head[0]);
    int count = ValueCount(*kind);
    ParseValues(text, sections[1], count, change.start);
    ParseValues(text, sections[2], count, change.end);
    return change;
}

void FilterCapsule::SetGrayScale(float end, const Color& startValue, const Color& endValue) {
    useGrayScale = true;
    // An end row of 20 with `Tile` 12 is kept as 8.
    endGrayScale = end - static_cast<float>(Tile);
    float h = 0.0f, s = 0.0f, v = 0.0f;
    // `v` is filled but not stored: a start of (0.5, 0, 0) with alpha 0.8 is kept as hue 0,
    // saturation 100, strength 80, and comes back as (1, 0, 0) with 0.8.
    Color::RGBToHSV(startValue, h, s, v);
    sGrayScaleColor = Store(h, kHueScale);
    sGrayScaleSaturation = Store(s, kPercentScale);
    sGrayScaleIntensity = Store(startValue.a, kPercentScale);
    Color::RGBToHSV(endValue, h, s, v);
    eGrayScaleColor = Store(h, kHueScale);
    eGrayScaleSaturation = Store(s, kPercentScale);
    eGrayScaleIntensity = Store(endValue.a, kPercentScale);
}

void FilterCapsule::SetChromaticAberration(float end, glm::vec2 startValue, glm::vec2 endValue) {
    useChromatic = true;
    endChromatic = end - static_cast<float>(Tile);
    // Offsets need the finer scale: 0.0125 is kept as 125, where a scale of 100 would leave only
    // 0.01.
    sChromaticAberrationXOffset = Store(startValue.x, kOffsetScale);
    sChromaticAberrationYOffset = Store(startValue.y, kOffsetScale);
    eChromaticAberrationXOffset = Store(endValue.x, kOffsetScale);
    eChromaticAberrationYOffset = Store(endValue.y, kOffsetScale);
}

void FilterCapsule::SetNegative(float end, float startValue, float endValue) {
    useNegative = true;
    endNegative = end - static_cast<float>(Tile);
    sNegativeIntensity = Store(startValue, kPercentScale);
    eNegativeIntensity = Store(endValue, kPercentScale);
}

void FilterCapsule::SetGlitch(float end, float startValue, float endValue) {
    useArtifacts = true;
    endArtifacts = end - static_cast<float>(Tile);
    sArtifactsIntensity = Store(startValue, kGlitchScale);
    eArtifactsIntensity = Store(endValue, kGlitchScale);
}

void FilterCapsule::SetScanLines(float end, float startValue, float endValue) {
    useLines = true;
    endLines = end - static_cast<float>(Tile);
    sScanLinesIntensity = Store(startValue, kPercentScale);
    eScanLinesIntensity = Store(endValue, kPercentScale);
}

void FilterCapsule::SetHueShifting(float end, float startValue, float endValue) {
    useHueShift = true;
    endHueShift = end - static_cast<float>(Tile);
    // No wrapping at a full turn: 0.25 is kept as 90 and 1.25 as 450.
    sHueShift = Store(startValue, kHueScale);
    eHueShift = Store(endValue, kHueScale);
}

// Touches only the fields of the change's own kind, so changes of different kinds can be applied
// to one capsule in turn; a second one of the same kind replaces the first.
void FilterCapsule::Apply(const FilterChange& c) {
    const auto& s = c.start;
    const auto& e = c.end;
    switch (c.kind) {
        // The fourth value, the strength, travels as the colour's alpha.
        case FilterKind::GrayScale: SetGrayScale(c.endRow, {s[0], s[1], s[2], s[3]}, {e[0], e[1], e[2], e[3]}); break;
        case FilterKind::ChromaticAberration: SetChromaticAberration(c.endRow, {s[0], s[1]}, {e[0], e[1]}); break;
        case FilterKind::Negative: SetNegative(c.endRow, s[0], e[0]); break;
        case FilterKind::Glitch: SetGlitch(c.endRow, s[0], e[0]); break;
        case FilterKind::ScanLines: SetScanLines(c.endRow, s[0], e[0]); break;
        case FilterKind::HueShift: SetHueShifting(c.endRow, s[0], e[0]); break;
    }
}

std::string FilterCapsule::GetGrayScale() const {
    // Brightness was not stored, so it is set to 1; a grey, having no saturation, therefore comes
    // back white.
    Color s = Color::HSVToRGB(Load(sGrayScaleColor, kHueScale), Load(sGrayScaleSaturation, kPercentScale), 1.0f);
    Color e = Color::HSVToRGB(Load(eGrayScaleColor, kHueScale), Load(eGrayScaleSaturation, kPercentScale), 1.0f);
    return ChangeText(endGrayScale + static_cast<float>(Tile), FilterKind::GrayScale,
                      {s.r, s.g, s.b, Load(sGrayScaleIntensity, kPercentScale)},
                      {e.r, e.g, e.b, Load(eGrayScaleIntensity, kPercentScale)});
}

std::string FilterCapsule::GetChromaticAberration() const {
    return ChangeText(endChromatic + static_cast<float>(Tile), FilterKind::ChromaticAberration,
                      {Load(sChromaticAberrationXOffset, kOffsetScale), Load(sChromaticAberrationYOffset, kOffsetScale)},
                      {Load(eChromaticAberrationXOffset, kOffsetScale), Load(eChromaticAberrationYOffset, kOffsetScale)});
}

std::string FilterCapsule::GetNegative() const {
    return ChangeText(endNegative + static_cast<float>(Tile), FilterKind::Negative,
                      {Load(sNegativeIntensity, kPercentScale)}, {Load(eNegativeIntensity, kPercentScale)});
}

std::string FilterCapsule::GetGlitch() const {
    // Like the other getters, this does not look at the kind's `use` flag: a capsule with `Tile`
    // 12 and no glitch set still gives "12,3/3.5/0" from the field defaults.
    return ChangeText(endArtifacts + static_cast<float>(Tile), FilterKind::Glitch,
                      {Load(sArtifactsIntensity, kGlitchScale)}, {Load(eArtifactsIntensity, kGlitchScale)});
}

std::string FilterCapsule::GetScanLines() const {
    return ChangeText(endLines + static_cast<float>(Tile), FilterKind::ScanLines,
                      {Load(sScanLinesIntensity, kPercentScale)}, {Load(eScanLinesIntensity, kPercentScale)});
}

std::string FilterCapsule::GetHueShifting() const {
    return ChangeText(endHueShift + static_cast<float>(Tile), FilterKind::HueShift, {Load(sHueShift, kHueScale)},
                      {Load(eHueShift, kHueScale)});
}

}  // namespace velvane
