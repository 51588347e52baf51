#pragma once
// The demo level "First Light": the copy the build packed beside the program
// (levels/first-light.vlx), else the one in the assets folder. A first start copies it into
// the library; the access code plays it when no level was chosen.
#include <string>

namespace velvane {

std::string DemoLevelPath();
/// The folder of its texts (Header.txt, Events.txt, Data.txt), for the play scene's plain load.
std::string DemoLevelTexts();

}  // namespace velvane
