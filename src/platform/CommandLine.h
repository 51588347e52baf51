#pragma once
// The process's command-line arguments, as the program was started (without the program name).
#include <string>
#include <vector>

namespace velvane::CommandLine {

void SetArguments(std::vector<std::string> args);
const std::vector<std::string>& Arguments();

}  // namespace velvane::CommandLine
