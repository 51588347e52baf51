/*
 * Keeps the widgets and the stored settings in step: Awake loads the stored values into the
 * widgets, and the setters write each change straight back.
 */
#include "ui/MenuSettings.h"

#include <cmath>
#include <cstdio>

#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Settings.h"

namespace velvane {

std::string MenuSettings::SenseText(float sense) {
    // Two decimals at most, without trailing zeros: a slider's value is no long fraction.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(sense));
    std::string s = text;
    // Strips zeros from the end, then the point: "1.50" becomes "1.5" and "2.00" becomes "2". The
    // loop ends once the point is gone, so "10.00" gives "10" and not "1".
    while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
        const bool point = s.back() == '.';
        s.pop_back();
        if (point) break;
    }
    return "Sensibility: " + s;
}

void MenuSettings::Awake() {
    Load();
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
}

void MenuSettings::Load() {
    // A missing value reads as 0 here, so a first start stores 1 as well.
    if (Settings::GetFloat("Sensibility", 0) < 1) Settings::SetFloat("Sensibility", 1);
    playerName = Settings::GetString("UserName");
    Log::Message(std::to_string(playerName.size()));
    const float sense = Settings::GetFloat("Sensibility", 1);
    // Set without notifying, so that filling in the widget does not come back as a change by the
    // player.
    if (Slider* s = sensibility.Get()) s->SetValueWithoutNotify(sense);
    if (Label* l = senseIndicator.Get()) l->SetText(SenseText(sense));
    if (TextInput* input = nameInput.Get()) input->SetTextWithoutNotify(playerName);
}

void MenuSettings::Update() {
    const int w = Screen::Width(), h = Screen::Height();
    // On an exactly square screen both variants are hidden, as neither comparison holds.
    if (SceneObject* portrait = names[0].Get()) portrait->SetActive(h > w);
    if (SceneObject* landscape = names[1].Get()) landscape->SetActive(w > h);
}

void MenuSettings::SetSensibility(float sense) {
    Settings::SetFloat("Sensibility", sense);
    if (Label* l = senseIndicator.Get()) l->SetText(SenseText(sense));
}

void MenuSettings::SetName(const std::string& name) {
    playerName = name;
    Settings::SetString("UserName", name);
}

}  // namespace velvane
