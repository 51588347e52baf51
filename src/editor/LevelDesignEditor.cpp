/*
 * Fills a list with option buttons for one category of a theme record and writes the pressed
 * option back into that record. UpdateTheme sets the theme and the record index, and SelectOpion
 * rebuilds the buttons for them. Each button carries its own category, style and record index; its
 * Select changes the record and then has the list recolour the buttons. The theme and record index
 * must be set before a category is opened, as SelectOpion refuses while either is negative.
 */
#include "editor/LevelDesignEditor.h"

#include <algorithm>

#include "editor/Editor1.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace velvane {

const Color DesignSelectorButtonManager::kChosen{0.4f, 1, 0.4f, 1};
const Color DesignSelectorButtonManager::kOther{0.75f, 0.85f, 1, 1};

void LevelDesignEditor::UpdateTheme(int theme, int capsule) {
    currentThemeID = theme;
    capsuleID = capsule;
    // The options shown belong to the theme they were opened for: the open category is
    // offered again for this one.
    if (openCategory >= 0 && capsuleID >= 0 && currentThemeID >= 0) SelectOpion(openCategory);
}

void LevelDesignEditor::SelectOpion(int optionID) {
    if (capsuleID < 0 || currentThemeID < 0) {
        Log::Error("Theme Info is not set or updated");
        return;
    }
    for (const Ref<SceneObject>& b : shown)
        if (b) {
            b->SetActive(false);  // gone from view at once; destroyed at the end of the frame
            Destroy(b.Get());
        }
    // Must be empty before the first AddButton: shown.size() serves below as the next grid slot,
    // so "Default" takes slot 0 and the first allowed option slot 1.
    shown.clear();
    openCategory = optionID;
    const auto category = std::int16_t(optionID);
    AddButton(0, category, 0, "Default");
    if (optionID < 0 || size_t(optionID) >= settings.size()) return;
    for (const DesignCapsule& option : settings[size_t(optionID)].options) {
        const auto& allowed = option.allowedThemes;
        if (std::find(allowed.begin(), allowed.end(), currentThemeID) != allowed.end())
            AddButton(int(shown.size()), category, option.DesignID, option.capsuleName);
    }
    ShowChosen();
}

void LevelDesignEditor::AddButton(int index, std::int16_t design, std::uint8_t style, const std::string& name) {
    SceneObject* list = optionList.Get();
    if (!buttonReference || !list) return;
    SceneObject& b = engine().Instantiate(*buttonReference, list);
    b.name = name;
    // With two buttons a row and a step of (176, -46), index 5 lands in column 1 of row 2, at
    // (176, -92).
    if (UiRect* r = b.GetComponent<UiRect>())
        r->anchoredPosition = {float(index % buttonsPerRow) * buttonStep.x, float(index / buttonsPerRow) * buttonStep.y};
    auto* manager = b.GetComponent<DesignSelectorButtonManager>();
    if (!manager) manager = &b.AddComponent<DesignSelectorButtonManager>();
    manager->editorCore = editorCore;
    manager->list = this;
    // Has to come before SetInfo, which writes the option's name into this label. A label already
    // set on the manager is kept.
    if (!manager->optionName) manager->optionName = b.GetComponentInChildren<Label>();
    manager->SetInfo(design, style, capsuleID, name);
    if (Button* button = b.GetComponent<Button>())
        button->onClick.AddListener([m = Ref<DesignSelectorButtonManager>(manager)] {
            // The listener holds a Ref and tests it on each click, so a click that comes after the
            // manager is gone does nothing.
            if (m) m->Select();
        });
    shown.emplace_back(&b);
}

void LevelDesignEditor::ShowChosen() {
    for (const Ref<SceneObject>& b : shown) {
        if (!b) continue;
        const auto* manager = b->GetComponent<DesignSelectorButtonManager>();
        if (Image* background = b->GetComponent<Image>(); manager && background)
            background->color = manager->Chosen() ? DesignSelectorButtonManager::kChosen : DesignSelectorButtonManager::kOther;
    }
}

void DesignSelectorButtonManager::SetInfo(std::int16_t d, std::uint8_t s, std::int32_t themeID, const std::string& name) {
    design = d;
    style = s;
    themeCapsule = themeID;
    if (Label* l = optionName.Get()) l->SetText(name);
}

bool DesignSelectorButtonManager::Chosen() const {
    const Editor1* e = editorCore.Get();
    if (!e || themeCapsule < 0 || size_t(themeCapsule) >= e->themes.size()) return false;
    // When the record has no choice of this category, 0 stays in place, and the "Default" button,
    // which is made with style 0, counts as chosen.
    std::uint8_t current = 0;
    for (const LevelDesign& d : e->themes[size_t(themeCapsule)].levelDesign)
        if (d.type == design) current = d.style;  // a later choice of the type wins
    return current == style;
}

void DesignSelectorButtonManager::Select() {
    Editor1* e = editorCore.Get();
    if (!e || themeCapsule < 0 || size_t(themeCapsule) >= e->themes.size()) return;
    bool found = false;
    for (LevelDesign& d : e->themes[size_t(themeCapsule)].levelDesign)
        if (d.type == design) {
            // No break here: duplicates of the category are all changed, so Chosen, which goes by
            // the last one, sees the new style.
            d.style = style;
            found = true;
        }
    Log::Message(std::string("found: ") + (found ? "True" : "False"));
    if (!found) e->themes[size_t(themeCapsule)].levelDesign.push_back(LevelDesign::New(design, style));
    // The whole list is recoloured, because the button chosen before has to lose its colour too.
    if (LevelDesignEditor* l = list.Get()) l->ShowChosen();
}

}  // namespace velvane
