#pragma once
// The settings screen: the steering sensitivity ("Sensibility", raised to at least 1 each time
// the screen loads) and the player's name ("UserName"), both kept in the stored settings. It
// locks the screen to landscape when created and shows the name row laid out for the screen's
// shape (entry 0 portrait, entry 1 landscape).
#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Ui.h"

namespace velvane {

class MenuSettings : public Component {
public:
    Ref<Slider> sensibility;
    Ref<Label> senseIndicator;
    std::array<Ref<SceneObject>, 2> names;  // portrait and landscape variant
    Ref<TextInput> nameInput;
    std::string playerName;

    void SetSensibility(float sense);
    void SetName(const std::string& name);
    /// "Sensibility: {0}" with the value.
    static std::string SenseText(float sense);

protected:
    void Awake() override;
    void Update() override;

private:
    void Load();
};

}  // namespace velvane
