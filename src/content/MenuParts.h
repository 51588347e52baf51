#pragma once
// The parts of the menu scene, built by one file each and wired in MenuScene.cpp.
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "ui/MainMenu.h"
#include "ui/MenuEscape.h"
#include "ui/MenuLevelManager.h"
#include "ui/MenuSettings.h"

namespace velvane {

struct MenuParts {
    SceneObject* root = nullptr;        // the canvas, with the menu's components
    SceneObject* front = nullptr;       // the front panorama: title and main buttons
    SceneObject* library = nullptr;     // shown while the library is slid on
    SceneObject* settings = nullptr;    // shown while the settings are slid on
    MainMenu* menu = nullptr;
    MenuEscape* escape = nullptr;
    SceneObject* calibration = nullptr; // the audio-offset calibration dialog
};

/// The level library under `parts.library` and its dialogs under `parts.root`.
void BuildLibrary(MenuParts& parts);
/// The settings screen under `parts.settings` (and its calibration dialog under `parts.root`).
void BuildSettings(MenuParts& parts);
/// The calibration dialog (parts.calibration), setting the offset through `offset`.
void BuildCalibration(MenuParts& parts, Slider& offset);

}  // namespace velvane
