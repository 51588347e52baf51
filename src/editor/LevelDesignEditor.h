#pragma once
// The design list of the theme window: one category of level styles at a time, offered as
// option buttons for the theme being edited ("Default" and every style whose allowed themes
// hold it). An option button sets that category's style in the theme change record.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "level/ThemeCapsule.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

namespace velvane {

class Editor1;

class LevelDesignEditor : public Component {
public:
    std::vector<DesignSettings> settings;  // by category (the `type` of a design choice)
    Ref<SceneObject> buttonReference;      // template of one option button
    Ref<SceneObject> optionList;           // where the option buttons go
    Ref<Editor1> editorCore;
    int currentThemeID = -1;
    int capsuleID = -1;                    // the record's index in the editor's theme list
    int openCategory = -1;                 // the category shown (opened again for a new theme)
    glm::vec2 buttonStep{176, -46};        // from one option button to the next (two a row)
    int buttonsPerRow = 2;

    /// The theme and record being edited; the open category is shown for them.
    void UpdateTheme(int theme, int capsuleID);
    /// Opens category `optionID` (0..255): its option buttons replace those shown.
    void SelectOpion(int optionID);
    /// Colours the option button of the style in force (after a choice).
    void ShowChosen();

private:
    void AddButton(int index, std::int16_t design, std::uint8_t style, const std::string& name);
    std::vector<Ref<SceneObject>> shown;
};

/// One option button of the design list.
class DesignSelectorButtonManager : public Component {
public:
    static const Color kChosen, kOther;

    Ref<Editor1> editorCore;
    Ref<LevelDesignEditor> list;
    Ref<Label> optionName;
    std::int16_t design = 0;     // category
    std::uint8_t style = 0;
    std::int32_t themeCapsule = 0;  // record index

    void SetInfo(std::int16_t design, std::uint8_t style, std::int32_t themeID, const std::string& name);
    /// In the record: every choice of the category takes the style; without one, it is added.
    void Select();
    /// Whether the record's choice for the category is this style (none counts as style 0).
    bool Chosen() const;
};

}  // namespace velvane
