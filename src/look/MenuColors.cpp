/*
 * Recolours the menu's fog, camera background and cubes from freshly drawn random hues and the
 * configured saturations and values.
 */
#include "look/MenuColors.h"

#include "platform/Random.h"
#include "platform/RenderSettings.h"

namespace velvane {

void MenuColors::Randomize() {
    Random& random = Random::Global();
    const Color fog = Color::HSVToRGB(random.Value(), fogSaturation, fogValue);
    RenderSettings::Current().fogColor = fog;
    if (Camera* camera = effectCamera.Get()) camera->backgroundColor = fog;
    // Drawn even without cubes, so a call consumes two random values either way.
    const float cubeHue = random.Value();
    if (cubes) cubes->SetColor("_EmisColor", Color::HSVToRGB(cubeHue, cubesSaturation, cubesValue));
}

}  // namespace velvane
