/*
 * Compiles a JSON recipe into a function from (u, v) to a colour, then fills a square texture with
 * it. ReadPattern finds the one pattern named in an object, wraps its parameters in Params and
 * calls the builder for that kind; builders read their paints through ReadPaint, which returns to
 * ReadPattern for nested patterns. Recipe errors are thrown while this function is being built or
 * the sizing keys are read, before the texture is created. The finished shades capture their own
 * values and keep no reference to the JSON.
 */
#include "look/TextureRecipe.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Color.h"
#include "platform/Perlin.h"

namespace velvane {
namespace {

using nlohmann::json;
using Shade = std::function<Color(float u, float v)>;

constexpr int kDefaultSize = 64;
constexpr int kMaxSize = 1024;

// Being noreturn, it lets ReadPaint and Choice end in a call to it without a return value.
[[noreturn]] void Fail(const std::string& path, const std::string& message) {
    throw TextureRecipeError(path.empty() ? message : path + ": " + message);
}

// Builds the location shown in errors, such as "checker.a.stripes.count"; the outermost level has
// an empty path and adds no leading dot.
std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// Declared ahead because ReadPaint and ReadPattern call each other. `whole` is true only for the
// outermost recipe.
Shade ReadPattern(const json& recipe, const std::string& path, bool whole);

Shade ReadPaint(const json& paint, const std::string& path) {
    if (paint.is_string()) {
        const auto color = ParseHex(paint.get<std::string>());
        if (!color) Fail(path, "\"" + paint.get<std::string>() + "\" is not a colour (#RRGGBB or #RRGGBBAA)");
        return [c = *color](float, float) { return c; };
    }
    // A nested pattern receives the same u and v as its parent, so it spans the whole texture
    // instead of restarting in each cell or stripe.
    if (paint.is_object()) return ReadPattern(paint, path, false);
    Fail(path, "is neither a colour nor a pattern");
}

/// The parameters of one pattern: every key must be one the pattern knows.
class Params {
public:
    // Keeps a reference to the JSON, which must outlive this object, so a shade must capture the
    // values read and not the Params.
    Params(const json& p, std::string path, std::initializer_list<std::string_view> known)
        : params(p), path(std::move(path)) {
        // The parameter `path` has been moved from by now and hides the member, hence this->path.
        if (!params.is_object()) Fail(this->path, "the parameters must be an object");
        for (const auto& [key, value] : params.items())
            if (std::find(known.begin(), known.end(), key) == known.end()) Fail(this->path, "unknown key \"" + key + "\"");
    }

    const json& Required(std::string_view key) const {
        auto it = params.find(key);
        if (it == params.end()) Fail(path, "missing \"" + std::string(key) + "\"");
        return *it;
    }
    Shade Paint(std::string_view key) const { return ReadPaint(Required(key), Join(path, key)); }
    // Without a fallback the key is required. A fallback is returned as given, without the range
    // check.
    int Int(std::string_view key, int min, int max, std::optional<int> fallback = std::nullopt) const {
        const json* v = Find(key, fallback.has_value());
        if (!v) return *fallback;
        // Compared as long long so that 5000000000 fails the range test instead of being narrowed
        // to int first. A value written as 2.0 is not an integer here and is refused.
        if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > max)
            Fail(Join(path, key), "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        return v->get<int>();
    }
    float Float(std::string_view key, float min, float max, std::optional<float> fallback = std::nullopt) const {
        const json* v = Find(key, fallback.has_value());
        if (!v) return *fallback;
        // Written as a negated "inside the range", so NaN, for which both comparisons are false,
        // is refused too.
        if (!v->is_number() || !(v->get<double>() >= min && v->get<double>() <= max))
            Fail(Join(path, key), "must be a number from " + Number(min) + " to " + Number(max));
        return v->get<float>();
    }
    /// One of `choices`; the first when the key is missing.
    std::string Choice(std::string_view key, std::initializer_list<std::string_view> choices) const {
        // `choices` must not be empty, since its first entry is the default. A value that is
        // present but not a string falls through to the error.
        const json* v = Find(key, true);
        if (!v) return std::string(*choices.begin());
        if (v->is_string())
            for (std::string_view c : choices)
                if (v->get<std::string>() == c) return std::string(c);
        std::string list;
        for (std::string_view c : choices) list += (list.empty() ? "\"" : ", \"") + std::string(c) + "\"";
        Fail(Join(path, key), "must be one of " + list);
    }

private:
    // Returns null only for an absent optional key. A key set to JSON null counts as present and
    // then fails the caller's type check.
    const json* Find(std::string_view key, bool optional) const {
        auto it = params.find(key);
        if (it != params.end()) return &*it;
        if (!optional) Fail(path, "missing \"" + std::string(key) + "\"");
        return nullptr;
    }
    static std::string Number(float f) {
        std::string s = std::to_string(f);
        // to_string writes six decimals: "0.500000" becomes "0.5", and "10.000000" becomes "10."
        // and then "10". The point stops the trimming before the zeros of the whole part.
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }
    const json& params;
    std::string path;
};

Shade Solid(const Params& p) { return p.Paint("color"); }

Shade Checker(const Params& p) {
    const int cells = p.Int("cells", 1, 512);
    return [cells, a = p.Paint("a"), b = p.Paint("b")](float u, float v) {
        // The min keeps a coordinate of exactly 1 in the last cell. With 4 cells, (0.3, 0.6) falls
        // in column 1, row 2; the sum 3 is odd, so `b` is used.
        const int cu = std::min(int(u * float(cells)), cells - 1), cv = std::min(int(v * float(cells)), cells - 1);
        return (cu + cv) % 2 == 0 ? a(u, v) : b(u, v);
    };
}

Shade Gradient(const Params& p, const std::string& path) {
    const json& list = p.Required("stops");
    // The shade relies on two stops: with fewer, size() - 2 would wrap round to a huge index.
    if (!list.is_array() || list.size() < 2) Fail(Join(path, "stops"), "must list at least two colours");
    std::vector<Color> stops;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::optional<Color> c = list[i].is_string() ? ParseHex(list[i].get<std::string>()) : std::nullopt;
        if (!c) Fail(Join(path, "stops[" + std::to_string(i) + "]"), "is not a colour (#RRGGBB or #RRGGBBAA)");
        stops.push_back(*c);
    }
    const bool vertical = p.Choice("direction", {"vertical", "horizontal"}) == "vertical";
    return [stops = std::move(stops), vertical](float u, float v) {
        // With three stops, 0.75 gives t = 1.5: segment 1, halfway between the second and third
        // colour.
        const float t = (vertical ? v : u) * float(stops.size() - 1);
        // At a coordinate of 1 this stays on the last segment with a fraction of 1, giving the
        // last stop without reading past it.
        const size_t i = std::min(size_t(t), stops.size() - 2);
        return Color::Lerp(stops[i], stops[i + 1], t - float(i));
    };
}

Shade Bordered(const Params& p) {
    const float border = p.Float("border", 0.0f, 0.5f);
    return [border, fill = p.Paint("fill"), edge = p.Paint("edge")](float u, float v) {
        // Distance to the nearest side. The comparison below is strict, so a border of 0 draws no
        // edge, and 0.5 leaves only the exact centre to `fill`.
        const float inside = std::min({u, v, 1.0f - u, 1.0f - v});
        return inside < border ? edge(u, v) : fill(u, v);
    };
}

Shade Stripes(const Params& p) {
    const int count = p.Int("count", 1, 512);
    const float width = p.Float("width", 0.0f, 1.0f, 0.5f);
    const std::string direction = p.Choice("direction", {"horizontal", "vertical", "diagonal"});
    // Diagonal stripes run at 45° and still tile: u + v covers whole periods over the texture.
    std::function<float(float, float)> along = [](float, float v) { return v; };
    if (direction == "vertical") along = [](float u, float) { return u; };
    if (direction == "diagonal") along = [](float u, float v) { return (u + v) * 0.5f; };
    // The diagonal coordinate is halved above, so the count is doubled: with count 3, crossing the
    // texture along u alone adds 0.5 * 6 = 3 whole periods, and opposite sides match.
    const float periods = direction == "diagonal" ? float(count) * 2.0f : float(count);
    return [=, a = p.Paint("a"), b = p.Paint("b")](float u, float v) {
        const float phase = along(u, v) * periods;
        // The fractional part is the place within one period, and `width` is the share of it
        // painted with `a`: 0 gives only `b`, 1 only `a`.
        return phase - std::floor(phase) < width ? a(u, v) : b(u, v);
    };
}

Shade Noise(const Params& p) {
    const float scale = p.Float("scale", 1.0f, 64.0f);
    const int seed = p.Int("seed", 0, 255, 0);
    const float contrast = p.Float("contrast", 0.0f, 16.0f, 2.5f);
    return [=, a = p.Paint("a"), b = p.Paint("b")](float u, float v) {
        // Four samples a period apart, blended by position, so the texture wraps without a seam.
        const float x = u * scale, y = v * scale, o = float(seed) * 17.0f;
        // The four weights add up to scale * scale, hence the division. At x = 0 only samples at x
        // + o count, at x = scale only those at x - scale + o; both are o, so the two sides agree.
        const float n = (PerlinNoise(x + o, y + o) * (scale - x) * (scale - y) +
                         PerlinNoise(x - scale + o, y + o) * x * (scale - y) +
                         PerlinNoise(x - scale + o, y - scale + o) * x * y +
                         PerlinNoise(x + o, y - scale + o) * (scale - x) * y) /
                        (scale * scale);
        // Stretches the noise around 0.5: n = 0.6 with contrast 2.5 gives 0.75. Contrast 0 gives
        // an even mix of both paints everywhere.
        const float t = std::clamp((n - 0.5f) * contrast + 0.5f, 0.0f, 1.0f);
        return Color::Lerp(a(u, v), b(u, v), t);
    };
}

// Keep in step with the branches in ReadPattern: its last return takes whatever is left, so a name
// added only here would be built as noise.
constexpr std::string_view kKinds[] = {"solid", "checker", "gradient", "bordered", "stripes", "noise"};

Shade ReadPattern(const json& recipe, const std::string& path, bool whole) {
    std::string kind;
    for (const auto& [key, value] : recipe.items()) {
        // Skipped only at the outermost level, where BuildTexture reads these two itself.
        if (whole && (key == "size" || key == "smooth")) continue;
        if (std::find(std::begin(kKinds), std::end(kKinds), key) == std::end(kKinds)) {
            const bool sizing = key == "size" || key == "smooth";
            Fail(path, sizing ? "\"" + key + "\" belongs to the whole texture, not to a paint inside it"
                              : "unknown key \"" + key + "\"");
        }
        if (!kind.empty()) Fail(path, "names two patterns (\"" + kind + "\" and \"" + key + "\")");
        kind = key;
    }
    if (kind.empty()) Fail(path, "names no pattern (one of solid, checker, gradient, bordered, stripes, noise)");
    const std::string at = Join(path, kind);
    const json& params = recipe.at(kind);
    // Shorthand {"solid": "#FF0000"}; it must come before the Params form, which accepts only an
    // object.
    if (kind == "solid" && params.is_string()) return ReadPaint(params, at);
    if (kind == "solid") return Solid(Params(params, at, {"color"}));
    if (kind == "checker") return Checker(Params(params, at, {"cells", "a", "b"}));
    if (kind == "gradient") return Gradient(Params(params, at, {"stops", "direction"}), at);
    if (kind == "bordered") return Bordered(Params(params, at, {"border", "fill", "edge"}));
    if (kind == "stripes") return Stripes(Params(params, at, {"count", "a", "b", "width", "direction"}));
    return Noise(Params(params, at, {"scale", "a", "b", "seed", "contrast"}));
}

}  // namespace

std::shared_ptr<Texture> BuildTexture(const json& recipe) {
    if (!recipe.is_object()) Fail("", "a texture recipe must be an object naming one pattern");
    // Read before the sizing keys, so a recipe with faults in both reports the pattern first.
    const Shade shade = ReadPattern(recipe, "", true);
    int size = kDefaultSize;
    if (auto it = recipe.find("size"); it != recipe.end()) {
        // The upper limit is checked before the texture is created, because memory grows with the
        // square of the size.
        if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > kMaxSize)
            Fail("size", "must be a whole number from 1 to " + std::to_string(kMaxSize));
        size = it->get<int>();
    }
    bool smooth = true;
    if (auto it = recipe.find("smooth"); it != recipe.end()) {
        if (!it->is_boolean()) Fail("smooth", "must be true or false");
        smooth = it->get<bool>();
    }
    auto texture = std::make_shared<Texture>(size, size);
    texture->smooth = smooth;
    texture->Generate(shade);
    return texture;
}

}  // namespace velvane
