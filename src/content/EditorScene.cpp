#include "content/EditorScene.h"

#include "platform/Engine.h"
#include "platform/Ui.h"

namespace velvane {

// The editor is still being built: until then scene 2 is an empty canvas saying so.
void BuildEditorScene(Engine& engine) {
    SceneObject& root = engine.CreateObject("editor");
    root.AddComponent<Canvas>();
    SceneObject& title = engine.CreateObject("editor title", &root);
    title.AddComponent<UiRect>().sizeDelta = {600, 60};
    auto& label = title.AddComponent<Label>();
    label.fontSize = 32;
    label.alignment = TextAlignment::MiddleCenter;
    label.SetText("Level editor");
}

}  // namespace velvane
