#include "app/AppOptions.h"

#include <charconv>
#include <cmath>

namespace velvane {
namespace {

// Options that take values: the next arguments are always their values (kept joined by " ").
struct ValueOption {
    const char* name;
    int count;
};
const ValueOption kValueOptions[] = {{"data-dir", 1}, {"steer", 1},       {"fps", 1},        {"start-row", 1},
                                     {"seed", 1},     {"max-seconds", 1}, {"screenshot", 1}, {"screen", 2}};

/// How many values the option takes; 0 for an option that takes none.
int ValuesOf(const std::string& name) {
    for (const ValueOption& v : kValueOptions)
        if (name == v.name) return v.count;
    return 0;
}

const CommandShape* FindCommand(const std::string& name) {
    for (const auto& c : Commands())
        if (name == c.name) return &c;
    return nullptr;
}

}  // namespace

const std::vector<CommandShape>& Commands() {
    static const std::vector<CommandShape> commands = {
        {"play", 1, 1,
         "play LEVEL [--headless] [--steer FILE] [--fps N] [--start-row R] [--seed S] [--max-seconds T] "
         "[--screen W H] [--screenshot FILE.png] [--stats]",
         "play one level in a window (or --headless: prints one JSON result)"},
        {"edit", 0, 1, "edit [LEVEL]", "open the level editor"},
        {"pack", 2, 2, "pack DIR LEVEL", "make a level file from Header.txt, Events.txt, Data.txt [and music.mp3]"},
        {"unpack", 2, 2, "unpack LEVEL DIR", "write a level's texts (and music.mp3) into a folder"},
        {"info", 1, 1, "info LEVEL", "print a level's header and counts as JSON (and check the whole file)"},
    };
    return commands;
}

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
    if (ec != std::errc() || ptr != end || !std::isfinite(d))
        throw UsageError("--" + name + " needs a number, not \"" + *v + "\"");
    return d;
}

AppOptions ParseAppOptions(const std::vector<std::string>& args) {
    AppOptions o;
    o.all = args;
    const CommandShape* shape = nullptr;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() > 2 && a.rfind("--", 0) == 0) {
            std::string name = a.substr(2);
            std::string value;
            bool inlineValue = false;
            if (auto eq = name.find('='); eq != std::string::npos) {
                value = name.substr(eq + 1);
                name.resize(eq);
                inlineValue = true;
            }
            if (name == "headless") o.headless = true;
            else if (name == "json") o.json = true;
            else if (name == "help") o.help = true;
            else if (name == "stats") o.stats = true;
            else if (const int count = ValuesOf(name)) {
                for (int k = inlineValue ? 1 : 0; k < count; ++k) {
                    if (i + 1 >= args.size())
                        throw UsageError("--" + name + (count == 1 ? " needs a value" : " needs " + std::to_string(count) + " values"));
                    value += (k ? " " : "") + args[++i];
                }
                o.values[name] = value;
            } else {
                throw UsageError("unknown option --" + name);
            }
            continue;
        }
        if (a == "-h") {
            o.help = true;
            continue;
        }
        if (!shape && o.command.empty() && o.startOptions.empty()) {
            if (const CommandShape* c = FindCommand(a)) {
                shape = c;
                o.command = a;
                continue;
            }
        }
        if (shape && int(o.operands.size()) < shape->maxOperands) o.operands.push_back(a);
        else o.startOptions.push_back(a);
    }
    if (shape && !o.help && int(o.operands.size()) < shape->minOperands)
        throw UsageError(std::string("usage: velvane ") + shape->usage);
    return o;
}

std::string HelpText() {
    std::string s =
        "Velvane: a ball rolls down a five-lane track in time with the music; steer it past holes,\n"
        "lasers and turrets. Levels are made in the built-in editor.\n\n"
        "usage: velvane [COMMAND] [OPTIONS] [START OPTIONS]\n\n"
        "  (no command)  the game (until the menus exist: the demo level in a window)\n";
    for (const auto& c : Commands()) s += std::string("  ") + c.usage + "\n      " + c.summary + "\n";
    s +=
        "\noptions:\n"
        "  --data-dir DIR   use DIR as the per-user data folder (also: VELVANE_DATA_DIR)\n"
        "  --headless       run without window or audio device (fixed time step)\n"
        "  --steer FILE     lines \"ROW X\": from row ROW on the finger steers to x = X\n"
        "  --screen W H     the screen in pixels (default 1280 720): the window's size, or the\n"
        "                   screen a headless run's finger is held to\n"
        "  --screenshot FILE.png\n"
        "                   the run's last frame as a PNG file (--steer, --max-seconds and\n"
        "                   --screenshot make a window run scripted, as --headless is)\n"
        "  --stats          at the end of a window run, one JSON line: draw calls, triangles and\n"
        "                   frame times per frame, window size, GL renderer\n"
        "  --help           this text\n"
        "\nstart options (plain arguments, passed to the game as they are):\n"
        "  no-hud  no-debug  invencible  show-fps  \"general-vol DB\"  \"music-vol DB\"\n";
    return s;
}

}  // namespace velvane
