#pragma once
// Process-wide game state: plain static fields that survive scene loads, written by one side
// and read later by another, always on the main thread (no locking, no change notification).
// Scene references are weak: they read as empty once the scene that published them is gone.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "core/NumberFormat.h"

namespace velvane::GlobalValues {

/// The fields are names for the values held in `globals` (Globals.h), which also says what
/// Reset() puts back; only the number-format cache `ci` lives here, outside the reset.
class MainValues {
public:
    static inline Ref<SceneObject>& levelProgress = globals.levelProgress;  // progress marker of scene 1
    static inline Ref<SceneObject>& camera = globals.camera;
    static inline Ref<SceneObject>& ball = globals.ball;
    static inline Ref<GameEvents>& gameEvents = globals.gameEvents;  // ball-events component, publishes itself
    static inline std::vector<AnimationCurve>*& curves = globals.curves;  // shared easing curves, owned by scene 1
    static inline std::array<int16_t, 4>& levelStyle = globals.levelStyle;  // current style per design type
    static inline std::string& levelPath = globals.levelPath;  // a full path, or "null", "new", "new_fanmade"
    static constexpr std::array<uint8_t, 7> levelIdentifier{0x6C, 0x06, 0x05, 0x4C, 0x35, 0x5F, 0x7F};
    static inline bool& loose = globals.loose;
    static inline bool& win = globals.win;
    static inline bool& editor = globals.editor;
    static inline bool& preview = globals.preview;
    static inline bool& practice = globals.practice;  // the run restarts at checkpoints, records apart
    static inline bool& startPortal = globals.startPortal;
    static inline bool& useHud = globals.useHud;
    static inline bool& showFPS = globals.showFPS;
    static inline bool& invencible = globals.invencible;
    static inline bool& useDebugger = globals.useDebugger;
    static inline float& deletePos = globals.deletePos;
    static inline float& levelSpeed = globals.levelSpeed;
    static inline float& levelLength = globals.levelLength;
    static inline float& startPos = globals.startPos;
    static inline float& widthSize = globals.widthSize;
    static inline float& lastEditorPos = globals.lastEditorPos;
    static inline float& moveReactionDistance = globals.moveReactionDistance;
    static inline float& moveFinishOffset = globals.moveFinishOffset;
    static inline float& gameSpeed = globals.gameSpeed;
    static inline std::optional<NumberFormat> ci;  // cache of GetCI, kept for the whole process
    static inline std::string& fanmadePath = globals.fanmadePath;
    static inline int32_t& levelType = globals.levelType;
    /// Random-lane map, indexed [track column][row].
    static inline std::array<std::array<int32_t, kMaxRows>, kColumns>& randers = globals.randers;

    /// The number format of every level text ("." as decimal separator); created on the first
    /// call, the same object afterwards.
    static const NumberFormat& GetCI();
};

class InvokeEvents {
public:
    static inline Ref<Shake>& CameraShake = globals.CameraShake;  // camera shake of scene 1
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
