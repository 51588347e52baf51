// The process-wide game state goes back to that of a fresh process with one reset. The values
// are written through the names the game uses, so a name that stops being a field of the one
// aggregate (and so escapes the reset) shows here; the comparison is the aggregate's own, so a
// field added to it is covered without touching this test. It lives with the highest layer whose
// names it writes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Globals.h"
#include "core/MainValues.h"
#include "objects/SpeakerObj.h"
#include "platform/Engine.h"
#include "runtime/GameEvents.h"
#include "look/Shake.h"
#include "ui/AudioSpectre.h"
#include "ui/AudioSpectrum.h"

using namespace velvane;
using GlobalValues::Globals;
using GlobalValues::InvokeEvents;
using GlobalValues::MainValues;

namespace {

bool AtStart() { return GlobalValues::globals == Globals{}; }

TEST(GlobalsReset, EveryValueSetInOneRunIsBackAtItsStartValue) {
    Engine engine;
    SceneObject& object = engine.CreateObject("scene 1");
    GameEvents& events = object.AddComponent<GameEvents>();
    events.SetEnabled(false);
    Shake& shake = object.AddComponent<Shake>();
    std::vector<AnimationCurve> curves(5);
    const float loudness = 0.5f;

    using Write = std::pair<const char*, std::function<void()>>;
    const Write writes[] = {
        {"levelProgress", [&] { MainValues::levelProgress = &object; }},
        {"camera", [&] { MainValues::camera = &object; }},
        {"ball", [&] { MainValues::ball = &object; }},
        {"gameEvents", [&] { MainValues::gameEvents = &events; }},
        {"curves", [&] { MainValues::curves = &curves; }},
        {"levelStyle", [] { MainValues::levelStyle[3] = 2; }},
        {"levelPath", [] { MainValues::levelPath = "/levels/level00003"; }},
        {"loose", [] { MainValues::loose = true; }},
        {"win", [] { MainValues::win = true; }},
        {"editor", [] { MainValues::editor = true; }},
        {"preview", [] { MainValues::preview = true; }},
        {"startPortal", [] { MainValues::startPortal = true; }},
        {"useHud", [] { MainValues::useHud = false; }},
        {"showFPS", [] { MainValues::showFPS = true; }},
        {"invencible", [] { MainValues::invencible = true; }},
        {"useDebugger", [] { MainValues::useDebugger = false; }},
        {"deletePos", [] { MainValues::deletePos = -6; }},
        {"levelSpeed", [] { MainValues::levelSpeed = 12.5f; }},
        {"levelLength", [] { MainValues::levelLength = 400; }},
        {"startPos", [] { MainValues::startPos = 120; }},
        {"widthSize", [] { MainValues::widthSize = 0; }},
        {"lastEditorPos", [] { MainValues::lastEditorPos = 57; }},
        {"moveReactionDistance", [] { MainValues::moveReactionDistance = 7; }},
        {"moveFinishOffset", [] { MainValues::moveFinishOffset = 1; }},
        {"gameSpeed", [] { MainValues::gameSpeed = 0.5f; }},
        {"fanmadePath", [] { MainValues::fanmadePath = "/tmp/fanmade.txt"; }},
        {"levelType", [] { MainValues::levelType = 1; }},
        {"randers", [] { MainValues::randers[GlobalValues::kColumns - 1][GlobalValues::kMaxRows - 1] = 5; }},
        {"CameraShake", [&] { InvokeEvents::CameraShake = &shake; }},
        {"spectrumValue", [] { AudioSpectrum::spectrumValue = 30; }},
        {"clipLoudness", [] { AudioSpectre::clipLoudness = 0.6f; }},
        {"musicLoudness", [&] { SpeakerObj::musicLoudness = &loudness; }},
    };

    // Each name writes into the aggregate, and the reset takes it back.
    for (const auto& [name, write] : writes) {
        GlobalValues::Reset();
        write();
        EXPECT_FALSE(AtStart()) << name << " is not a field of the aggregate, so no reset reaches it";
        GlobalValues::Reset();
        EXPECT_TRUE(AtStart()) << name;
    }

    // All of a run's changes at once, as a test or a run leaves them for the next.
    for (const auto& [name, write] : writes) write();
    GlobalValues::Reset();
    EXPECT_TRUE(AtStart());
    EXPECT_EQ(MainValues::levelPath, "null");  // the names read the reset values
    EXPECT_EQ(MainValues::gameEvents.Get(), nullptr);
    EXPECT_EQ(SpeakerObj::musicLoudness, nullptr);
}

}  // namespace
