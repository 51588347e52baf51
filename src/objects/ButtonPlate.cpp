#include "objects/ButtonPlate.h"

#include "objects/ArgText.h"

namespace velvane {

Signal<int, bool> ButtonPlate::events;

void ButtonPlate::SetUp(std::string_view args) {
    const auto parts = ArgText::Split(args, '_');
    const std::string_view flags = ArgText::Part(parts, 0);
    altVisual = ArgText::CharAt(flags, 0) != 'a';
    type = ArgText::CharAt(flags, 1) == 't';
    ArgText::ReadInt(ArgText::Part(parts, 1), groupID, "button group");
    if (triggerA) triggerA->SetActive(!altVisual);
    if (triggerB) triggerB->SetActive(altVisual);
}

}  // namespace velvane
