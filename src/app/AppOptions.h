#pragma once
// The `velvane` command line, parsed. The first plain argument chooses the mode: a command word,
// a level path (played as `play LEVEL`), or a start option (the game itself). The game's start
// options ("no-hud", "invencible", "music-vol 3", ...) are never a command word or an operand,
// wherever they stand; they are kept, and the whole argument list also reaches the game
// untouched. After a leading start option every plain argument is left for the game.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velvane {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The first plain argument is no command, level or start option. The message is one whole
/// line: the word, and the nearest known word or else the list of commands.
struct UnknownCommand : UsageError {
    using UsageError::UsageError;
};

struct AppOptions {
    std::string command;                         // empty: the game itself
    std::vector<std::string> operands;           // the command's own arguments
    std::vector<std::string> startOptions;       // plain arguments left for the game
    std::map<std::string, std::string> values;   // --name VALUE options, without the dashes
    bool headless = false;
    bool json = false;
    bool help = false;
    bool version = false;
    bool stats = false;
    bool progress = false;                       // verify: progress lines on stderr
    bool gles = false;
    bool fullscreen = false;
    std::vector<std::string> all;                // every argument, as given

    std::optional<std::string> Value(const std::string& name) const;
    /// A --name VALUE option read as a number; throws UsageError naming the option when it is not one.
    std::optional<double> Number(const std::string& name) const;
};

/// Parses the arguments (without the program name); throws UsageError for a bad command line
/// (UnknownCommand for an unknown first word, unless --help or --version is asked for).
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

/// What --help prints; the man page is made from it at build time.
std::string HelpText();
/// What --version prints: "velvane" and the project's version, one line.
std::string VersionText();

}  // namespace velvane
