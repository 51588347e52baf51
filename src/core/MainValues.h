#pragma once
// Process-wide game state: plain static fields that survive scene loads, written by one side
// and read later by another, always on the main thread (no locking, no change notification).
// Scene references are weak: they read as empty once the scene that published them is gone.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/NumberFormat.h"
#include "platform/AnimationCurve.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace velvane {
class GameEvents;
class Shake;
}  // namespace velvane

namespace velvane::GlobalValues {

/// Rows of the level grid and of the random-lane map.
inline constexpr int kMaxRows = 8192;
/// Columns of the track.
inline constexpr int kColumns = 5;

class MainValues {
public:
    static Ref<SceneObject> levelProgress;  // progress marker of scene 1
    static Ref<SceneObject> camera;
    static Ref<SceneObject> ball;
    static Ref<GameEvents> gameEvents;       // ball-events component, publishes itself
    static std::vector<AnimationCurve>* curves;  // shared easing curves, owned by scene 1
    static std::array<int16_t, 4> levelStyle;    // current style per design type
    static std::string levelPath;                // a full path, or "null", "new", "new_fanmade"
    static constexpr std::array<uint8_t, 7> levelIdentifier{0x6C, 0x06, 0x05, 0x4C, 0x35, 0x5F, 0x7F};
    static bool loose;
    static bool win;
    static bool editor;
    static bool preview;
    static bool startPortal;
    static bool useHud;
    static bool showFPS;
    static bool invencible;
    static bool useDebugger;
    static float deletePos;
    static float levelSpeed;
    static float levelLength;
    static float startPos;
    static float widthSize;
    static float lastEditorPos;
    static float moveReactionDistance;
    static float moveFinishOffset;
    static float gameSpeed;
    static std::optional<NumberFormat> ci;  // cache of GetCI
    static std::string fanmadePath;
    static int32_t levelType;
    /// Random-lane map, indexed [track column][row].
    static std::array<std::array<int32_t, kMaxRows>, kColumns> randers;

    /// The number format of every level text ("." as decimal separator); created on the first
    /// call, the same object afterwards.
    static const NumberFormat& GetCI();
};

class InvokeEvents {
public:
    static Ref<Shake> CameraShake;  // camera shake of scene 1
};

class Methods {
public:
    /// A new array one element longer than `array`, `item` last; `array` is left as it is.
    template <typename T>
    static std::vector<T> Append(const std::vector<T>& array, T item) {
        std::vector<T> out;
        out.reserve(array.size() + 1);
        out.insert(out.end(), array.begin(), array.end());
        out.push_back(std::move(item));
        return out;
    }

    /// Full path of a level file in the levels folder that does not exist yet: "level" and
    /// five digits, counting on from the number of files the folder holds. Logged.
    static std::string NextAvaliableFile();
    /// The levels folder: "levels" in the per-user data folder.
    static std::string LevelsFolder();
};

}  // namespace velvane::GlobalValues
