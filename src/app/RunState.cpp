/*
 * Turns a headless run into data for the level search: the loaded track's facts, and a 64-bit
 * value that stands for a paused run's future. StateFingerprint feeds the ball, tracking,
 * steering, maps, random numbers and button history into one Hash in a fixed order, so a
 * difference in what is fed in changes the result, short of a collision. A ButtonLog has to exist
 * before the run's first signal, as it sees only those raised after it subscribes.
 */
#include "app/RunState.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <span>

#include "core/MainValues.h"
#include "level/TrackCodes.h"
#include "objects/ButtonPlate.h"
#include "platform/MathUtil.h"
#include "platform/Random.h"

namespace velvane {
namespace {

using GlobalValues::MainValues;

/// A 64-bit running hash (splitmix64's finaliser over each word mixed in).
class Hash {
public:
    void Add(std::uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h = Mix(h);
    }
    // Goes by bit pattern, so floats must match exactly; even 0 and -0 differ.
    void Add(float v) { Add(std::uint64_t(std::bit_cast<std::uint32_t>(v))); }
    /// A value compared at a resolution of `step`.
    void AddCoarse(float v, float step) { Add(std::uint64_t(std::int64_t(std::lround(v / step)))); }
    /// Long spans go through four independent lanes (a map ahead of the ball is hashed at
    /// every pause), which are then mixed in.
    void AddBytes(std::span<const std::uint8_t> bytes) {
        constexpr std::uint64_t kOdd = 0x9FB21C651E98DF25ull;
        std::uint64_t lane[4] = {h, h ^ 0x243F6A8885A308D3ull, h ^ 0x13198A2E03707344ull, h ^ 0xA4093822299F31D0ull};
        std::size_t k = 0;
        for (; k + 32 <= bytes.size(); k += 32)
            for (int i = 0; i < 4; ++i) {
                std::uint64_t word;
                std::memcpy(&word, bytes.data() + k + 8 * i, 8);
                lane[i] = std::rotl((lane[i] ^ word) * kOdd, 29);
            }
        for (std::uint64_t v : lane) Add(v);
        for (; k + 8 <= bytes.size(); k += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + k, 8);
            Add(word);
        }
        std::uint64_t tail = 0;
        std::memcpy(&tail, bytes.data() + k, bytes.size() - k);
        // On a little-endian machine the up to seven bytes left keep clear of the top byte, which
        // takes the low eight bits of the length. With 45 bytes, 32 go through the lanes, 8 as one
        // word and 5 into the tail.
        Add(tail ^ (std::uint64_t(bytes.size()) << 56));
    }
    std::uint64_t Value() const { return h; }

    static std::uint64_t Mix(std::uint64_t x) {
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        return x ^ (x >> 31);
    }

private:
    std::uint64_t h = 0;
};

/// Each column's rows from `from` on (the maps keep a column's rows together).
template <typename Map>
std::span<const std::uint8_t> RowsFrom(const Map& map, std::size_t columnStart, int from) {
    const int rows = map.Rows();
    // A start past the last row gives an empty span, and one before the first row the whole
    // column.
    const int first = Clamp(from, 0, rows);
    return map.Bytes().subspan(columnStart + std::size_t(first), std::size_t(rows - first));
}

// Rows from the one behind the ball on in which the ball can have taken a pickup.
constexpr std::size_t kPickupRows = 3;

void AddObstacles(Hash& h, const ObstacleMap& j, int from) {
    for (int layer = 0; layer < ObstacleMap::layers; ++layer)
        for (int c = 0; c < ObstacleMap::columns; ++c) {
            const auto rows = RowsFrom(j, j.Index(layer, c, 0), from);
            const std::size_t near = std::min(rows.size(), kPickupRows);
            std::array<std::uint8_t, kPickupRows> masked{};
            // With the ball at z 10.2, `from` is 9 and rows 9 to 11 are masked: a gem, crown or
            // box there hashes as empty, so having taken it or not makes no difference.
            for (std::size_t k = 0; k < near; ++k) {
                const std::uint8_t v = rows[k];
                masked[k] = v == kGem || v == kCrown || v == kBox ? std::uint8_t(kEmpty) : v;
            }
            h.AddBytes(std::span(masked).first(near));
            h.AddBytes(rows.subspan(near));  // further on no pickup has been taken yet
        }
}

}  // namespace

TrackFacts FactsOf(const HeadlessPlay& play, float fps) {
    const PlayScene& s = play.scene();
    TrackFacts f;
    f.grid = s.world->levelMemory;
    f.ground = s.ball->iBackup;
    f.obstacles = s.ball->jBackup;
    // The ball's present position counts as the start, so the facts must be taken before the run's
    // first frame.
    f.startZ = s.ball->transform().position().z;
    f.finishZ = MainValues::levelLength - 1;
    f.speed = s.tracking->levelSpeed;
    f.fps = fps;
    const BallSettings& b = s.ball->ball;
    f.jumps = {b.jumpDistance, b.jumpDistanceSuper, b.jumpDistanceFly, b.smalljumpDistance};
    return f;
}

ButtonLog::ButtonLog(const HeadlessPlay& play) {
    // The handler holds this object and `play` by address, so neither may be moved or destroyed
    // while the subscription lasts.
    listening = ButtonPlate::events.Subscribe([this, &play](int group, bool value) {
        const float z = play.scene().ball->transform().position().z;
        // The row fills the low 32 bits, the value is bit 32 and the group sits above: a true
        // signal from group 2 at z 40.3 combines 2 << 33, 1 << 32 and 40. Mixing in the old hash
        // makes the order of signals count.
        hash = Hash::Mix(hash ^ Hash::Mix((std::uint64_t(std::uint32_t(group)) << 33) ^ (std::uint64_t(value) << 32) ^
                                          std::uint64_t(std::uint32_t(RoundToInt(z)))));
    });
}

std::uint64_t StateFingerprint(const HeadlessPlay& play, const ButtonLog& buttons, std::span<const SteerPoint> steering) {
    const PlayScene& s = play.scene();
    const GameEvents& ball = *s.ball;
    const ProgressTracking& tracking = *s.tracking;
    const glm::vec3 p = ball.transform().position();
    Hash h;
    h.Add(p.z);
    // At a step of 0.1, x 1.04 and x 1.0 both round to 10 and agree, while z above must match
    // exactly.
    h.AddCoarse(p.x, 0.1f);
    h.AddCoarse(p.y, 0.1f);
    h.AddCoarse(tracking.smooth[0], 1.0f);
    h.AddCoarse(tracking.smooth[1], 1.0f);
    if (tracking.cameraPos) h.AddCoarse(tracking.cameraPos->transform.position().x, 0.1f);
    // The cast below picks the integer overload; a bare std::uint8_t would be ambiguous between
    // the two.
    for (std::uint8_t v : {ball.isJumping, ball.jumpingHeight, ball.isYinxing, ball.isQingxieL, std::uint8_t(ball.Safe)})
        h.Add(std::uint64_t(v));
    for (float v : {ball.jumpStart, ball.smalljumpStart, ball.yinxingStart, ball.qingxieLStart, ball.qdeg}) h.Add(v);
    // Points the ball has passed are left out, so runs that took different turns earlier can still
    // agree.
    for (const SteerPoint& point : steering)
        if (point.row > p.z) {
            h.Add(point.row);
            h.Add(point.x);
        }

    const int from = RoundToInt(p.z) - 1;  // the row behind still carries the ball
    for (int c = 0; c < GroundMap::columns; ++c) h.AddBytes(RowsFrom(ball.i, ball.i.Index(c, 0), from));
    AddObstacles(h, ball.j, from);
    // Elements take four bytes, so the row offset is multiplied by 4.
    for (const auto& lane : MainValues::randers) {
        const auto rows = std::as_bytes(std::span(lane)).subspan(std::size_t(Clamp(from, 0, int(lane.size()))) * 4);
        h.AddBytes({reinterpret_cast<const std::uint8_t*>(rows.data()), rows.size()});
    }
    Random next = Random::Global();  // a copy: the run's own numbers stay untouched
    h.Add(std::uint64_t(next.NextUInt()) << 32 | next.NextUInt());
    h.Add(buttons.Fingerprint());
    return h.Value();
}

}  // namespace velvane
