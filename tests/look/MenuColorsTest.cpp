// The menu's colour scheme: two independent hues from the engine's random source, one for the
// fog and the effect camera, one for the cubes' glow, with the scene's saturation and value.
#include <gtest/gtest.h>

#include <memory>

#include "look/MenuColors.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/RenderSettings.h"

namespace velvane {
namespace {

class MenuColorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = &engine.CreateObject("effect camera").AddComponent<Camera>();
        cubes = std::make_shared<Material>("Unlit", "cubes");
        SceneObject& host = engine.CreateObject("menu colours");
        // Stays inactive until a test activates it, so the scheme chosen at the menu's start is
        // drawn only after that test has seeded the source.
        host.SetActive(false);
        colors = &host.AddComponent<MenuColors>();
        colors->cubes = cubes;
        colors->effectCamera = camera;
    }

    Engine engine;
    Camera* camera = nullptr;
    std::shared_ptr<Material> cubes;
    MenuColors* colors = nullptr;
};

struct SchemeCase {
    float fogSaturation, fogValue, cubesSaturation, cubesValue;
};

TEST_F(MenuColorsTest, TakesTwoHuesInTurnFromTheSeededSource) {
    // In the last case a fog saturation of 0 gives the grey (0.4, 0.4, 0.4) for any hue, yet the
    // fog's draw must still come first or the glow gets the wrong hue.
    const SchemeCase cases[] = {{1, 1, 1, 1}, {0.5f, 0.8f, 0.3f, 0.6f}, {0, 0.4f, 1, 1}};
    std::uint32_t seed = 11;
    for (const SchemeCase& c : cases) {
        colors->fogSaturation = c.fogSaturation;
        colors->fogValue = c.fogValue;
        colors->cubesSaturation = c.cubesSaturation;
        colors->cubesValue = c.cubesValue;
        Random::Seed(++seed);
        // A private generator with the same seed replays the numbers Randomize() takes from the
        // global one. The order of the two draws below matters: fog first, glow second.
        Random same(seed);
        const Color fog = Color::HSVToRGB(same.Value(), c.fogSaturation, c.fogValue);
        const Color glow = Color::HSVToRGB(same.Value(), c.cubesSaturation, c.cubesValue);
        colors->Randomize();
        EXPECT_EQ(RenderSettings::Current().fogColor, fog);
        EXPECT_EQ(camera->backgroundColor, fog);
        EXPECT_EQ(cubes->GetColor("_EmisColor"), glow);
    }
}

TEST_F(MenuColorsTest, ChoosesASchemeWhenTheMenuStarts) {
    Random::Seed(5);
    Random same(5);
    // The test sets no saturation or value, so the 1, 1 here are the component's own defaults.
    const Color fog = Color::HSVToRGB(same.Value(), 1, 1);
    colors->gameObject().SetActive(true);
    engine.Frame();
    EXPECT_EQ(RenderSettings::Current().fogColor, fog);
}

TEST_F(MenuColorsTest, WithoutCubesOrCameraTheFogStillChangesAndTheHuesStayInStep) {
    colors->cubes = nullptr;
    colors->effectCamera = nullptr;
    Random::Seed(9);
    Random same(9);
    const Color fog = Color::HSVToRGB(same.Value(), 1, 1);
    // Skips the glow's hue, which has to be drawn even with no cubes to colour.
    same.Value();
    colors->Randomize();
    EXPECT_EQ(RenderSettings::Current().fogColor, fog);
    // Both sources now give their third number; these match when Randomize() has taken two, no
    // more and no fewer.
    EXPECT_EQ(Random::Global().Value(), same.Value());
}

}  // namespace
}  // namespace velvane
