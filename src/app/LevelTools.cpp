#include "app/LevelTools.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "core/MainValues.h"
#include "level/LevelData.h"
#include "level/LevelDecompiler.h"
#include "level/LevelEvents.h"
#include "level/LevelHeader.h"
#include "platform/Files.h"

namespace velvane {
namespace {

namespace fs = std::filesystem;
using GlobalValues::MainValues;

struct ToolError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Runs a tool body; any failure becomes one line on stderr and exit code 1.
int Guarded(const char* command, const std::vector<std::string>& args, size_t operands, const char* usage,
            const std::function<void()>& body) {
    if (args.size() != operands) {
        std::fprintf(stderr, "velvane %s: usage: velvane %s %s\n", command, command, usage);
        return 2;
    }
    try {
        body();
        return 0;
    } catch (const std::exception& e) {
        std::string message = e.what();
        std::replace(message.begin(), message.end(), '\n', ' ');
        std::fprintf(stderr, "velvane %s: %s\n", command, message.c_str());
        return 1;
    }
}

LevelDecompiler Load(const std::string& path) {
    LevelDecompiler ld;
    if (!ld.LoadLevel(path)) throw ToolError(path + ": not a level file");
    return ld;
}

// ---- info ----

const std::string& Field(const std::vector<std::string>& header, int index) {
    return header[size_t(index)];
}

template <typename Parse>
auto ParseField(const std::vector<std::string>& header, int index, const char* what, Parse parse) {
    try {
        return parse(Field(header, index));
    } catch (const FormatError& e) {
        throw ToolError("header field " + std::to_string(index) + " (" + what + "): " + e.what());
    }
}

nlohmann::ordered_json Describe(const LevelDecompiler& ld) {
    using namespace LevelHeader;
    const NumberFormat& ci = MainValues::GetCI();
    const std::vector<std::string> header = Split(ld.levelHeader);
    if (header.size() <= kInvincibility)
        throw ToolError("header text has " + std::to_string(header.size()) + " fields; a level needs at least " +
                        std::to_string(kInvincibility + 1));

    nlohmann::ordered_json info;
    info["name"] = Field(header, kName);
    info["author"] = Field(header, kAuthor);
    info["password_set"] = !Field(header, kPassword).empty() && Field(header, kPassword) != "null";
    // The editor writes the speed in the device's number format: a decimal comma counts as a point.
    info["speed"] = ParseField(header, kSpeed, "speed", [&](std::string s) {
        std::replace(s.begin(), s.end(), ',', '.');
        return ci.ParseFloat(s);
    });
    info["length"] = std::max(ParseField(header, kLength, "length", [&](const std::string& s) { return ci.ParseFloat(s); }), 5.0f);
    info["gems"] = ParseField(header, kGems, "gems", [&](const std::string& s) { return ci.ParseCount(s); });
    info["crowns"] = ParseField(header, kCrowns, "crowns", [&](const std::string& s) { return ci.ParseCount(s); });
    info["portal"] = IsOn(Field(header, kStartPortal));
    info["invincible"] = IsOn(Field(header, kInvincibility));

    const LevelEvents::Decoded events = LevelEvents::Decode(ld.levelEvents);
    LevelEvents::MakeFilterCapsules(events.filters);  // the editor reads every filter text
    LevelData::DecodeForEditor(ld.levelData);
    info["rows"] = LevelData::CountLines(ld.levelData);
    info["themes"] = events.themes.size();
    info["filters"] = events.filters.size();
    info["music_bytes"] = ld.music.size();

    nlohmann::ordered_json others = nlohmann::ordered_json::object();
    for (size_t i = 0; i < header.size(); ++i)
        if (i < kName || i > kInvincibility) others[std::to_string(i)] = header[i];
    info["header"] = others;
    return info;
}

}  // namespace

int RunUnpack(const std::vector<std::string>& args) {
    return Guarded("unpack", args, 2, "LEVEL DIR", [&] {
        const LevelDecompiler ld = Load(args[0]);
        const fs::path dir = args[1];
        Files::CreateFolder(dir);
        Files::WriteAtomic(dir / "Header.txt", ld.levelHeader);
        Files::WriteAtomic(dir / "Events.txt", ld.levelEvents);
        Files::WriteAtomic(dir / "Data.txt", ld.levelData);
        const bool music = LevelFile::HasMusic(ld.music);
        if (music) Files::WriteAtomic(dir / "music.mp3", ld.music);
        // A music.mp3 left from another level would be packed into this one.
        else if (Files::Exists(dir / "music.mp3")) Files::Delete(dir / "music.mp3");
        std::printf("%s: Header.txt, Events.txt, Data.txt%s written\n", dir.string().c_str(),
                    music ? ", music.mp3" : "");
    });
}

int RunPack(const std::vector<std::string>& args) {
    return Guarded("pack", args, 2, "DIR LEVEL", [&] {
        LevelDecompiler ld;
        ld.ArbitraryLoad(args[0]);
        const fs::path musicFile = fs::path(args[0]) / "music.mp3";
        ld.music = Files::Exists(musicFile) ? Files::ReadBytes(musicFile) : LevelFile::kNoMusic;
        // Written as given: "new" here is a file name, not the editor's next-free-file marker.
        LevelFile::Write(args[1], LevelFile::Encode(ld.levelHeader, ld.levelEvents, ld.levelData, ld.music));
        std::printf("%s: written\n", args[1].c_str());
    });
}

int RunInfo(const std::vector<std::string>& args) {
    return Guarded("info", args, 1, "LEVEL", [&] {
        const std::string text = Describe(Load(args[0])).dump(2);
        std::printf("%s\n", text.c_str());
    });
}

}  // namespace velvane
