#pragma once
// A test scene for the pieces that follow the ball's forward position: an engine at a fixed
// 1/60 s step, a ball published in the globals that the test moves, and the errors the log
// received (echo off: the tests check them).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MainValues.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Signal.h"

namespace velvane::testing {

class BallSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetFixedStep(1.0f / 60);
        Log::SetEcho(Log::Echo::None);
        errors = Log::MessageReceived().Subscribe([this](const std::string& m, const std::string&, LogType t) {
            if (t == LogType::Error) loggedErrors.push_back(m);
        });
        ball = &engine.CreateObject("ball");
        GlobalValues::MainValues::ball = ball;
    }
    void TearDown() override {
        GlobalValues::Reset();
        Log::SetEcho(Log::Echo::Errors);
    }

    /// Puts the ball at row `z` and runs one frame.
    void BallAt(float z) {
        ball->transform.localPosition.z = z;
        engine.Frame();
    }

    Engine engine;
    SceneObject* ball = nullptr;
    Subscription errors;
    std::vector<std::string> loggedErrors;
};

}  // namespace velvane::testing
