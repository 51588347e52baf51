#pragma once
// Tuning of the ball: the motion curves and lengths of its airborne motions, the invisibility
// effect and the camera tilt, the footprint of the neighbour check, and the fixed tables that
// give the height layer for each row travelled since take-off.
#include <array>
#include <cstdint>
#include <span>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "level/TrackCodes.h"
#include "platform/AnimationCurve.h"

namespace velvane {

/// Motion curves and sizes of the ball. The curves take progress 0..1 and are scene content
/// (ReadBallCurves); the jump curves start and end at 0, `yinxingMotion` ends at 1.
struct BallSettings {
    AnimationCurve jumpMotion;       // height of jump and super jump
    AnimationCurve smalljumpMotion;  // height of the small jump
    AnimationCurve flyMotion;        // height and camera profile of the fly
    AnimationCurve yinxingMotion;    // ball scale factor over the invisibility effect
    AnimationCurve qingxieMotion;    // camera roll profile of the camera tilt

    float jumpHeight = 2;
    float jumpDistance = 4;
    float jumpDistanceSuper = 11;
    float jumpDistanceFly = 35;
    float smalljumpDistance = 2;
    float smalljumpHeight = 1;
    float yinxingDistance = 18;
    float yinxingX = 1, yinxingY = 1, yinxingZ = 1;
    float qingxieDistance = 51;

    // Kept for scenes that set them; the motions do not use them.
    float jumpHeightMini = 1.5f;
    float smalljumpHeightMini = 0.5f;
    float jumpingHeightMini = 2;
    float startJumpIn = 0.25f;
};

/// Settings of the ground checks: `size` is the half-extent of the ball's footprint across and
/// along the track; 0 means a neighbouring cell never carries the ball.
struct GroundFunctionSettings {
    glm::vec2 size{0.2f, 0.2f};
};

/// Height layer per whole row travelled since take-off; index 0 is the take-off row and the
/// last entry is the landing, kept for any later rows.
struct LayerTables {
    static constexpr std::array<std::uint8_t, 5> jump{kLowAirLayer, kHighAirLayer, kHighAirLayer, kHighAirLayer,
                                                      kGroundLayer};
    static constexpr std::array<std::uint8_t, 9> superJump{kLowAirLayer,  kLowAirLayer,  kHighAirLayer,
                                                           kHighAirLayer, kHighAirLayer, kHighAirLayer,
                                                           kHighAirLayer, kLowAirLayer,  kGroundLayer};
    static constexpr std::array<std::uint8_t, 9> superJumpInvisible{kLowAirLayer,  kLowAirLayer,  kHighAirLayer,
                                                                    kHighAirLayer, kHighAirLayer, kHighAirLayer,
                                                                    kLowAirLayer,  kLowAirLayer,  kGroundLayer};
    static constexpr std::array<std::uint8_t, 35> fly = [] {
        std::array<std::uint8_t, 35> t{};
        t[0] = t[1] = kLowAirLayer;
        for (size_t k = 2; k < 34; ++k) t[k] = kHighAirLayer;
        t[34] = kGroundLayer;
        return t;
    }();

    /// The entry for `rowsTravelled`, clamped to the first and last entries.
    static std::uint8_t At(std::span<const std::uint8_t> table, int rowsTravelled);
};

/// Reads the ball's curves from the object "ball" of the curve list file:
/// { "ball": { "jumpMotion": { "keys": [[time, value, inTangent, outTangent], ...] }, ... } }.
/// Curves the object does not name keep their value. Throws std::invalid_argument naming the
/// curve for a malformed entry.
void ReadBallCurves(const nlohmann::json& curveFile, BallSettings& ball);

}  // namespace velvane
