#pragma once
// The `velvane` command line, parsed. Plain arguments that are not the command or its operands
// are the game's start options ("no-hud", "invencible", "music-vol 3", ...): they are kept, and
// the whole argument list also reaches the game untouched.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velvane {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct AppOptions {
    std::string command;                         // empty: the game itself
    std::vector<std::string> operands;           // the command's own arguments
    std::vector<std::string> startOptions;       // plain arguments left for the game
    std::map<std::string, std::string> values;   // --name VALUE options, without the dashes
    bool headless = false;
    bool json = false;
    bool help = false;
    bool stats = false;
    std::vector<std::string> all;                // every argument, as given

    std::optional<std::string> Value(const std::string& name) const;
    /// A --name VALUE option read as a number; throws UsageError naming the option when it is not one.
    std::optional<double> Number(const std::string& name) const;
};

/// Parses the arguments (without the program name); throws UsageError for a bad command line.
AppOptions ParseAppOptions(const std::vector<std::string>& args);

/// How many operands each command takes (minimum, maximum).
struct CommandShape {
    const char* name;
    int minOperands;
    int maxOperands;
    const char* usage;
    const char* summary;
};
const std::vector<CommandShape>& Commands();

std::string HelpText();

}  // namespace velvane
