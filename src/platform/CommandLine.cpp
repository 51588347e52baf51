/*
 * Keeps one process-wide argument list, empty until SetArguments replaces it whole; Arguments
 * returns a reference to that same list.
 */
#include "platform/CommandLine.h"

namespace velvane::CommandLine {
namespace {
std::vector<std::string>& Store() {
    static std::vector<std::string> args;
    return args;
}
}  // namespace

void SetArguments(std::vector<std::string> args) { Store() = std::move(args); }
const std::vector<std::string>& Arguments() { return Store(); }

}  // namespace velvane::CommandLine
