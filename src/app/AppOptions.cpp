/*
 * Turns the argument list into an AppOptions and builds the texts for --help and --version.
 * ParseAppOptions walks the list once: ReadLongOption takes the "--" arguments and may move the
 * index past their values, while plain arguments become the command, its operands or start
 * options. Values stay as text in a map until Value or Number asks for them, so a malformed number
 * is reported at that point and not while parsing. The Commands() table drives the operand limits,
 * the unknown-command message and the help. Errors leave as exceptions for the caller to print.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "app/StartOptionTable.h"
#include "app/WordSuggestion.h"

#ifndef VELVANE_VERSION
#error "VELVANE_VERSION (the project's version) is set by CMakeLists.txt"
#endif

namespace velvane {
namespace {

// Options that take values: the next arguments are always their values (kept joined by " ").
struct ValueOption {
    const char* name;
    int count;
};
// A name missing here ends as "unknown option" in ReadLongOption. With a count of 2, "--screen
// 1280 720" is stored as the one text "1280 720".
const ValueOption kValueOptions[] = {{"data-dir", 1}, {"steer", 1},       {"fps", 1},        {"start-row", 1},
                                     {"seed", 1},     {"max-seconds", 1}, {"screenshot", 1}, {"screen", 2},
                                     {"ui-script", 1}, {"out", 1},      {"import-fanmade", 1}, {"window", 1},
                                     {"screenshot-at", 1}, {"aa", 1}};

/// How many values the option takes; 0 for an option that takes none.
int ValuesOf(const std::string& name) {
    for (const ValueOption& v : kValueOptions)
        if (name == v.name) return v.count;
    // ReadLongOption tests the count as a condition, so 0 sends the name on to its error branch.
    return 0;
}

// The pointer refers into the static table of Commands(), so ParseAppOptions can keep it for its
// whole run. The match is exact and case-sensitive; nullptr means the word is no command.
const CommandShape* FindCommand(const std::string& name) {
    for (const auto& c : Commands())
        if (name == c.name) return &c;
    return nullptr;
}

/// A first word that is no command but a level to play: a path ("/" or "." in it, as in
/// "first-light.vlx" or "./level00003") or a file that exists (the library's files have no
/// extension).
bool NamesALevel(const std::string& word) {
    // A word with "/" or "." counts without looking at the disk, so a mistyped path goes to play
    // as a level and is not reported as an unknown command.
    if (word.find_first_of("/.") != std::string::npos) return true;
    std::error_code ec;
    // The error_code overload keeps a failed lookup from throwing; it then counts as no file. A
    // folder is no level either.
    return std::filesystem::is_regular_file(word, ec);
}

// Builds the one-line message: the closest known word if ClosestWord finds one, else the list of
// commands. Start options and the two long options are candidates for the suggestion but are not
// in that list.
std::string UnknownCommandMessage(const std::string& word) {
    std::vector<std::string> known;
    std::string commands;
    for (const auto& c : Commands()) {
        known.push_back(c.name);
        commands += (commands.empty() ? "" : ", ") + std::string(c.name);
    }
    // A start option or a plain word for --help or --version may be what was meant, too.
    for (const auto& option : StartOptionTable()) known.push_back(option.name);
    known.insert(known.end(), {"--help", "--version"});
    const std::string message = "unknown command \"" + word + "\"";
    if (auto near = ClosestWord(word, known)) return message + " (did you mean \"" + *near + "\"?)";
    return message + " (commands: " + commands + ")";
}

/// Reads the --name or --name=VALUE option at args[i]; a value in the next argument moves i on.
void ReadLongOption(const std::vector<std::string>& args, size_t& i, AppOptions& o) {
    std::string name = args[i].substr(2);
    std::string value;
    bool inlineValue = false;
    // The first "=" splits, so "--out=a=b" gives the name "out" and the value "a=b".
    if (auto eq = name.find('='); eq != std::string::npos) {
        value = name.substr(eq + 1);
        name.resize(eq);
        inlineValue = true;
    }
    if (name == "headless") o.headless = true;
    else if (name == "json") o.json = true;
    else if (name == "help") o.help = true;
    else if (name == "version") o.version = true;
    else if (name == "stats") o.stats = true;
    else if (name == "progress") o.progress = true;
    else if (name == "gles") o.gles = true;
    else if (name == "fullscreen") o.fullscreen = true;
    else if (const int count = ValuesOf(name)) {
        // An inline value counts as the first one, so the loop starts at 1. "--fps=30" takes
        // nothing more, while "--screen=1280 720" given as two arguments starts with "1280", takes
        // "720" and ends as "1280 720".
        for (int k = inlineValue ? 1 : 0; k < count; ++k) {
            if (i + 1 >= args.size())
                throw UsageError("--" + name + (count == 1 ? " needs a value" : " needs " + std::to_string(count) + " values"));
            // Moving the caller's index keeps the value from being read again as a plain argument.
            // It is taken whatever it looks like: after --steer, even "--json" is a file name.
            value += (k ? " " : "") + args[++i];
        }
        // When an option is given twice, the later value replaces the earlier one.
        o.values[name] = value;
    } else {
        throw UsageError("unknown option --" + name);
    }
}

/// A plain argument that is no start option, which would otherwise be passed over in silence.
void RefuseMisgivenOption(const std::string& a) {
    // A lone "-" passes as a plain argument. A bare "--" is too short for ReadLongOption and is
    // refused here, as is a negative number standing by itself.
    if (a.size() > 1 && a[0] == '-') throw UsageError("unknown option " + a);
    if (IsBareVolumeName(a))
        throw UsageError("the start option \"" + a + "\" takes its number in the same argument, in quotes: \"" + a +
                         " 3\"");
}

}  // namespace

// The table is built on the first call and stays constant, so references and pointers into it
// remain valid. The two numbers are the least and the most operands: edit may go without a level
// (0, 1), pack needs both of its arguments (2, 2).
const std::vector<CommandShape>& Commands() {
    static const std::vector<CommandShape> commands = {
        {"play", 1, 1,
         "play LEVEL [--headless] [--steer FILE] [--fps N] [--start-row R] [--seed S] [--max-seconds T] "
         "[--screen W H] [--window WxH] [--fullscreen] [--gles] [--screenshot FILE.png] [--stats]",
         "play one level in a window (or --headless: prints one JSON result)"},
        {"edit", 0, 1,
         "edit [LEVEL | --import-fanmade FILE.txt] [--screen W H] [--screenshot FILE.png] [--max-seconds T] [--stats]",
         "open the level editor on LEVEL, on a new level, or on a fan-made level text taken in"},
        {"pack", 2, 2, "pack DIR LEVEL", "make a level file from Header.txt, Events.txt, Data.txt [and music.mp3]"},
        {"unpack", 2, 2, "unpack LEVEL DIR", "write a level's texts (and music.mp3) into a folder"},
        {"info", 1, 1, "info LEVEL", "print a level's header and counts as JSON (and check the whole file)"},
        {"verify", 1, 1, "verify LEVEL [--start-row R] [--json] [--out STEER.txt] [--max-seconds T] [--progress]",
         "search a steering that wins the level (headless): shows it can be beaten"},
    };
    return commands;
}

// An option that was not given yields nullopt, which differs from one given with an empty value.
std::optional<std::string> AppOptions::Value(const std::string& name) const {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

std::optional<double> AppOptions::Number(const std::string& name) const {
    auto v = Value(name);
    if (!v) return std::nullopt;
    double d = 0;
    const char* end = v->data() + v->size();
    auto [ptr, ec] = std::from_chars(v->data(), end, d);
    // The whole text has to be a number: "30x" stops before the end, an empty text does not
    // convert, and "inf" and "nan" convert but are not finite. from_chars ignores the locale, so
    // the decimal point is a "." everywhere.
    if (ec != std::errc() || ptr != end || !std::isfinite(d))
        throw UsageError("--" + name + " needs a number, not \"" + *v + "\"");
    return d;
}

// Plain arguments are tested in a fixed order: start option, misgiven option, command word, level,
// then operand. Problems with an option throw at once, even if --help follows; an unknown first
// word or missing operands wait until the loop has seen the whole list.
AppOptions ParseAppOptions(const std::vector<std::string>& args) {
    AppOptions o;
    o.all = args;
    const CommandShape* shape = nullptr;
    bool first = true;  // the first plain argument chooses the mode
    std::string unknown;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() > 2 && a.rfind("--", 0) == 0) {
            ReadLongOption(args, i, o);
            continue;
        }
        if (a == "-h") {
            o.help = true;
            continue;
        }
        // Tested before the command word, so a leading start option uses up the first place: in
        // "no-hud play" the word play is left for the game and the command stays empty. After a
        // command, the operands still to come are counted as usual.
        if (IsStartOption(a)) {
            o.startOptions.push_back(a);
            first = false;
            continue;
        }
        RefuseMisgivenOption(a);
        if (first) {
            first = false;
            // Commands win over files: with a file named "pack" in the current folder, "pack" is
            // the command and "./pack" is the level.
            if ((shape = FindCommand(a))) {
                o.command = a;
                continue;
            }
            if (NamesALevel(a)) {
                // The level fills play's single operand place, so further plain arguments go to
                // startOptions.
                shape = FindCommand("play");
                o.command = "play";
                o.operands.push_back(a);
                continue;
            }
            // Kept for later, because a --help or --version further on takes precedence over this
            // error.
            unknown = a;
            continue;
        }
        // Operands beyond the command's maximum are passed on as start options: in "play a b", a
        // is the level and b goes to the game.
        if (shape && int(o.operands.size()) < shape->maxOperands) o.operands.push_back(a);
        else o.startOptions.push_back(a);
    }
    // Has to come before both checks below, so that "velvane pack --help" prints the help instead
    // of complaining about missing operands.
    if (o.help || o.version) return o;
    if (!unknown.empty()) throw UnknownCommand(UnknownCommandMessage(unknown));
    // The maximum needs no test, since the loop does not store more operands than that. "pack DIR"
    // has 1 of 2 and gets the usage line of pack.
    if (shape && int(o.operands.size()) < shape->minOperands)
        throw UsageError(std::string("usage: velvane ") + shape->usage);
    return o;
}

namespace {

constexpr size_t kTextColumn = 19;

/// One entry of the help: the term from column 2, its text from kTextColumn (on a line of its
/// own when the term is too long to leave room); each "\n" of the text starts a line there.
void AddEntry(std::string& s, const std::string& term, std::string_view text) {
    s += "  " + term;
    // Terms of up to 15 characters share the line with their text, with at least two spaces
    // between. "--json" (6) is padded with 19 - 2 - 6 = 11 spaces; "--ui-script FILE" (16) sends
    // its text to the next line.
    if (term.size() + 4 <= kTextColumn) s.append(kTextColumn - 2 - term.size(), ' ');
    else s += "\n" + std::string(kTextColumn, ' ');
    for (size_t start = 0;;) {
        const size_t eol = text.find('\n', start);
        // On the last line eol is npos, and substr cuts the oversized count down to the rest of
        // the text.
        s += text.substr(start, eol - start);
        s += '\n';
        if (eol == std::string_view::npos) break;
        s.append(kTextColumn, ' ');
        start = eol + 1;
    }
}

struct HelpItem {
    const char* term;
    const char* text;
};

// Entries end with a newline, so the "\n" before the heading makes the blank line that separates
// the sections.
void AddEntries(std::string& s, const char* heading, std::initializer_list<HelpItem> items) {
    s += std::string("\n") + heading + "\n";
    for (const HelpItem& item : items) AddEntry(s, item.term, item.text);
}

}  // namespace

// The layout is what scripts/make-man-page reads: a first line "velvane - ...", paragraphs,
// "usage:", then headings ending in ":" over entries indented by two spaces.
std::string HelpText() {
    std::string s =
        "velvane - a ball rolls down a five-lane track in time with the music\n\n"
        "Steer the ball with one finger (or the mouse) past holes, lasers and turrets, and collect\n"
        "gems, crowns and boxes. Levels are made in the built-in level editor.\n\n"
        "usage: velvane [COMMAND] [OPTIONS] [START OPTIONS]\n"
        "       velvane LEVEL [OPTIONS] [START OPTIONS]\n"
        "\ncommands:\n";
    AddEntry(s, "(none)", "the game: title, main menu, settings and the level library");
    AddEntry(s, "LEVEL",
             "the same as play LEVEL, for a path to a level file (with a \"/\" or \".\"\n"
             "in it, or a file that exists)");
    // Taken from the table the parser uses, so a command added there shows up in the help as well.
    for (const auto& c : Commands()) AddEntry(s, c.usage, c.summary);
    AddEntries(s, "options:",
               {
                   {"--data-dir DIR", "use DIR as the per-user data folder (also: VELVANE_DATA_DIR)"},
                   {"--headless", "run without window or audio device (fixed time step)"},
                   {"--ui-script FILE", "play the game from its title by a UI script (see the README);\n"
                                        "exit status 3 when a line of it cannot be carried out"},
                   {"--steer FILE", "lines \"ROW X\": from row ROW on the finger steers to x = X"},
                   {"--screen W H", "the screen in pixels (default 1280 720): a headless run's screen,\n"
                                    "which its finger is held to; in a window run, as --window WxH"},
                   {"--window WxH", "the window's size in points (default 1280x720; 720x1280 for a phone\n"
                                    "held upright); the game draws at the window's pixels"},
                   {"--fullscreen", "the window fills the display"},
                   {"--aa MODE", "how a window smooths edges: off, fxaa (a pass over the picture),\n"
                                 "msaa (samples per pixel, cheap on a GPU) or auto (default: msaa on a\n"
                                 "GPU, off on a software renderer, which has no time to spare for it)"},
                   {"--gles", "draw with OpenGL ES 3.0, as phones do, even where desktop OpenGL\n"
                              "3.3 is there (also: VELVANE_GLES=1)"},
                   {"--fps N", "frames per simulated second of a headless or scripted run (60)"},
                   {"--start-row R", "start the run at row R (0)"},
                   {"--seed S", "the seed of the game's random numbers (1)"},
                   {"--max-seconds T", "end the run after T simulated seconds (headless: 600);\n"
                                       "verify: give up the search after T seconds (60)"},
                   {"--out FILE", "verify: write the winning steering to FILE (a --steer file)"},
                   {"--json", "verify: print the result as one JSON object"},
                   {"--progress", "verify: lines \"progress: row R of F\" on stderr as the furthest row\n"
                                  "any steering reached moves on (F: the finish row)"},
                   {"--screenshot FILE.png", "the run's last frame as a PNG file (--steer, --max-seconds and\n"
                                             "--screenshot make a window run scripted, as --headless is)"},
                   {"--screenshot-at T1,T2,...", "with --screenshot FILE.png, also the frames at these simulated\n"
                                                 "seconds, as FILE-1.png, FILE-2.png, ..."},
                   {"--stats", "at the end of a window run, one JSON line: draw calls, triangles and\n"
                               "frame times per frame, window size, GL renderer, the five slowest\n"
                               "frames with what they did"},
                   {"--version", "print the version"},
                   {"--help, -h", "this text"},
               });
    s += "\nstart options (plain arguments, one each, after the command or without one):\n";
    for (const StartOptionInfo& option : StartOptionTable())
        AddEntry(s, option.value ? "\"" + std::string(option.name) + " " + option.value + "\"" : option.name,
                 option.summary);
    AddEntries(s, "keys (in a window):",
               {
                   {"Escape", "restart the run: the ball and the track back at the start (in practice:\n"
                              "at the last checkpoint), waiting for a click or touch (also a phone's\n"
                              "back button); on the menus: close the topmost dialog, else slide the\n"
                              "panel back"},
                   {"Return", "load the level again from its file"},
                   {"F", "in practice: drop a checkpoint (the \"Flag\" button)"},
                   {"pointer", "click or touch to start the run, then steer with the mouse or finger"},
               });
    AddEntries(s, "environment:",
               {
                   {"VELVANE_DATA_DIR", "the per-user data folder (else $XDG_DATA_HOME/velvane, by\n"
                                        "default ~/.local/share/velvane)"},
                   {"VELVANE_ASSETS_DIR", "read the game's assets from this folder instead of the installed ones"},
                   {"VELVANE_GLES", "1: draw with OpenGL ES 3.0 (as --gles)"},
               });
    return s;
}

// VELVANE_VERSION has to expand to text that can be appended to a string; a build without it stops
// at the #error above.
std::string VersionText() { return std::string("velvane ") + VELVANE_VERSION + "\n"; }

}  // namespace velvane
