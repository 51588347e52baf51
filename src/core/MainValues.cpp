#include "core/MainValues.h"

#include <cstdio>

#include "platform/Files.h"
#include "platform/Log.h"

namespace velvane::GlobalValues {

Ref<SceneObject> MainValues::levelProgress;
Ref<SceneObject> MainValues::camera;
Ref<SceneObject> MainValues::ball;
Ref<GameEvents> MainValues::gameEvents;
std::vector<AnimationCurve>* MainValues::curves = nullptr;
std::array<int16_t, 4> MainValues::levelStyle{0, 0, 0, 0};
std::string MainValues::levelPath = "null";
bool MainValues::loose = false;
bool MainValues::win = false;
bool MainValues::editor = false;
bool MainValues::preview = false;
bool MainValues::startPortal = false;
bool MainValues::useHud = true;
bool MainValues::showFPS = false;
bool MainValues::invencible = false;
bool MainValues::useDebugger = true;
float MainValues::deletePos = -4.0f;
float MainValues::levelSpeed = 8.0f;
float MainValues::levelLength = 30.0f;
float MainValues::startPos = 0.0f;
float MainValues::widthSize = 1.0f;
float MainValues::lastEditorPos = 0.0f;
float MainValues::moveReactionDistance = 5.5f;
float MainValues::moveFinishOffset = 2.5f;
float MainValues::gameSpeed = 1.0f;
std::optional<NumberFormat> MainValues::ci;
std::string MainValues::fanmadePath;
int32_t MainValues::levelType = 0;
std::array<std::array<int32_t, kMaxRows>, kColumns> MainValues::randers{};

Ref<Shake> InvokeEvents::CameraShake;

const NumberFormat& MainValues::GetCI() {
    if (!ci) ci.emplace();
    return *ci;
}

std::string Methods::LevelsFolder() { return (Files::DataFolder() / "levels").string(); }

std::string Methods::NextAvaliableFile() {
    const fs::path folder = LevelsFolder();
    // The library renumbers its files densely, so counting on from the file count normally
    // hits a free name at once; a gap left by a foreign file only costs a few more tries.
    for (size_t number = Files::ListFiles(folder).size();; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "level%05zu", number);
        const fs::path candidate = folder / name;
        if (!Files::Exists(candidate)) {
            Log::Message(candidate.string());
            return candidate.string();
        }
    }
}

}  // namespace velvane::GlobalValues
